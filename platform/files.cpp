#include "platform/files.h"

namespace sd {

std::string SysErrorMessage(int code) {
  switch (code) {
    case kErrorFileNotFound:
      return "File not found";
    case kErrorPathNotFound:
      return "Path not found";
    case kErrorAccessDenied:
      return "Access denied";
    case kErrorWriteFault:
      return "Write fault";
    case kErrorReadFault:
      return "Read fault";
    case kErrorSharingViolation:
      return "Sharing violation";
    case kErrorFileExists:
      return "File exists";
    case kErrorDiskFull:
      return "Disk full";
    default:
      return "I/O error " + std::to_string(code);
  }
}

}  // namespace sd
