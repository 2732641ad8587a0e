/*
 * Checks ReadMenuLst, which turns the bytes of a menu.lst into entries, a timeout choice and the
 * preamble lines before the first title, or into a problem with its line. Fixture files and bytes
 * built here cover the accepted shapes, the refused ones and the limits. Round trips send what was
 * read through TakeMenuRead and ComposeMenuLst and expect the same bytes again. LoadMenuLst comes
 * last, with the failures that belong to the file itself: a folder in its place, too many bytes,
 * or no right to read it.
 */
#include "document/menu_reader.h"

#include "document/command_presets.h"
#include "document/menu_writer.h"
#include "tests/document/qt_printers.h"
#ifndef Q_OS_WIN
#include "tests/support/write_faults.h"
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// TARNWICK_MENU_FIXTURES has to be a string literal from the build, as it is joined to the "/"
// next to it. A fixture that cannot be opened is reported by name and read as empty, so the
// calling test fails but goes on.
QByteArray Fixture(const char* name) {
    QFile file(QStringLiteral(TARNWICK_MENU_FIXTURES "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no fixture " << name;
        return QByteArray();
    }
    return file.readAll();
}

QStringList TitlesOf(const QList<_menu>& entries) {
    QStringList titles;
    for (const _menu& entry : entries) {
        titles.append(entry.title);
    }
    return titles;
}

QStringList CommandsOf(const QList<_menu>& entries) {
    QStringList commands;
    for (const _menu& entry : entries) {
        commands.append(entry.command);
    }
    return commands;
}

// Writes a read menu out again, as the round trips need it. The timeout choice is handed to
// ComposeMenuLst as an argument of its own beside the table.
QByteArray Recomposed(const MenuRead& read) {
    TMenuTable table;
    table.SetLoader(QStringLiteral("D:\\"));
    TakeMenuRead(table, read);
    return ComposeMenuLst(table, read.timeoutChoice);
}

// One hand-made or tool-written file of each shape, and what the loader would take from it.
struct Readable {
    const char* fixture;
    QStringList titles;
    // One text for each entry, its lines joined by "\r\n" and their indentation, comments and
    // blank lines kept.
    QStringList commands;
    // 0 when no timeout line was taken out of the file; such a line then stays in the preamble.
    int timeoutChoice;
    QStringList preamble;
    // The timeout line that stayed in the preamble, or empty when there is none: "timeout 30" is
    // expected here and in the preamble, while a choice of 5 leaves both empty.
    QString keptTimeout;
    bool wasUtf8;
};

TEST(ReadMenuLst, TakesEachShapeOfFile) {
    const Readable cases[] = {
        {"hand_made.lst",
         {QStringLiteral("My hand-made Windows 7 entry"), QStringLiteral("My PXE"),
          QStringLiteral("Reboot")},
         {QStringLiteral("    # the second partition holds Windows\r\n"
                         "    root (hd0,1)\r\n"
                         "\r\n"
                         "    chainloader +1"),
          QStringLiteral("pxe detect\r\n# keep the cached address\r\npxe keep"),
          QStringLiteral("reboot")},
         0,
         {QStringLiteral("# My boot stick, made by hand"), QStringLiteral("timeout 30"),
          QStringLiteral("default 0"), QStringLiteral("color black/cyan yellow/cyan")},
         QStringLiteral("timeout 30"),
         false},
        {"hand_made_crlf.lst",
         {QStringLiteral("Memtest"), QStringLiteral("Halt")},
         {QStringLiteral("\tkernel /memtest.bin"), QStringLiteral("halt")},
         5,
         {},
         QString(),
         false},
        {"utf8.lst",
         {QStringLiteral("우분투 설치")},
         {QStringLiteral("find --set-root /우분투.iso")},
         3,
         {},
         QString(),
         true},
        {"cp949.lst",
         {QStringLiteral("윈도우 복구")},
         {QStringLiteral("chainloader /복구.img")},
         0,
         {},
         QString(),
         false},
        {"tool_written.lst",
         {QString(), QStringLiteral("부팅 CD"), QStringLiteral("  spaced")},
         {QString(),
          QStringLiteral("find --set-root /boot/cd.iso\r\n"
                         "map /boot/cd.iso (0xff) || map --mem /boot/cd.iso (0xff)\r\n"
                         "map --hook\r\n"
                         "chainloader (0xff)"),
          QStringLiteral("\r\n\r\nreboot\r\n\r\n#") + QString(100, u'-') + QStringLiteral("\r\n")},
         0,
         {QStringLiteral("timeout 30"), QStringLiteral("default 1")},
         QStringLiteral("timeout 30"),
         false},
    };
    for (const Readable& c : cases) {
        SCOPED_TRACE(c.fixture);
        const MenuRead read = ReadMenuLst(Fixture(c.fixture));
        // Ends the whole test at the first refused file, as a refusal carries no entries to
        // compare.
        ASSERT_EQ(read.problem, MenuReadProblem::None);
        EXPECT_EQ(TitlesOf(read.entries), c.titles);
        EXPECT_EQ(CommandsOf(read.entries), c.commands);
        EXPECT_EQ(read.entryCount, c.titles.size());
        EXPECT_EQ(read.timeoutChoice, c.timeoutChoice);
        EXPECT_EQ(read.preamble, c.preamble);
        EXPECT_EQ(read.keptTimeout, c.keptTimeout);
        EXPECT_EQ(read.wasUtf8, c.wasUtf8);
    }
}

TEST(ReadMenuLst, AToolWrittenFileComesBackByteForByte) {
    const QByteArray bytes = Fixture("tool_written.lst");
    EXPECT_EQ(Recomposed(ReadMenuLst(bytes)), bytes);
    // A hand-made file, once written by the tool, is a tool-written file.
    const QByteArray written = Recomposed(ReadMenuLst(Fixture("hand_made.lst")));
    // The first write may change the layout of a hand-made file, so the comparison starts with the
    // written bytes: reading and writing those must change nothing more.
    EXPECT_EQ(Recomposed(ReadMenuLst(written)), written);
}

// Files the loader cannot read as they look, or that the tool could not take whole.
struct Refused {
    const char* fixture;
    MenuReadProblem problem;
    int line;
};

TEST(ReadMenuLst, RefusesWhatItCannotTakeWhole) {
    const Refused cases[] = {
        {"nul_byte.lst", MenuReadProblem::ControlByte, 3},
        {"control.lst", MenuReadProblem::ControlByte, 3},
        {"lone_cr.lst", MenuReadProblem::ControlByte, 1},
        {"long_line.lst", MenuReadProblem::LineTooLong, 2},
        {"title_without_command.lst", MenuReadProblem::TitleWithoutCommand, 4},
        {"not_cp949.lst", MenuReadProblem::NotInCodePage, 1},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.fixture);
        const MenuRead read = ReadMenuLst(Fixture(c.fixture));
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.line, c.line);
        // A refusal hands over nothing, so a caller cannot take half a menu for a whole one.
        EXPECT_TRUE(read.entries.isEmpty() && read.preamble.isEmpty());
    }
    EXPECT_EQ(ReadMenuLst(Fixture("title_without_command.lst")).reason, QStringLiteral("Has none"));
}

// Titles count from 1 and each entry takes two lines: a count of 2 with "reboot" gives "title 1",
// "reboot", "title 2", "reboot".
QByteArray EntriesOf(int count, const QByteArray& command) {
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
        bytes += "title " + QByteArray::number(i) + "\n" + command + "\n";
    }
    return bytes;
}

TEST(ReadMenuLst, TakesUpToTheLimitsAndNotBeyond) {
    const MenuRead full = ReadMenuLst(EntriesOf(kMaxMenus, "reboot"));
    EXPECT_EQ(full.problem, MenuReadProblem::None);
    EXPECT_EQ(full.entries.size(), kMaxMenus);

    // One entry too many refuses the whole file. The count still tells how many entries it had,
    // although the list of them is empty.
    const MenuRead over = ReadMenuLst(EntriesOf(kMaxMenus + 1, "reboot"));
    EXPECT_EQ(over.problem, MenuReadProblem::TooManyEntries);
    EXPECT_EQ(over.entryCount, kMaxMenus + 1);
    EXPECT_TRUE(over.entries.isEmpty());

    // "chainloader /" has 13 bytes, so the line comes to exactly kMaxMenuLineBytes without its
    // line end. One more "a" puts it over.
    const QByteArray longest = "chainloader /" + QByteArray(kMaxMenuLineBytes - 13, 'a');
    EXPECT_EQ(ReadMenuLst(EntriesOf(1, longest)).problem, MenuReadProblem::None);
    EXPECT_EQ(ReadMenuLst(EntriesOf(1, longest + "a")).problem, MenuReadProblem::LineTooLong);
}

TEST(ReadMenuLst, OneTimeoutTheListShowsGoesToTheList) {
    struct Case {
        QByteArray head;
        int choice;
        QStringList preamble;
    };
    // The choices run from 1 to 15. "timeout 15" becomes the choice and leaves the preamble, while
    // "timeout 16" gives 0 and stays as a line. Spaces do not matter: "  timeout   7  " gives 7. A
    // line of "timeout 0" is kept too, so it is not lost among files that have no timeout at all.
    const Case cases[] = {
        {"timeout 15\n", 15, {}},
        {"  timeout   7  \n", 7, {}},
        {"timeout 0\n", 0, {QStringLiteral("timeout 0")}},
        {"timeout 16\n", 0, {QStringLiteral("timeout 16")}},
        {"timeout x\n", 0, {QStringLiteral("timeout x")}},
        // The loader counts the last one: kept as they are, in order.
        {"timeout 5\ntimeout 30\n", 0, {QStringLiteral("timeout 5"), QStringLiteral("timeout 30")}},
        // Not a command the loader knows.
        {"TIMEOUT 5\n", 0, {QStringLiteral("TIMEOUT 5")}},
        {"timeouts 5\n", 0, {QStringLiteral("timeouts 5")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head.toStdString());
        // The fixed entry behind the head makes the file a complete menu, so that only the head
        // differs between the cases.
        const MenuRead read = ReadMenuLst(c.head + "title x\nreboot\n");
        EXPECT_EQ(read.timeoutChoice, c.choice);
        EXPECT_EQ(read.preamble, c.preamble);
    }
}

TEST(WithoutTimeoutLines, LeavesEveryOtherLine) {
    // An indented timeout line is dropped like one at the start of the line, and the rest keep
    // their order.
    EXPECT_EQ(WithoutTimeoutLines({QStringLiteral("default 1"), QStringLiteral("timeout 30"),
                                   QStringLiteral("  timeout 0"), QStringLiteral("color red")}),
              QStringList({QStringLiteral("default 1"), QStringLiteral("color red")}));
}

// Tables the window can build, written and read back: the same entries, and the same bytes
// when written again.
TEST(ReadMenuLst, GivesBackEveryTableItsWriterWrote) {
    // The texts are picked to look like parts of the file itself: blank lines at both ends of a
    // command, and lines of "#" with 100 dashes as a title and inside a command. The empty table
    // and the entry with neither title nor command have to survive as well.
    QList<QList<_menu>> tables = {
        {},
        {{QString(), QString()}},
        {{QStringLiteral("우분투 설치"), QStringLiteral("find --set-root /우분투.iso")},
         // CP949 bytes that are valid UTF-8 too.
         {QStringLiteral("카타 징짜"), QStringLiteral("chainloader /징짜")}},
        {{QStringLiteral("  leading and trailing  "), QStringLiteral("\r\n\r\nreboot\r\n\r\n")},
         {QStringLiteral("separator lines"), QStringLiteral("#") + QString(100, u'-') +
                                                 QStringLiteral("\r\n\r\n#") + QString(100, u'-')},
         {QStringLiteral("#") + QString(100, u'-'), QStringLiteral("\r\n")}},
        {{QStringLiteral("emoji 😀"), QStringLiteral("chainloader /₩")}},
    };
    QList<_menu> presets;
    for (const CommandPreset& preset : CommandPresets) {
        presets.append(_menu{preset.title, preset.command});
    }
    tables.append(presets);
    // The largest table the reader accepts; one more entry would be refused with TooManyEntries.
    QList<_menu> full;
    for (int i = 0; i < kMaxMenus; ++i) {
        // arg replaces both "%1" of the command: the first entry is titled "entry 1" and uses
        // /0.iso in both lines.
        full.append(_menu{QStringLiteral("entry %1").arg(i + 1),
                          QStringLiteral("find --set-root /%1.iso\r\nchainloader /%1.iso").arg(i)});
    }
    tables.append(full);

    const QList<QStringList> preambles = {
        {}, {QStringLiteral("timeout 30"), QStringLiteral("default 2")}};
    for (const QList<_menu>& entries : tables) {
        // No choice, and the two ends of the range.
        for (int choice : {0, 1, 15}) {
            for (const QStringList& preamble : preambles) {
                SCOPED_TRACE(QStringLiteral("%1 entries, timeout %2, %3 kept lines")
                                 .arg(entries.size())
                                 .arg(choice)
                                 .arg(preamble.size())
                                 .toStdString());
                TMenuTable table;
                table.SetLoader(QStringLiteral("D:\\"));
                for (const _menu& entry : entries) {
                    table.Append(entry.title, entry.command);
                }
                // The reader takes a choice only from a single timeout line. With a choice of 15
                // and "timeout 30" still in the preamble, the file would hold two and read back as
                // 0, so the old line is dropped first and only "default 2" stays.
                table.SetPreamble(choice == 0 ? preamble : WithoutTimeoutLines(preamble));
                const QByteArray bytes = ComposeMenuLst(table, choice);
                const MenuRead read = ReadMenuLst(bytes);
                ASSERT_EQ(read.problem, MenuReadProblem::None);
                // Comparing the bytes also covers what the checks of single fields below do not
                // look at, such as line ends and separators.
                EXPECT_EQ(Recomposed(read), bytes);
                EXPECT_EQ(read.timeoutChoice, choice);
                EXPECT_EQ(read.preamble, table.preamble());
                // Has to hold before the loop, which counts by the table but indexes the entries
                // read.
                ASSERT_EQ(read.entries.size(), entries.size());
                for (int i = 0; i < table.count(); ++i) {
                    // A character the code page lacks was written as "?".
                    EXPECT_EQ(read.entries[i].title,
                              QString(table.At(i).title)
                                  .replace(QStringLiteral("😀"), QStringLiteral("?")));
                    // The expected text is changed in a copy, as replace works in place and the
                    // table has to stay as it was.
                    EXPECT_EQ(read.entries[i].command,
                              QString(table.At(i).command).replace(u'₩', u'?'));
                }
            }
        }
    }
}

TEST(LoadMenuLst, RefusesWhatIsNoReadableFileOfAMenu) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The path exists but is a folder, which has to be told apart from a file that cannot be read.
    QDir(folder.path()).mkdir(QStringLiteral("menu.lst"));
    EXPECT_EQ(LoadMenuLst(folder.filePath(QStringLiteral("menu.lst"))).problem,
              MenuReadProblem::NotAFile);

    const QString huge = folder.filePath(QStringLiteral("huge.lst"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The entry adds 15 bytes, "title 1" and "reboot" with their line ends, so the file is 15
    // bytes over the limit.
    file.write(EntriesOf(1, "reboot") + QByteArray(kMaxMenuFileBytes, '#'));
    // QFile buffers what is written. Without closing it first, LoadMenuLst could find fewer bytes
    // than were written.
    file.close();
    const MenuRead tooLarge = LoadMenuLst(huge);
    EXPECT_EQ(tooLarge.problem, MenuReadProblem::TooLarge);
    // The size is reported with the refusal and must be the real one, above the limit.
    EXPECT_GT(tooLarge.size, kMaxMenuFileBytes);

    const QString locked = folder.filePath(QStringLiteral("locked.lst"));
    QFile lockedFile(locked);
    ASSERT_TRUE(lockedFile.open(QIODevice::WriteOnly));
    lockedFile.write(EntriesOf(1, "reboot"));
    lockedFile.close();
    // The file loads while its permissions are untouched, so the refusal further down can only
    // come from taking them away.
    EXPECT_EQ(LoadMenuLst(locked).problem, MenuReadProblem::None);
#ifndef Q_OS_WIN
    if (!testing_support::AsUnprivilegedUser::Possible()) {
        // Leaves the test at this point; the checks above have already run and still count.
        GTEST_SKIP() << "permission bits cannot be made to apply here";
    }
    testing_support::OpenToEveryone(folder.path());
    // An empty set of permissions clears every bit, the owner's included. The folder was opened up
    // just before, so that the file's own bits are what stands in the way.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    const testing_support::AsUnprivilegedUser nobody;
    const MenuRead unreadable = LoadMenuLst(locked);
    EXPECT_EQ(unreadable.problem, MenuReadProblem::Unreadable);
    // The kind of problem alone does not say why reading failed, so a text has to come with it.
    EXPECT_FALSE(unreadable.reason.isEmpty());
#endif
}

} // namespace
} // namespace tarnwick
