#include "document/save_file.h"

#include <QDir>
#include <QSaveFile>

namespace tarnwick {

namespace {

// The caller tells success from failure by an empty reason, so a failure must never have one.
QString ReasonOf(const QSaveFile& file) {
    const QString reason = file.errorString();
    return reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
}

} // namespace

QString SaveFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(QDir::fromNativeSeparators(path));
    if (!file.open(QIODevice::WriteOnly)) {
        return ReasonOf(file);
    }
    // The bytes sit in the device's buffer until flushed, and commit() would not notice a
    // flush that fails (a full disk): flush here, where the failure can still be seen.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = ReasonOf(file);
        file.cancelWriting();
        return reason;
    }
    // commit() syncs to disk before it renames, and removes the temporary file on failure.
    if (!file.commit()) {
        return ReasonOf(file);
    }
    return QString();
}

} // namespace tarnwick
