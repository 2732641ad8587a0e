#pragma once

#include <QByteArray>
#include <QString>

namespace tarnwick {

// Replaces the file at `path` with `bytes` only once they are complete and synced to disk:
// they go to a temporary file beside it, which is then renamed over it. On any failure an
// existing file stays as it was and the temporary file is removed.
// Returns the system's reason on failure, an empty text on success.
//
// When `path` is a symbolic link, the file it points to gets the new bytes and the link
// stays; an existing file keeps its permission bits where the filesystem has them.
QString SaveFileAtomically(const QString& path, const QByteArray& bytes);

// The temporary file a write of `target` goes through. Its name is always the same, so a
// write cut short (a crash, a stick pulled out) leaves at most this one file, and the next
// write replaces it.
QString TemporaryPathFor(const QString& target);

} // namespace tarnwick
