// errno -> numbered run-time error
#include "platform/VbError.h"

#include <cerrno>
#include <cstring>

namespace kf::platform {

VbError errorFromErrno(int err)
{
    switch (err) {
    case 0:
        return {};
    case ENOENT:
        return {53, QStringLiteral("File not found")};
    case ENOTDIR:
        return {76, QStringLiteral("Path not found")};
    case EACCES:
    case EPERM:
    case EROFS:
        return {70, QStringLiteral("Permission denied")};
    case ENOSPC:
    case EDQUOT:
        return {61, QStringLiteral("Disk full")};
    case ENOMEDIUM:
    case ENODEV:
        return {71, QStringLiteral("Disk not ready")};
    case EIO:
        return {57, QStringLiteral("Device I/O error")};
    default:
        return {
            75,
            QStringLiteral("Path/File access error (%1)").arg(QString::fromLocal8Bit(std::strerror(err)))};
    }
}

} // namespace kf::platform
