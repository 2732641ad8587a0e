/*
 * Checks the title, then the command line by line, and returns at the first fault.
 */
#include "document/entry_text.h"

#include <QList>
#include <QStringView>

#include <algorithm>

namespace tarnwick {

namespace {

bool IsControl(QChar c) {
    return c.unicode() < 0x20;
}

bool HasControl(QStringView text) {
    return std::any_of(text.cbegin(), text.cend(), IsControl);
}

// As the loader reads a line: white space first, then the command's name in any case.
bool StartsWithTitle(QStringView line) {
    const auto start =
        std::find_if(line.cbegin(), line.cend(), [](QChar c) { return c != u' ' && c != u'\t'; });
    // Only the prefix is compared, so "titles" matches too; a blank line leaves an empty view,
    // which does not.
    return line.mid(start - line.cbegin()).startsWith(u"title", Qt::CaseInsensitive);
}

} // namespace

EntryTextCheck CheckEntryText(const QString& title, const QString& command) {
    if (HasControl(title)) {
        return {EntryTextFault::ControlCharacterInTitle, 0};
    }
    int number = 0;
    for (const QStringView line : QStringView(command).split(u"\r\n")) {
        ++number;
        if (HasControl(line)) {
            return {EntryTextFault::ControlCharacterInCommand, number};
        }
        if (StartsWithTitle(line)) {
            return {EntryTextFault::CommandLineStartsWithTitle, number};
        }
    }
    return {};
}

} // namespace tarnwick
