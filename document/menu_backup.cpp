/*
 * Saves the bytes of a file about to be replaced under the first usable backup name, unless the
 * caller already knows them. A non-empty reason means the replacement must not go ahead; if the
 * replacement itself fails, the same result goes to RemoveBackupMade.
 */
#include "document/menu_backup.h"

#include "document/save_file.h"

#include <QFile>
#include <QFileInfo>

namespace tarnwick {

namespace {

// A name that already holds the same bytes is the copy; any other file there is someone's.
enum class BackupName { Free, SameBytes, Taken };

BackupName StateOf(const QString& candidate, const QByteArray& bytes) {
    const QFileInfo info(candidate);
    // exists() is false for a link whose target is gone, so isSymLink() is asked as well and such
    // a name counts as taken.
    if (!info.exists() && !info.isSymLink()) {
        return BackupName::Free;
    }
    QFile file(candidate);
    if (info.isFile() && info.size() == bytes.size() && file.open(QIODevice::ReadOnly) &&
        file.readAll() == bytes) {
        return BackupName::SameBytes;
    }
    return BackupName::Taken;
}

} // namespace

BackupResult KeepBackupBeforeReplacing(const QString& path,
                                       const std::optional<QByteArray>& known) {
    BackupResult result;
    // No file, or a folder in its place, which the write will refuse to replace.
    if (!QFileInfo(path).isFile()) {
        return result;
    }
    QFile old(path);
    if (!old.open(QIODevice::ReadOnly)) {
        result.reason = old.errorString();
        return result;
    }
    const QByteArray bytes = old.readAll();
    // readAll() returns whatever it got, so only error() tells a partial read from a whole one.
    if (old.error() != QFileDevice::NoError) {
        result.reason = old.errorString();
        return result;
    }
    if (known && *known == bytes) {
        return result;
    }
    const QString base = path + QStringLiteral(".bak");
    for (int n = 0;; ++n) {
        const QString candidate = n == 0 ? base : base + QStringLiteral(".%1").arg(n);
        switch (StateOf(candidate, bytes)) {
        case BackupName::Taken:
            // This continues the for loop: with .bak and .bak.1 taken, n becomes 2 and .bak.2 is
            // tried.
            continue;
        case BackupName::SameBytes:
            result.copyPath = candidate;
            return result;
        case BackupName::Free:
            result.reason = SaveFileAtomically(candidate, bytes);
            if (result.reason.isEmpty()) {
                result.copyPath = candidate;
                result.made = true;
            }
            return result;
        }
    }
}

void RemoveBackupMade(const BackupResult& backup) {
    // A copy that was merely found existed before this save and stays.
    if (backup.made) {
        QFile::remove(backup.copyPath);
    }
}

} // namespace tarnwick
