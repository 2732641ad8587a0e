#pragma once

#include <QString>

namespace tarnwick {

// Windows file systems ignore the case of names (drive letters included); others do not.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif

// Linux and macOS give every dropped path as one starting with "/", Windows never does (a
// drive or a "\\" share comes first). In such a path only "/" separates names, and "\" is a
// character of a name.
bool IsPosixPath(const QString& path);

// The path with "." names, empty names and each name followed by ".." removed, names
// separated by "\" and "/" in a Windows path ("/" only in a POSIX one), and the separator
// written once: "\" in a Windows path, "/" in a POSIX one. The root ("/", "\", "\\", a
// drive with or without its separator) is kept; a ".." that would climb above it, or above
// the start of a relative path, stays.
QString CleanPath(const QString& path);

// Whether the cleaned path names something inside dir, which ends with its separator;
// the directory itself is not inside it, nor is anything reached through "..".
bool LiesInside(const QString& path, const QString& dir, Qt::CaseSensitivity nameCase);

} // namespace tarnwick
