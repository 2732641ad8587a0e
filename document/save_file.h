#pragma once

#include <QByteArray>
#include <QString>

namespace tarnwick {

// Replaces the file at `path` with `bytes` only once they are complete and flushed: on any
// failure an existing file stays as it was and no temporary file is left behind.
// Returns the system's reason on failure, an empty text on success.
QString SaveFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace tarnwick
