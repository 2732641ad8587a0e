#pragma once

// What the system says for an error, to compare a write's reason with: strerror on POSIX;
// on Windows the system's message table, read through the C++ library's own FormatMessage
// call, which gives the text without its final full stop.

#include <QString>

#include <cstring>
#include <system_error>

namespace tarnwick::testing_support {

inline QString SystemReasonFor(int error) {
#ifdef Q_OS_WIN
    return QString::fromLocal8Bit(std::system_category().message(error));
#else
    return QString::fromLocal8Bit(std::strerror(error));
#endif
}

} // namespace tarnwick::testing_support
