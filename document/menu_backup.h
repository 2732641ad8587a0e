#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarnwick {

struct BackupResult {
    QString copyPath;  // where the old bytes are kept; empty when there was nothing to keep
    QString reason;    // the system's reason when they could not be kept; then write nothing
    bool made = false; // this call wrote the copy (it did not find one holding the bytes)
};

// Before the file at `path` is replaced: unless its bytes are `known` (what this run
// loaded from it or last wrote to it), keeps them beside it as path + ".bak", or as the
// first of ".bak.1", ".bak.2"... that is free or already holds exactly these bytes.
BackupResult KeepBackupBeforeReplacing(const QString& path, const std::optional<QByteArray>& known);

// After a write that failed, the old file is still there: a copy just made of it would be
// the only trace of the failure, so it goes again.
void RemoveBackupMade(const BackupResult& backup);

} // namespace tarnwick
