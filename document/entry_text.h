#pragma once

#include <QString>

namespace tarnwick {

enum class EntryTextFault {
    None,
    // The loader stops reading the menu at a control byte, and a line break in a title
    // would add a line to the file.
    ControlCharacterInTitle,
    // The same in a command, where only its CR LF line breaks belong.
    ControlCharacterInCommand,
    // A command line starting with "title" would be read back as the start of a new entry.
    CommandLineStartsWithTitle,
};

struct EntryTextCheck {
    EntryTextFault fault = EntryTextFault::None;
    int line = 0; // for a fault in the command: its line, counted from 1
};

// Whether a typed title and command (CR LF between its lines) can go into menu.lst as
// they stand; the first fault found, the title's before the command's.
EntryTextCheck CheckEntryText(const QString& title, const QString& command);

} // namespace tarnwick
