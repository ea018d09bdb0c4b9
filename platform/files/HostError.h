#pragma once
// The device's error code for a failed host call.
#include "platform/base/Types.h"

namespace wce {

LONG ErrorFromErrno(int error);
// Sets the last error from errno and returns FALSE, for the file calls' failure paths.
BOOL FailFromErrno();
BOOL Fail(LONG error);

}  // namespace wce
