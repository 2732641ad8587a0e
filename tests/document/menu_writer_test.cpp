/*
 * Compares the bytes ComposeMenuLst makes from a table and a timeout with files spelled out by
 * hand, and checks the timeout line and the list of entries that CP949 cannot hold. TableWith
 * builds the input, and the expected bytes join the shared banner, timeout and separator constants
 * with literal CR LF pairs. Everything happens in memory; no file is written.
 */
#include "document/menu_writer.h"

#include "tests/document/qt_printers.h"
#include "tests/support/menu_lst_bytes.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using testing_support::kBanner;
using testing_support::kNoTimeoutLine;
using testing_support::kSeparator;

// Appends in list order, so an entry's place in the list is its index in the table.
TMenuTable TableWith(const QList<_menu>& entries) {
    TMenuTable table;
    table.SetLoader(QStringLiteral("D:\\"));
    for (const _menu& entry : entries) {
        table.Append(entry.title, entry.command);
    }
    return table;
}

TEST(TimeoutLine, NamesTheSecondsOrSetsNone) {
    // Zero means no timeout: the line is still there, but "#" makes it a comment.
    EXPECT_EQ(TimeoutLine(0), QStringLiteral("# timeout 설정안함"));
    EXPECT_EQ(TimeoutLine(1), QStringLiteral("timeout 1"));
    EXPECT_EQ(TimeoutLine(7), QStringLiteral("timeout 7"));
    EXPECT_EQ(TimeoutLine(15), QStringLiteral("timeout 15"));
}

TEST(ComposeMenuLst, OneEntryWithoutTimeout) {
    const TMenuTable table =
        TableWith({{QStringLiteral("Windows XP"),
                    QStringLiteral("find --set-root /ntldr\r\nchainloader /ntldr")}});
    // Four CR LF pairs precede the separator: one ends the timeout line, one makes the empty line
    // after it, and two make the empty lines that open a block.
    const QByteArray expected =
        kBanner + kNoTimeoutLine + "\r\n\r\n\r\n\r\n" + kSeparator +
        "\r\ntitle Windows XP\r\nfind --set-root /ntldr\r\nchainloader /ntldr\r\n";
    EXPECT_EQ(ComposeMenuLst(table, 0), expected);
}

TEST(ComposeMenuLst, TimeoutLineStandsAfterTheBanner) {
    const TMenuTable table = TableWith({{QStringLiteral("a"), QStringLiteral("b")}});
    for (int choice : {1, 15}) {
        const QByteArray expected = kBanner + "timeout " + QByteArray::number(choice) +
                                    "\r\n\r\n\r\n\r\n" + kSeparator + "\r\ntitle a\r\nb\r\n";
        EXPECT_EQ(ComposeMenuLst(table, choice), expected) << "choice " << choice;
    }
}

// Block spacing: two empty lines between blocks, "title " for an empty title, one empty line
// for an empty command, a typed final line break kept as an extra empty line, and nothing
// after the last CR LF.
TEST(ComposeMenuLst, BlocksKeepTheirTextExactly) {
    const TMenuTable table = TableWith({
        {QStringLiteral("first"), QStringLiteral("one\r\ntwo")},
        {QString(), QString()},
        {QStringLiteral("typed"), QStringLiteral("reboot\r\n")},
        {QStringLiteral("last"), QStringLiteral("\r\nboot")},
    });
    // The pieces are split where a block begins, so each "\r\n\r\n" before kSeparator is that
    // block's spacing. The third command ends in its own CR LF and gets another, hence
    // "reboot\r\n\r\n" before the spacing.
    const QByteArray expected = kBanner + "timeout 5\r\n\r\n" + "\r\n\r\n" + kSeparator +
                                "\r\ntitle first\r\none\r\ntwo\r\n" + "\r\n\r\n" + kSeparator +
                                "\r\ntitle \r\n\r\n" + "\r\n\r\n" + kSeparator +
                                "\r\ntitle typed\r\nreboot\r\n\r\n" + "\r\n\r\n" + kSeparator +
                                "\r\ntitle last\r\n\r\nboot\r\n";
    EXPECT_EQ(ComposeMenuLst(table, 5), expected);
}

TEST(ComposeMenuLst, WritesTextsInCp949) {
    const TMenuTable table = TableWith({{QStringLiteral("똠 €"), QStringLiteral("café")}});
    // 똠 is the two bytes 8C 63 and € is A2 E6, while é has no code and becomes one "?". The byte
    // 63 is written as an escape because a plain "c" after \x8C would be read as one more hex
    // digit.
    const QByteArray expected = kBanner + kNoTimeoutLine + "\r\n\r\n\r\n\r\n" + kSeparator +
                                "\r\ntitle \x8C\x63 \xA2\xE6\r\ncaf?\r\n";
    EXPECT_EQ(ComposeMenuLst(table, 0), expected);
}

// "?" in a file name cannot boot, so the window asks before writing the entries named here.
TEST(EntriesLosingCharacters, NamesEachEntryWhoseTitleOrCommandTheCodePageLacks) {
    const TMenuTable table = TableWith({
        {QStringLiteral("plain"), QStringLiteral("boot")},
        {QStringLiteral("café"), QStringLiteral("reboot")},
        {QStringLiteral("부팅"), QStringLiteral("find --set-root /naïve")},
        {QStringLiteral("한글 €"), QStringLiteral("find --set-root /우분투.iso")},
        {QStringLiteral("emoji"), QStringLiteral("chainloader /\U0001F600")},
    });
    // Positions count from 0. Entry 1 loses é in both its title and nothing in its command, entry
    // 2 loses ï in its command only, and entry 4 loses the emoji; Hangul and € in entry 3 survive.
    const QList<ReplacedEntry> entries = EntriesLosingCharacters(table);
    // ASSERT, because the lines below index into the list and a shorter one would be read past its
    // end.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].position, 1);
    EXPECT_EQ(entries[0].title, QStringLiteral("café"));
    EXPECT_EQ(entries[1].position, 2);
    EXPECT_EQ(entries[1].title, QStringLiteral("부팅"));
    EXPECT_EQ(entries[2].position, 4);
    EXPECT_TRUE(
        EntriesLosingCharacters(TableWith({{QStringLiteral("우분투"), QString()}})).isEmpty());
}

TEST(ComposeMenuLst, EmptyTableIsBannerAndTimeoutOnly) {
    // Without entries the file ends after the empty line that follows the timeout; block spacing
    // comes only with a block.
    EXPECT_EQ(ComposeMenuLst(TMenuTable(), 3), kBanner + "timeout 3\r\n\r\n");
}

} // namespace
} // namespace tarnwick
