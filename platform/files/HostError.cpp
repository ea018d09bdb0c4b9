/*
 * Translates host errno values into device error codes and records them as the last error. Fail
 * returns FALSE so that a caller can report and return in one statement.
 */
#include "platform/files/HostError.h"

#include <cerrno>

namespace wce {

LONG ErrorFromErrno(int error) {
    switch (error) {
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return ERROR_ACCESS_DENIED;
        case EEXIST:
            return ERROR_ALREADY_EXISTS;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        case EBUSY:
        case ETXTBSY:
            return ERROR_SHARING_VIOLATION;
        // Codes without a case of their own, such as EIO, share this general failure.
        default:
            return ERROR_GEN_FAILURE;
    }
}

// Call it straight after the failed host call, as another library call may change errno.
BOOL FailFromErrno() {
    return Fail(ErrorFromErrno(errno));
}

BOOL Fail(LONG error) {
    SetLastError(static_cast<DWORD>(error));
    return FALSE;
}

}  // namespace wce
