#pragma once

#include <QString>

namespace tarnwick {

// Windows file systems ignore the case of names (drive letters included); others do not.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif

// Whether path names something inside dir, which ends with its separator; the directory
// itself is not inside it.
bool LiesInside(const QString& path, const QString& dir, Qt::CaseSensitivity nameCase);

} // namespace tarnwick
