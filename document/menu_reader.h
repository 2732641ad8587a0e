#pragma once

#include "document/menu_table.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tarnwick {

// The largest menu.lst the tool loads; a boot menu is a few kilobytes.
constexpr qint64 kMaxMenuFileBytes = 1024 * 1024;
// The longest line Grub4Dos reads whole, in bytes, line end not counted.
constexpr int kMaxMenuLineBytes = 1500;

// Why a menu.lst was not loaded. Nothing of a refused file is taken.
enum class MenuReadProblem {
    None,
    NotAFile,            // a folder, or something else that holds no bytes
    Unreadable,          // the system's reason is given
    TooLarge,            // over kMaxMenuFileBytes
    ControlByte,         // NUL or another control byte: a binary file, or a damaged one
    NotInCodePage,       // neither the menu's code page nor UTF-8
    LineTooLong,         // over kMaxMenuLineBytes
    TitleWithoutCommand, // a hand-made entry with no command at all
    TooManyEntries,      // more than kMaxMenus: loading would lose entries
};

// What was found in a menu.lst.
struct MenuRead {
    MenuReadProblem problem = MenuReadProblem::None;
    int line = 0;          // where the problem is, counted from 1, when it is on one line
    QString reason;        // the system's reason (Unreadable), the title (TitleWithoutCommand)
    qint64 size = 0;       // the file's size in bytes (TooLarge)
    int badByte = 0;       // the control byte's value (ControlByte)
    int entryCount = 0;    // also for TooManyEntries, where no entry is kept
    QList<_menu> entries;  // commands with CR LF between lines
    int timeoutChoice = 0; // the timeout list's position: 0 none, 1..15 seconds
    QStringList preamble;  // the lines before the first entry the window has no control for
    QString keptTimeout;   // a timeout line the list cannot show, kept in the preamble
    bool wasUtf8 = false;  // read as UTF-8; it will be written in the code page
    QByteArray bytes;      // the file as it was read
};

// Reads a menu.lst's bytes. A file this tool wrote comes back exactly as it was written;
// a hand-made one by the loader's own reading: a line starting with "title" (any case,
// after any white space) starts an entry, the lines up to the next one are its commands.
MenuRead ReadMenuLst(const QByteArray& bytes);

// Reads the file at `path`, only ever opening it for reading.
MenuRead LoadMenuLst(const QString& path);

// Appends the entries and sets the preamble; `table` holds no entries yet.
void TakeMenuRead(TMenuTable& table, const MenuRead& read);

// The lines without the timeout commands among them: a timeout picked from the list
// replaces one that was kept.
QStringList WithoutTimeoutLines(const QStringList& lines);

} // namespace tarnwick
