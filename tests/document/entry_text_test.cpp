/*
 * Runs CheckEntryText over a table of titles and command texts and compares the fault and the line
 * it reports. The cases fix an order too: the title is judged before the command, so a bad title
 * hides a bad command line.
 */
#include "document/entry_text.h"

#include "tests/document/qt_printers.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct EntryTextCase {
    const char* name;
    QString title;
    QString command;
    EntryTextFault fault;
    // Counted from 1 within the command; 0 when there is no fault or when the fault is in the
    // title.
    int line;
};

// What a user can type or paste into the two fields, and what the loader would make of it.
const EntryTextCase kCases[] = {
    {"plain entry", QStringLiteral("Ubuntu 22.04"),
     QStringLiteral("find --set-root /u.iso\r\nchainloader (0xff)"), EntryTextFault::None, 0},
    {"empty fields", QString(), QString(), EntryTextFault::None, 0},
    {"empty lines and a final break", QStringLiteral("a"), QStringLiteral("\r\nboot\r\n\r\n"),
     EntryTextFault::None, 0},
    {"Hangul, U+2028 and U+007F are not control characters", QStringLiteral("우분투 \u2028\u007F"),
     QStringLiteral("map \u2028x\u0085"), EntryTextFault::None, 0},
    {"title in the middle of a line", QStringLiteral("title"), QStringLiteral("echo title"),
     EntryTextFault::None, 0},
    {"tab in the title", QStringLiteral("A\tB"), QString(), EntryTextFault::ControlCharacterInTitle,
     0},
    {"pasted control bytes in the title",
     QStringLiteral("A\tB\x01"
                    "C\x1A"
                    "D\x1B"
                    "E"),
     QStringLiteral("boot"), EntryTextFault::ControlCharacterInTitle, 0},
    {"line break in the title", QStringLiteral("a\r\nb"), QString(),
     EntryTextFault::ControlCharacterInTitle, 0},
    {"the title's fault comes first", QStringLiteral("\x1B"), QStringLiteral("title x"),
     EntryTextFault::ControlCharacterInTitle, 0},
    {"tab in the second command line", QStringLiteral("a"), QStringLiteral("boot\r\nmap\tx"),
     EntryTextFault::ControlCharacterInCommand, 2},
    {"NUL in the command", QStringLiteral("a"), QString::fromUtf16(u"ab\0c", 4),
     EntryTextFault::ControlCharacterInCommand, 1},
    {"lone LF in the command", QStringLiteral("a"), QStringLiteral("one\ntwo"),
     EntryTextFault::ControlCharacterInCommand, 1},
    {"lone CR at the end", QStringLiteral("a"), QStringLiteral("one\r\ntwo\r"),
     EntryTextFault::ControlCharacterInCommand, 2},
    {"a line that is a title line", QStringLiteral("a"), QStringLiteral("map x\r\ntitle evil"),
     EntryTextFault::CommandLineStartsWithTitle, 2},
    {"any case, after spaces", QStringLiteral("a"), QStringLiteral("boot\r\n\r\n   TiTlE"),
     EntryTextFault::CommandLineStartsWithTitle, 3},
    {"title with = as the loader allows", QStringLiteral("a"), QStringLiteral("title=x"),
     EntryTextFault::CommandLineStartsWithTitle, 1},
};

TEST(CheckEntryText, FindsTheFirstFaultAndItsLine) {
    for (const EntryTextCase& c : kCases) {
        // Puts the row's name into failure messages. The checks below do not stop the loop, so one
        // bad row does not hide the next.
        SCOPED_TRACE(c.name);
        const EntryTextCheck check = CheckEntryText(c.title, c.command);
        // The casts make a mismatch print as two plain numbers.
        EXPECT_EQ(static_cast<int>(check.fault), static_cast<int>(c.fault));
        EXPECT_EQ(check.line, c.line);
    }
}

} // namespace
} // namespace tarnwick
