#pragma once

#include "document/menu_table.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tarnwick {

// An entry whose title or command lost characters in the conversion to the code page.
struct ReplacedEntry {
    int position;
    QString title;
};

struct WriteResult {
    bool ok = false;
    QString path;                  // the menu.lst that was (or was to be) written
    QString reason;                // the system's reason, on failure
    QList<ReplacedEntry> replaced; // on success
};

// The timeout line: choice 0 sets none (a comment), 1..15 that many seconds.
QString TimeoutLine(int choice);

// The exact bytes of menu.lst for the table's live entries.
QByteArray ComposeMenuLst(const TMenuTable& table, int timeoutChoice);

// Writes loaderDir + "menu.lst" atomically.
WriteResult WriteMenuLst(const TMenuTable& table, int timeoutChoice);

} // namespace tarnwick
