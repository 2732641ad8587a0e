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
    QString path;   // the menu.lst that was (or was to be) written
    QString reason; // the system's reason, on failure
};

// The timeout line: choice 0 sets none (a comment), 1..15 that many seconds.
QString TimeoutLine(int choice);

// The entries whose title or command holds characters the code page lacks, in menu order:
// the file would have "?" in their place, which the loader cannot match to a file name.
QList<ReplacedEntry> EntriesLosingCharacters(const TMenuTable& table);

// The exact bytes of menu.lst for the table's live entries.
QByteArray ComposeMenuLst(const TMenuTable& table, int timeoutChoice);

// Writes loaderDir + "menu.lst" atomically.
WriteResult WriteMenuLst(const TMenuTable& table, int timeoutChoice);

} // namespace tarnwick
