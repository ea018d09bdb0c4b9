#pragma once
// Public device API: the device platform's non-visual services, as the system's sources include
// them. Only public headers (marked "Public device API") are included here; drawing is
// platform/gdi/Gdi.h.
#include "platform/base/CodePage.h"
#include "platform/base/Debug.h"
#include "platform/base/Resources.h"
#include "platform/base/Time.h"
#include "platform/base/Types.h"
#include "platform/base/WideString.h"
#include "platform/files/Files.h"
#include "platform/registry/Registry.h"
#include "platform/system/System.h"
