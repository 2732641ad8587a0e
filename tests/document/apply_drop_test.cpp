/*
 * Checks what ApplyDrop does with dropped paths: the first path of a drop on a table without a
 * loader chooses the loader, and later drops become menu entries or refusals with a reason. Most
 * tests start from TableWithLoaderDir, which skips the loader drop, then compare the DropOutcome
 * and the table's rows. The refusal and path-cleaning rules are tables of cases run through one
 * parameterized test each. The last test follows several drops through ComposeMenuLst and compares
 * every byte.
 */
#include "document/dropped_file_entries.h"
#include "document/menu_writer.h"
#include "document/path_containment.h"
#include "tests/support/menu_lst_bytes.h"
#include <gtest/gtest.h>

namespace tarnwick {

// Lets EXPECT_EQ compare whole lists of refusals, order included. It stands in the namespace of
// RefusedPath, not in the unnamed one below, so that lookup by argument type finds it from inside
// QList.
bool operator==(const RefusedPath& a, const RefusedPath& b) {
    return a.path == b.path && a.reason == b.reason;
}

// GoogleTest finds this by the argument's type and prints the path and the number of the reason
// instead of raw bytes.
void PrintTo(const RefusedPath& refused, std::ostream* os) {
    *os << "{" << refused.path.toStdString() << ", reason " << static_cast<int>(refused.reason)
        << "}";
}

namespace {

using testing_support::kBanner;
using testing_support::kSeparator;

// Reads up to the terminating zero, so the text cannot hold a zero character itself.
QString Text(const char16_t* text) {
    return QString::fromUtf16(text);
}

// With the loader already set, the first ApplyDrop on this table adds entries. The tests pass the
// directory with its final separator, or empty.
TMenuTable TableWithLoaderDir(const QString& loaderDir) {
    TMenuTable table;
    table.SetLoader(loaderDir);
    return table;
}

// The titles in row order, so one comparison checks the count, the order and the naming together.
QStringList Titles(const TMenuTable& table) {
    QStringList titles;
    for (int i = 0; i < table.count(); ++i) {
        titles.append(table.At(i).title);
    }
    return titles;
}

// Runs three drops on one table, since what a drop means depends on the state the one before it
// left.
TEST(ApplyDrop, FirstPathOfFirstDropChoosesLoaderAndLaterDropsBecomeEntries) {
    TMenuTable table;
    const DropOutcome loaderDrop =
        ApplyDrop(table, {Text(u"D:\\grldr"), Text(u"D:\\a.iso"), Text(u"D:\\b.img")});
    EXPECT_TRUE(table.loaderSet());
    EXPECT_EQ(table.loaderDir(), Text(u"D:\\"));
    EXPECT_EQ(loaderDrop.loaderPath, Text(u"D:\\grldr"));
    EXPECT_EQ(table.count(), 0) << "the rest of the loader drop is ignored";
    EXPECT_TRUE(loaderDrop.appended.isEmpty());
    EXPECT_TRUE(loaderDrop.refused.isEmpty());

    // Another grldr is only a file now: the loader is never chosen twice.
    const DropOutcome entryDrop =
        ApplyDrop(table, {Text(u"D:\\c.iso"), Text(u"D:\\boot\\grldr"), Text(u"D:\\d\\e.ima")});
    EXPECT_EQ(table.loaderDir(), Text(u"D:\\"));
    EXPECT_TRUE(entryDrop.loaderPath.isEmpty());
    EXPECT_EQ(entryDrop.appended, (QList<int>{0, 1, 2}));
    EXPECT_EQ(Titles(table), (QStringList{Text(u"c"), Text(u"boot/grldr"), Text(u"d/e")}));

    // The indices in appended are rows of the table, not places in the drop: the only path of this
    // drop is row 3.
    const DropOutcome thirdDrop = ApplyDrop(table, {Text(u"D:\\f")});
    EXPECT_EQ(thirdDrop.appended, (QList<int>{3}));
}

TEST(ApplyDrop, EmptyDropLeavesTheLoaderToTheNextDrop) {
    TMenuTable table;
    // No path means no choice, so the table must stay as it was.
    const DropOutcome empty = ApplyDrop(table, {});
    EXPECT_FALSE(table.loaderSet());
    EXPECT_TRUE(empty.loaderPath.isEmpty());

    ApplyDrop(table, {Text(u"/media/usb/grldr")});
    EXPECT_EQ(table.loaderDir(), Text(u"/media/usb/"));
}

TEST(ApplyDrop, LoaderWithControlCharacterIsRefusedAndTheNextDropChoosesAgain) {
    TMenuTable table;
    // The line break sits in the folder's name, so the check has to cover the whole path and not
    // just the file name.
    const QString broken = Text(u"/media/usb\nstick/grldr");
    // The second path would be a good loader, but only the first is considered: it is neither
    // chosen in its place nor listed as refused.
    const DropOutcome refused = ApplyDrop(table, {broken, Text(u"/media/usb/grldr")});
    EXPECT_FALSE(table.loaderSet());
    EXPECT_TRUE(refused.loaderPath.isEmpty());
    EXPECT_EQ(refused.refused,
              (QList<RefusedPath>{RefusedPath{broken, DropRefusal::ControlCharacter}}));

    ApplyDrop(table, {Text(u"/media/usb/grldr")});
    EXPECT_EQ(table.loaderDir(), Text(u"/media/usb/"));
}

// One path that must be refused under a loader directory. The pointers refer to string literals,
// which live as long as the program, so cases can be copied freely.
struct RefusalCase {
    const char16_t* loaderDir;
    const char16_t* path;
    DropRefusal reason;
};

// CTest takes the test names from the printed cases, one a line: control characters are
// shown as escapes, and quotes keep a final backslash from joining two lines.
std::string Printable(const QString& text) {
    std::string printable;
    for (QChar c : text) {
        // A line feed, 0x0a, is printed as \x0a; the padding keeps two digits for values below 16.
        // Characters from 0x20 on pass unchanged.
        if (c.unicode() < 0x20) {
            printable +=
                "\\x" + QByteArray::number(c.unicode(), 16).rightJustified(2, '0').toStdString();
        } else {
            printable += QString(c).toStdString();
        }
    }
    return printable;
}

// Names the case by its path and loader directory; the reason is left out, as the two already tell
// the cases apart.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << '"' << Printable(Text(c.path)) << "\" under \"" << Printable(Text(c.loaderDir)) << '"';
}

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

// The bad path stands between two good ones, so the test fails if a refusal ends the drop, takes a
// row of the table or disturbs the order.
TEST_P(RefusalTest, RefusesOnePathAndAddsTheRestOfTheDropInOrder) {
    const RefusalCase& c = GetParam();
    const QString loaderDir = Text(c.loaderDir);
    TMenuTable table = TableWithLoaderDir(loaderDir);
    const QString path = Text(c.path);

    const DropOutcome outcome =
        ApplyDrop(table, {loaderDir + Text(u"first.iso"), path, loaderDir + Text(u"last.img")});

    EXPECT_EQ(outcome.refused, (QList<RefusedPath>{RefusedPath{path, c.reason}}));
    EXPECT_EQ(outcome.appended, (QList<int>{0, 1}));
    EXPECT_EQ(Titles(table), (QStringList{Text(u"first"), Text(u"last")}));
}

// Holds the folder's parent, the folder itself with and without its final separator, and siblings
// that merely share its first letters: D:\bootleg begins with D:\boot but is not in it. A plain
// comparison of prefixes without the separator would let that one in.
INSTANTIATE_TEST_SUITE_P(
    OutsideLoaderDir, RefusalTest,
    testing::Values(
        RefusalCase{u"D:\\boot\\", u"E:\\images\\x.iso", DropRefusal::OutsideLoaderDir},
        RefusalCase{u"D:\\boot\\", u"D:\\x.iso", DropRefusal::OutsideLoaderDir},
        RefusalCase{u"D:\\boot\\", u"D:\\boot", DropRefusal::OutsideLoaderDir},
        RefusalCase{u"D:\\boot\\", u"D:\\boot\\", DropRefusal::OutsideLoaderDir},
        RefusalCase{u"D:\\boot\\", u"D:\\bootleg\\x.iso", DropRefusal::OutsideLoaderDir},
        RefusalCase{u"/media/usb/", u"/media/usbstick/x.iso", DropRefusal::OutsideLoaderDir},
        RefusalCase{u"/media/usb/", u"/media", DropRefusal::OutsideLoaderDir}));

INSTANTIATE_TEST_SUITE_P(
    ControlCharacter, RefusalTest,
    testing::Values(RefusalCase{u"D:\\", u"D:\\a\nb.iso", DropRefusal::ControlCharacter},
                    RefusalCase{u"D:\\", u"D:\\a\rb.iso", DropRefusal::ControlCharacter},
                    RefusalCase{u"D:\\", u"D:\\a\tb.iso", DropRefusal::ControlCharacter},
                    RefusalCase{u"D:\\",
                                u"D:\\a\x01"
                                u"b.iso",
                                DropRefusal::ControlCharacter},
                    RefusalCase{u"/media/usb/",
                                u"/media/usb/a\x1f"
                                u"b",
                                DropRefusal::ControlCharacter},
                    // Outside the loader directory as well: the path is refused once.
                    RefusalCase{u"D:\\", u"E:\\a\nb.iso", DropRefusal::ControlCharacter},
                    // The Unicode line breaks, which a command field would show as breaks.
                    RefusalCase{u"D:\\", u"D:\\x\u2028reboot", DropRefusal::ControlCharacter},
                    RefusalCase{u"D:\\", u"D:\\x\u2029reboot", DropRefusal::ControlCharacter},
                    RefusalCase{u"/media/usb/", u"/media/usb/x\u0085reboot",
                                DropRefusal::ControlCharacter}));

// The dots must be resolved before the path is compared. /stick/a/.. begins with /stick/ but is
// the loader directory itself, and D:\boot\x\..\..\y.iso comes out as D:\y.iso. With an empty
// loader directory a relative path may still not climb out.
INSTANTIATE_TEST_SUITE_P(
    ThroughDots, RefusalTest,
    testing::Values(
        RefusalCase{u"/stick/", u"/stick/../../etc/passwd", DropRefusal::OutsideLoaderDir},
        RefusalCase{u"/stick/", u"/stick/./../x.iso", DropRefusal::OutsideLoaderDir},
        RefusalCase{u"/stick/", u"/stick/.", DropRefusal::OutsideLoaderDir},
        RefusalCase{u"/stick/", u"/stick/a/..", DropRefusal::OutsideLoaderDir},
        RefusalCase{u"D:\\boot\\", u"D:\\boot\\..\\bootleg\\x.iso", DropRefusal::OutsideLoaderDir},
        RefusalCase{u"D:\\boot\\", u"D:\\boot\\x\\..\\..\\y.iso", DropRefusal::OutsideLoaderDir},
        RefusalCase{u"", u"..\\x.iso", DropRefusal::OutsideLoaderDir}));

// In a path from Linux or macOS "\" is part of a name, which the menu would split in two.
INSTANTIATE_TEST_SUITE_P(
    BackslashInName, RefusalTest,
    testing::Values(
        RefusalCase{u"/media/usb/", u"/media/usb/a\\b.iso", DropRefusal::BackslashInName},
        RefusalCase{u"/media/usb/", u"/media/usb/dir\\/x.iso", DropRefusal::BackslashInName},
        RefusalCase{u"/media/usb/", u"/media/usb/..\\x", DropRefusal::BackslashInName},
        // Wherever the path is.
        RefusalCase{u"/media/usb/", u"/other\\x.iso", DropRefusal::BackslashInName}));

// The title doubles as the path expected in the commands. That works only for files whose title
// keeps the whole name, so the cases use names without an extension.
struct CleanedEntryCase {
    const char16_t* loaderDir;
    const char16_t* path;
    const char16_t* title;
};

void PrintTo(const CleanedEntryCase& c, std::ostream* os) {
    *os << '"' << Printable(Text(c.path)) << "\" under \"" << Printable(Text(c.loaderDir)) << '"';
}

// Runs each case on a table of its own, so the entry is row 0.
class CleanedEntryTest : public testing::TestWithParam<CleanedEntryCase> {};

// The menu names the file itself, not the way the drop took to it.
TEST_P(CleanedEntryTest, TitleAndCommandsUseTheCleanedPath) {
    const CleanedEntryCase& c = GetParam();
    TMenuTable table = TableWithLoaderDir(Text(c.loaderDir));
    const DropOutcome outcome = ApplyDrop(table, {Text(c.path)});
    // Stops here when nothing was appended, since the next lines read row 0.
    ASSERT_EQ(outcome.appended, QList<int>{0});
    EXPECT_EQ(table.At(0).title, Text(c.title));
    // A file without an extension gets the plain form: find the drive that holds it, then
    // chainload it, with a CR LF between the commands.
    EXPECT_EQ(table.At(0).command, QStringLiteral("find --set-root /") + Text(c.title) +
                                       QStringLiteral("\r\nchainloader /") + Text(c.title));
}

// In the second case a/.. cancels out, the double slash becomes one and the final slash goes,
// which leaves b/c. The third leaves the loader directory and comes back, so it is accepted only
// if cleaning comes before the comparison. D:/tools/memdisk shows that a drive path may use
// forward slashes under a directory written with a backslash.
INSTANTIATE_TEST_SUITE_P(
    Paths, CleanedEntryTest,
    testing::Values(CleanedEntryCase{u"/media/usb/", u"/media/usb/./x", u"x"},
                    CleanedEntryCase{u"/media/usb/", u"/media/usb/a/../b//c/", u"b/c"},
                    CleanedEntryCase{u"/media/usb/", u"/media/../media/usb/x", u"x"},
                    CleanedEntryCase{u"D:\\", u"D:\\boot\\.\\memdisk", u"boot/memdisk"},
                    CleanedEntryCase{u"D:\\", u"D:/tools/memdisk", u"tools/memdisk"},
                    CleanedEntryCase{u"", u"./x", u"x"}));

// The directory has to be taken from the cleaned loader path. Kept as /media/usb/boot/../ it would
// not be a prefix of the later /media/usb/boot/x.
TEST(ApplyDrop, TheLoaderIsCleanedAndLaterPathsMeetItsFolder) {
    TMenuTable table;
    const DropOutcome loader = ApplyDrop(table, {Text(u"/media/usb/boot/../grldr")});
    EXPECT_EQ(loader.loaderPath, Text(u"/media/usb/grldr"));
    EXPECT_EQ(table.loaderDir(), Text(u"/media/usb/"));

    ApplyDrop(table, {Text(u"/media/usb/boot/x")});
    EXPECT_EQ(Titles(table), QStringList{Text(u"boot/x")});
}

// The loader is held to the same rule for names as the entries, and the refusal gives the path as
// it was dropped.
TEST(ApplyDrop, LoaderWithBackslashInAPosixNameIsRefused) {
    TMenuTable table;
    const QString broken = Text(u"/media/a\\b/grldr");
    const DropOutcome refused = ApplyDrop(table, {broken});
    EXPECT_FALSE(table.loaderSet());
    EXPECT_EQ(refused.refused,
              (QList<RefusedPath>{RefusedPath{broken, DropRefusal::BackslashInName}}));
}

// The drive letter and the folder differ only in case from the loader directory. Either branch may
// be the right one, depending on the platform the test is built for.
TEST(ApplyDrop, ComparesWithTheCaseRuleOfThePlatform) {
    TMenuTable table = TableWithLoaderDir(Text(u"D:\\boot\\"));
    const DropOutcome outcome = ApplyDrop(table, {Text(u"d:\\BOOT\\x.iso")});
    if (kFileNameCase == Qt::CaseInsensitive) {
        EXPECT_EQ(Titles(table), QStringList{Text(u"x")});
    } else {
        EXPECT_EQ(outcome.refused.size(), 1);
        EXPECT_EQ(table.count(), 0);
    }
}

TEST(ApplyDrop, FillsTheMenuToItsLimitAndRefusesTheRestOfTheDrop) {
    TMenuTable table = TableWithLoaderDir(Text(u"D:\\"));
    // Leaves exactly two rows free.
    for (int i = 0; i < kMaxMenus - 2; ++i) {
        table.Append(QString::number(i), QString());
    }

    // The two good paths that fit have a refused one between them, which must not use up a row.
    // E:\y.iso comes after the table is full and is reported as MenuFull, although it also lies
    // outside the loader directory.
    const QStringList paths{Text(u"D:\\a.iso"), Text(u"E:\\x.iso"), Text(u"D:\\b.iso"),
                            Text(u"D:\\c.iso"), Text(u"E:\\y.iso")};
    const DropOutcome outcome = ApplyDrop(table, paths);

    EXPECT_EQ(table.count(), kMaxMenus);
    EXPECT_EQ(outcome.appended, (QList<int>{kMaxMenus - 2, kMaxMenus - 1}));
    EXPECT_EQ(table.At(kMaxMenus - 1).title, Text(u"b"));
    // Refusals keep the order of the drop, whatever their reasons.
    EXPECT_EQ(outcome.refused,
              (QList<RefusedPath>{RefusedPath{paths[1], DropRefusal::OutsideLoaderDir},
                                  RefusedPath{paths[3], DropRefusal::MenuFull},
                                  RefusedPath{paths[4], DropRefusal::MenuFull}}));

    // A table that is full before the drop begins must behave like one that fills up during it.
    const DropOutcome onFull = ApplyDrop(table, {Text(u"D:\\d.iso")});
    EXPECT_EQ(onFull.refused,
              (QList<RefusedPath>{RefusedPath{Text(u"D:\\d.iso"), DropRefusal::MenuFull}}));
    EXPECT_EQ(table.count(), kMaxMenus);
}

// The list warns and does not refuse: the three paths in it are also among the four entries added.
TEST(ApplyDrop, ListsAppendedEntriesWhoseMenuPathIsNotAscii) {
    TMenuTable table = TableWithLoaderDir(Text(u"D:\\"));
    const DropOutcome outcome =
        ApplyDrop(table, {Text(u"D:\\a.iso"), Text(u"D:\\우분투.iso"), Text(u"E:\\부팅.iso"),
                          Text(u"D:\\부팅\\b.img"), Text(u"D:\\café")});
    EXPECT_EQ(table.count(), 4);
    EXPECT_EQ(outcome.nonAsciiPaths,
              (QStringList{Text(u"D:\\우분투.iso"), Text(u"D:\\부팅\\b.img"), Text(u"D:\\café")}))
        << "a refused path is not listed";

    // The loader directory is not written into the commands.
    TMenuTable korean = TableWithLoaderDir(Text(u"D:\\부팅\\"));
    // Relative to its loader directory the path is just a.iso, so there is nothing to list.
    EXPECT_TRUE(ApplyDrop(korean, {Text(u"D:\\부팅\\a.iso")}).nonAsciiPaths.isEmpty());
}

// The whole way from dropped paths to the bytes of menu.lst.
TEST(ApplyDrop, FullMenuFromPathsAlone) {
    TMenuTable table;
    ApplyDrop(table, {Text(u"D:\\grldr"), Text(u"D:\\ignored.iso")});
    ApplyDrop(table,
              {Text(u"D:\\boot\\ubuntu.iso"), Text(u"E:\\elsewhere.iso"), Text(u"D:\\dos.IMG")});
    ApplyDrop(table, {Text(u"D:\\My ISOs\\x%y%z.iso"), Text(u"D:\\tools\\memdisk"),
                      Text(u"D:\\부팅\\a.iso")});

    // Entries follow the order of the drops, each after a separator. The .iso files are mapped as
    // a CD and dos.IMG as a floppy, its extension matched in spite of the upper case. A title
    // keeps the name as it is, while the commands put a backslash before a space and a caret
    // before the second percent sign. The two Korean characters are four bytes here, not the six
    // of UTF-8. No blank lines follow the last entry.
    const QByteArray expected =
        kBanner +
        "timeout 5\r\n"
        "\r\n"
        "\r\n"
        "\r\n" +
        kSeparator +
        "\r\n"
        "title boot/ubuntu\r\n"
        "find --set-root /boot/ubuntu.iso\r\n"
        "map /boot/ubuntu.iso (0xff) || map --mem /boot/ubuntu.iso (0xff)\r\n"
        "map --hook\r\n"
        "chainloader (0xff)\r\n"
        "\r\n"
        "\r\n" +
        kSeparator +
        "\r\n"
        "title dos\r\n"
        "find --set-root /dos.IMG\r\n"
        "map --mem /dos.IMG (fd0)\r\n"
        "map --hook\r\n"
        "chainloader (fd0)+1\r\n"
        "rootnoverify (fd0)\r\n"
        "\r\n"
        "\r\n" +
        kSeparator +
        "\r\n"
        "title My ISOs/x%y%z\r\n"
        "find --set-root /My\\ ISOs/x%y^%z.iso\r\n"
        "map /My\\ ISOs/x%y^%z.iso (0xff) || map --mem /My\\ ISOs/x%y^%z.iso (0xff)\r\n"
        "map --hook\r\n"
        "chainloader (0xff)\r\n"
        "\r\n"
        "\r\n" +
        kSeparator +
        "\r\n"
        "title tools/memdisk\r\n"
        "find --set-root /tools/memdisk\r\n"
        "chainloader /tools/memdisk\r\n"
        "\r\n"
        "\r\n" +
        kSeparator +
        "\r\n"
        "title \xBA\xCE\xC6\xC3/a\r\n"
        "find --set-root /\xBA\xCE\xC6\xC3/a.iso\r\n"
        "map /\xBA\xCE\xC6\xC3/a.iso (0xff) || map --mem /\xBA\xCE\xC6\xC3/a.iso (0xff)\r\n"
        "map --hook\r\n"
        "chainloader (0xff)\r\n";

    // The 5 is the timeout that the expected text shows after the banner.
    EXPECT_EQ(ComposeMenuLst(table, 5), expected);
}

} // namespace
} // namespace tarnwick
