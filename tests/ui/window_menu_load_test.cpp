/*
 * Drops a loader next to an existing menu.lst and follows what the window does with that file,
 * from the question it asks to the bytes of the next write. A test puts menu.lst in place before
 * it drops the loader, because the drop is when the file is looked for. The fixture's boxes object
 * records each message box and supplies the answers, so tests set the answer before the drop and
 * clear the log before counting later boxes. The outcome is then read from the window's controls,
 * its table and the files in the temporary folder.
 */
#include "document/menu_writer.h"
#include "tests/support/write_faults.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/fonts.h"
#include "ui/loader_path_edit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

using tarnwick::Answer;
using tarnwick::BoxKind;
using tarnwick::testing_support::AsUnprivilegedUser;
using tarnwick::testing_support::MainWindowFixture;
using tarnwick::testing_support::ReadAll;
using tarnwick::testing_support::WriteAll;

namespace {

// A stick prepared by hand, as such files are: LF line ends, indented commands, comments,
// settings the window has no control for, and a timeout its list cannot show.
const QByteArray kHandMade = "# my stick\n"
                             "timeout 30\n"
                             "default 1\n"
                             "color black/cyan yellow/cyan\n"
                             "\n"
                             "title My hand-made Windows 7 entry\n"
                             "  # Windows is on the second partition\n"
                             "  root (hd0,1)\n"
                             "  chainloader +1\n"
                             "\n"
                             "TITLE My PXE\n"
                             "pxe detect\n"
                             "\n";

// The same menu as the window's list, editor fields and writer see it.
const QStringList kHandMadeTitles = {QStringLiteral("My hand-made Windows 7 entry"),
                                     QStringLiteral("My PXE")};
// The command text starts after the title line and ends before the blank line that precedes the
// next title. Indentation and the comment line belong to it, and the file's LF ends appear here as
// CRLF.
const QString kHandMadeFirstCommand =
    QStringLiteral("  # Windows is on the second partition\r\n  root (hd0,1)\r\n  chainloader +1");

// The tests compare this list as a whole, so a stray file fails them as surely as a lost one.
// Hidden names are included to catch a leftover dot file, and QDir's default order is by name,
// which the expected lists follow.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// An existing menu.lst beside the loader: the question, what Yes and No lead to, files
// that cannot be taken, the copy kept before a write replaces a file, and starting over.
class WindowMenuLoadTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, and init and cleanup around each test and each
    // data row. A test can therefore change the window freely without preparing it for the next
    // one.
    void initTestCase();
    void init();
    void cleanup();

    void yesLoadsTheMenuAndShowsItsFirstEntry();
    void noStartsEmptyAndTheWriteKeepsTheOldFile();
    void nothingIsWrittenWhenTheOldFileCannotBeKept();
    void aFileThatCannotBeTakenWholeIsNotLoaded_data();
    void aFileThatCannotBeTakenWholeIsNotLoaded();
    void handMadeEntriesAndSettingsStayBeforeTheNewEntry();
    void aFileThisToolWroteIsWrittenAgainByteForByte();
    void aPickedTimeoutReplacesTheKeptOne();
    void aLoaderDroppedOnTheLoaderFieldStartsOver_data();
    void aLoaderDroppedOnTheLoaderFieldStartsOver();
    void theLoaderFieldTakesOnlyAGrldr();
    void ctrlNStartsAnEmptyMenu_data();
    void ctrlNStartsAnEmptyMenu();

private:
    // The name of the kept copy is the full file name with a suffix added, so menu.lst becomes
    // menu.lst.bak in the same folder.
    QString MenuLstBak() const { return MenuLst() + QStringLiteral(".bak"); }
    QString LoaderPath() const { return Path(QStringLiteral("grldr")); }
    // The one question a drop of the loader asked, answered as set.
    void VerifyAskedToLoad(int entries);
    void DropOnLoaderField(const QString& path);
};

void WindowMenuLoadTest::initTestCase() {
    tarnwick::SetUpFonts();
}

void WindowMenuLoadTest::init() {
    OpenWindow();
}

void WindowMenuLoadTest::cleanup() {
    CloseWindow();
}

// Expects the loader drop to be the only thing logged, so callers clear earlier boxes first. With
// entries 2 the text must contain "메뉴 2개를 찾았습니다" and the native path of menu.lst. The log is
// emptied at the end, so whatever a test counts afterwards came after this question.
void WindowMenuLoadTest::VerifyAskedToLoad(int entries) {
    QVERIFY2(boxes->boxes().size() == 1 && boxes->boxes().first().kind == BoxKind::Question,
             qPrintable(boxes->describe()));
    const tarnwick::MessageBoxRequest& question = boxes->boxes().first();
    QVERIFY2(question.enterAnswers == Answer::Yes, "Enter does not load the menu");
    QVERIFY2(question.text.contains(QStringLiteral("메뉴 %1개를 찾았습니다").arg(entries)) &&
                 question.text.contains(QDir::toNativeSeparators(MenuLst())),
             qPrintable(boxes->describe()));
    boxes->clear();
}

// Drops on the field itself, not on the window, because a grldr dropped there starts the menu
// over. Both the drag entering and the drop have to be accepted: a refused enter would already
// tell the user that the file is not wanted.
void WindowMenuLoadTest::DropOnLoaderField(const QString& path) {
    const auto result = Drop(FilesMime({path}), Qt::CopyAction | Qt::MoveAction,
                             Control<QLineEdit>("edtGrldrPath"));
    QVERIFY2(result.enterAccepted && result.dropAccepted, "the loader field refused a grldr");
}

// No answer is set here, so the load depends on the recorder answering Yes by default.
void WindowMenuLoadTest::yesLoadsTheMenuAndShowsItsFirstEntry() {
    WriteAll(MenuLst(), "timeout 5\r\ntitle One\r\nreboot\r\ntitle Two\r\nhalt\r\n");
    DropLoader();
    VerifyAskedToLoad(2);

    QCOMPARE(ListTitles(), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    // The position in the timeout list equals the seconds, so "timeout 5" selects index 5.
    QCOMPARE(TimeOut()->currentIndex(), 5);
    VerifySelectedAndShown(0);
    QCOMPARE(Command()->commandText(), QStringLiteral("reboot"));
    VerifyButtons(false, true, true, false);
    // What was loaded is what is on the disk: nothing to ask about on closing.
    window->close();
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
}

void WindowMenuLoadTest::noStartsEmptyAndTheWriteKeepsTheOldFile() {
    WriteAll(MenuLst(), kHandMade);
    // Must come before the drop, which asks and gets its answer at once.
    boxes->answerQuestionsWith(false);
    DropLoader();
    VerifyAskedToLoad(2);
    // No leaves out the old entries but still takes the loader, so the field is filled while the
    // list is empty.
    QCOMPARE(ListTitles(), QStringList());
    QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text(), LoaderPath());

    DropEntries({QStringLiteral("boot/ubuntu.iso")});
    Click("btnMake");
    // The old file was never loaded, so its content would be lost by the write. The user is told
    // where it went: the message ends with the path of the copy.
    QVERIFY2(boxes->boxes().size() == 1 && boxes->boxes().first().kind == BoxKind::Information &&
                 boxes->boxes().first().text.endsWith(QDir::toNativeSeparators(MenuLstBak())),
             qPrintable(boxes->describe()));
    QCOMPARE(ReadAll(MenuLstBak()), kHandMade);
    QCOMPARE(ReadAll(MenuLst()), tarnwick::ComposeMenuLst(window->table(), 0));

    // The file is now this run's own: the next write keeps no copy and says nothing.
    boxes->clear();
    DropEntries({QStringLiteral("boot/memtest.img")});
    Click("btnMake");
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    // The copy must still be the hand-made file. Had the second write kept a copy under the same
    // name, it would hold the menu from the first write instead.
    QCOMPARE(ReadAll(MenuLstBak()), kHandMade);
    QCOMPARE(Entries(folder->path()),
             (QStringList{QStringLiteral("boot"), QStringLiteral("grldr"),
                          QStringLiteral("menu.lst"), QStringLiteral("menu.lst.bak")}));
}

void WindowMenuLoadTest::nothingIsWrittenWhenTheOldFileCannotBeKept() {
    // Permission bits do not stop root, so the test needs an ordinary user for the copy to fail.
    if (!AsUnprivilegedUser::Possible()) {
        QSKIP("running as root, which may not act as another user here");
    }
    // QTemporaryDir makes its folder for the owner alone, and the other user has to get into it
    // before anything can be tested there.
    tarnwick::testing_support::OpenToEveryone(folder->path());
    WriteAll(MenuLst(), kHandMade);
    boxes->answerQuestionsWith(false);
    DropLoader();
    DropEntries({QStringLiteral("ubuntu.iso")});
    boxes->clear();
    // Readable, but no copy can be made beside it.
    QFile::setPermissions(MenuLst(), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    // Comes after the last file is made, since from here on no new name can be created in the
    // folder, menu.lst.bak included.
    tarnwick::testing_support::MakeReadOnly(folder->path());
    {
        // Lives only for the click. The block ends before the folder is opened again, so that the
        // permissions are changed back by the user who owns it.
        const AsUnprivilegedUser nobody;
        Click("btnMake");
    }
    tarnwick::testing_support::OpenToEveryone(folder->path());

    QVERIFY2(boxes->boxes().size() == 1 && boxes->boxes().first().kind == BoxKind::Error,
             qPrintable(boxes->describe()));
    const QStringList lines = boxes->boxes().first().text.split(QStringLiteral("\r\n"));
    // The second line names the file that was to be written and the third the copy that could not
    // be made, which shows that the write stopped at the copy.
    QVERIFY2(lines.size() == 3 && lines[1] == QDir::toNativeSeparators(MenuLst()) &&
                 lines[2].contains(QStringLiteral("menu.lst.bak")),
             qPrintable(boxes->describe()));
    QCOMPARE(ReadAll(MenuLst()), kHandMade);
    QCOMPARE(Entries(folder->path()),
             (QStringList{QStringLiteral("grldr"), QStringLiteral("menu.lst"),
                          QStringLiteral("ubuntu.iso")}));
}

void WindowMenuLoadTest::aFileThatCannotBeTakenWholeIsNotLoaded_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QByteArray hundred;
    // Builds titles "1" to "100", each with a command, so that the number of entries is the only
    // reason to refuse the file.
    for (int i = 1; i <= 100; ++i) {
        hundred += "title " + QByteArray::number(i) + "\r\nreboot\r\n";
    }
    // The empty bytes mark this row: the test makes a folder called menu.lst instead of a file.
    QTest::newRow("a folder") << QByteArray() << QStringLiteral("폴더입니다");
    QTest::newRow("unreadable") << QByteArray("title x\nreboot\n")
                                << QStringLiteral("파일을 읽을 수 없습니다");
    QTest::newRow("binary") << QByteArray("title x\nreboot\n\0\1\2", 17)
                            << QStringLiteral("3번째 줄에 제어 문자(0x00)");
    QTest::newRow("100 entries") << hundred << QStringLiteral("메뉴가 100개 있어");
    QTest::newRow("a title without a command")
        << QByteArray("title x\n\ntitle y\nreboot\n")
        << QStringLiteral("1번째 줄의 메뉴 \"x\"에 명령어가 없습니다");
}

// Each gets a box saying why, the window starts empty, and the file stays as it was.
void WindowMenuLoadTest::aFileThatCannotBeTakenWholeIsNotLoaded() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const bool folderInPlace = bytes.isEmpty();
    // The row is recognised by its name, so renaming it in the data function means changing it
    // here too.
    const bool unreadable = QByteArray(QTest::currentDataTag()) == "unreadable";
    if (unreadable && !AsUnprivilegedUser::Possible()) {
        QSKIP("running as root, which may not act as another user here");
    }
    if (folderInPlace) {
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("menu.lst")));
    } else {
        WriteAll(MenuLst(), bytes);
    }
    // Made while the test still acts as its own user, so that only the drop runs without the right
    // to read menu.lst.
    const QString loader = MakeFile(QStringLiteral("grldr"));
    {
        // Optional, so that the user changes for one row only. The change ends with the block,
        // before the file is read back below.
        std::optional<AsUnprivilegedUser> nobody;
        if (unreadable) {
            tarnwick::testing_support::OpenToEveryone(folder->path());
            // Takes the read permission from the owner as well, so the file is also unreadable
            // when the test already runs as an ordinary user.
            QFile::setPermissions(MenuLst(), QFileDevice::WriteOwner);
            nobody.emplace();
        }
        DropPaths({loader});
    }

    // A warning in place of the question: a file that cannot be taken whole is not offered for
    // loading.
    QVERIFY2(boxes->boxes().size() == 1 && boxes->boxes().first().kind == BoxKind::Warning &&
                 boxes->boxes().first().text.contains(reason),
             qPrintable(boxes->describe()));
    QCOMPARE(window->table().count(), 0);
    // The settings before the first title must not be kept either, or a later write would carry
    // part of the refused file.
    QCOMPARE(window->table().preamble(), QStringList());
    QCOMPARE(ListTitles(), QStringList());
    QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text(), loader);
    if (!folderInPlace) {
        // The owner needs the read permission back before the bytes can be compared.
        QFile::setPermissions(MenuLst(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(ReadAll(MenuLst()), bytes);
    }
}

// A stick with a hand-made menu: its entries and settings stay, and the new entry follows.
void WindowMenuLoadTest::handMadeEntriesAndSettingsStayBeforeTheNewEntry() {
    WriteAll(MenuLst(), kHandMade);
    DropLoader();
    VerifyAskedToLoad(2);
    QCOMPARE(ListTitles(), kHandMadeTitles);
    QCOMPARE(Command()->commandText(), kHandMadeFirstCommand);
    DropEntries({QStringLiteral("boot/ubuntu.iso")});
    Click("btnMake");
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));

    // In the file's order: the kept settings after the timeout line, then each entry.
    const QByteArray written = ReadAll(MenuLst());
    // Line ends become CRLF and "TITLE" becomes "title", while indentation, comments and the order
    // of the settings stay. "timeout 30" is kept among the settings because no timeout was picked
    // in the window.
    const QList<QByteArray> expected = {
        "\r\n# timeout \xBC\xB3\xC1\xA4\xBE\xC8\xC7\xD4\r\n# my stick\r\ntimeout 30\r\n"
        "default 1\r\ncolor black/cyan yellow/cyan\r\n",
        "\r\ntitle My hand-made Windows 7 entry\r\n  # Windows is on the second partition\r\n"
        "  root (hd0,1)\r\n  chainloader +1\r\n",
        "\r\ntitle My PXE\r\npxe detect\r\n",
        "\r\ntitle boot/ubuntu\r\nfind --set-root /boot/ubuntu.iso\r\n",
    };
    // Each search starts where the previous part ended, so the parts must come in this order
    // without overlapping. Other lines may stand between them.
    qsizetype at = 0;
    for (const QByteArray& part : expected) {
        const qsizetype found = written.indexOf(part, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("not in the file after byte %1: %2")
                                            .arg(at)
                                            .arg(QString::fromLatin1(part))));
        at = found + part.size();
    }
    QVERIFY2(!QFile::exists(MenuLstBak()), "a copy was kept of the file that was loaded");
}

void WindowMenuLoadTest::aFileThisToolWroteIsWrittenAgainByteForByte() {
    DropLoader();
    DropEntries({QStringLiteral("boot/ubuntu.iso"), QStringLiteral("floppy/dos.img"),
                 QStringLiteral("우분투.iso")});
    // Set up before the click, because the add dialog opens during it and has to be answered
    // there.
    AnswerDialog(3, "btnInput");
    Click("btnAdd");
    TimeOut()->setCurrentIndex(7);
    Click("btnMake");
    const QByteArray first = ReadAll(MenuLst());
    QVERIFY(!first.isEmpty());

    // Started over on the same stick, loaded, and written again unchanged.
    boxes->clear();
    window->activateWindow();
    // Active itself, not through the add dialog it owns, which was the last active window.
    QTRY_COMPARE(QApplication::activeWindow(), window.get());
    // The menu has just been written, so Ctrl+N must not ask about changes. A question here would
    // still be in the log and fail the check for a single one below.
    QTest::keyClick(List(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text(), QString());
    DropLoader();
    // Three dropped files and the entry from the add dialog make four.
    VerifyAskedToLoad(4);
    QCOMPARE(TimeOut()->currentIndex(), 7);
    Click("btnMake");
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    QCOMPARE(ReadAll(MenuLst()), first);
    QVERIFY2(!QFile::exists(MenuLstBak()), "a copy was kept of the tool's own file");
}

void WindowMenuLoadTest::aPickedTimeoutReplacesTheKeptOne() {
    WriteAll(MenuLst(), kHandMade);
    DropLoader();
    VerifyAskedToLoad(2);
    // The list has no 30, so it stands at index 0 while the file's own line is kept.
    QCOMPARE(TimeOut()->currentIndex(), 0);
    TimeOut()->setFocus();
    QTest::keyClick(TimeOut(), Qt::Key_Down);
    QCOMPARE(TimeOut()->currentIndex(), 1);
    Click("btnMake");
    const QByteArray written = ReadAll(MenuLst());
    // The picked value takes the timeout line, and the kept "timeout 30" disappears from between
    // "# my stick" and "default 1", which are now neighbours.
    QVERIFY2(written.contains("\r\ntimeout 1\r\n# my stick\r\ndefault 1\r\n"), written.constData());
    QVERIFY2(!written.contains("timeout 30"), written.constData());
}

// The one answer serves each question a row leads to. With nothing unwritten it goes to the
// question about loading, with unwritten changes first to the question about losing them.
void WindowMenuLoadTest::aLoaderDroppedOnTheLoaderFieldStartsOver_data() {
    QTest::addColumn<bool>("unwritten");
    QTest::addColumn<bool>("answer");
    QTest::newRow("nothing unwritten") << false << false;
    QTest::newRow("unwritten changes, No") << true << false;
    QTest::newRow("unwritten changes, Yes") << true << true;
}

void WindowMenuLoadTest::aLoaderDroppedOnTheLoaderFieldStartsOver() {
    QFETCH(bool, unwritten);
    QFETCH(bool, answer);
    DropLoader();
    DropEntries({QStringLiteral("a.iso")});
    if (!unwritten) {
        Click("btnMake");
    }
    // Upper case, so the field must recognise the loader's name whatever its case.
    const QString second = MakeFile(QStringLiteral("second stick/GRLDR"));
    WriteAll(Path(QStringLiteral("second stick/menu.lst")), "title There\r\nreboot\r\n");
    boxes->clear();
    boxes->answerQuestionsWith(answer);
    DropOnLoaderField(second);

    if (unwritten) {
        // Enter answers No here, unlike in the question about loading, because Yes would discard
        // entries that exist nowhere else.
        QVERIFY2(!boxes->boxes().isEmpty() && boxes->boxes().first().kind == BoxKind::Question &&
                     boxes->boxes().first().enterAnswers == Answer::No,
                 qPrintable(boxes->describe()));
    }
    if (unwritten && !answer) {
        // Exactly one box means that the second stick's menu.lst was not even asked about.
        QCOMPARE(boxes->boxes().size(), 1);
        QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text(), LoaderPath());
        QCOMPARE(ListTitles(), QStringList{QStringLiteral("a")});
        return;
    }
    // The new loader as a first drop chooses it, with the question about its menu.lst.
    const tarnwick::MessageBoxRequest& load = boxes->boxes().last();
    QVERIFY2(load.kind == BoxKind::Question && load.text.contains(QStringLiteral("메뉴 1개")),
             qPrintable(boxes->describe()));
    QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text(), second);
    // The folder is stored with its trailing separator.
    QCOMPARE(window->table().loaderDir(), Path(QStringLiteral("second stick")) + QDir::separator());
    QCOMPARE(ListTitles(), answer ? QStringList{QStringLiteral("There")} : QStringList());
    // Later drops are entries of the new stick.
    boxes->clear();
    DropEntries({QStringLiteral("second stick/b.iso")});
    // The title is relative to the new loader's folder. Measured from the first loader it would be
    // "second stick/b", just as boot/ubuntu.iso gives "boot/ubuntu".
    QCOMPARE(ListTitles().last(), QStringLiteral("b"));
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
}

void WindowMenuLoadTest::theLoaderFieldTakesOnlyAGrldr() {
    DropLoader();
    QWidget* field = Control<QLineEdit>("edtGrldrPath");
    const QString other = MakeFile(QStringLiteral("other/grldr.bak"));
    const QString loader = MakeFile(QStringLiteral("other/grldr"));
    // A name that only begins with grldr is refused, and so is a real loader when another file
    // comes with it.
    for (const QStringList& paths : {QStringList{other}, QStringList{loader, other}}) {
        const auto result = Drop(FilesMime(paths), Qt::CopyAction, field);
        QVERIFY2(!result.enterAccepted && !result.dropAccepted,
                 qPrintable(paths.join(QStringLiteral(", "))));
    }
    QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text(), LoaderPath());
    QVERIFY2(field->toolTip().contains(QStringLiteral("grldr")) &&
                 field->toolTip().contains(QStringLiteral("Ctrl+N")),
             qPrintable(field->toolTip()));
}

void WindowMenuLoadTest::ctrlNStartsAnEmptyMenu_data() {
    // Shares the rows of the loader field test, which fetches the same two columns, so a change
    // there reaches both tests.
    aLoaderDroppedOnTheLoaderFieldStartsOver_data();
}

void WindowMenuLoadTest::ctrlNStartsAnEmptyMenu() {
    QFETCH(bool, unwritten);
    QFETCH(bool, answer);
    DropLoader();
    DropEntries({QStringLiteral("a.iso")});
    // Moved away from 0 so that the reset is visible. It is set before the write, otherwise it
    // would count as an unwritten change in the first row.
    TimeOut()->setCurrentIndex(3);
    if (!unwritten) {
        Click("btnMake");
    }
    boxes->clear();
    boxes->answerQuestionsWith(answer);
    QTest::keyClick(Title(), Qt::Key_N, Qt::ControlModifier);

    // A written menu is given up without a question, an unwritten one after exactly one.
    QCOMPARE(boxes->boxes().size(), unwritten ? 1 : 0);
    if (unwritten && !answer) {
        QCOMPARE(ListTitles(), QStringList{QStringLiteral("a")});
        QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text(), LoaderPath());
        return;
    }
    QCOMPARE(ListTitles(), QStringList());
    QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text(), QString());
    QCOMPARE(TimeOut()->currentIndex(), 0);
    QVERIFY2(!window->table().loaderSet(), "the old loader stayed");
    VerifyButtons(false, false, false, false);
    // The next drop chooses a loader again, and what is already on the stick is asked about.
    boxes->clear();
    DropLoader();
    QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text(), LoaderPath());
    // With unwritten changes no menu.lst was ever made, so there is nothing to ask about. In the
    // other row the file written above is found.
    QCOMPARE(boxes->boxes().size(), unwritten ? 0 : 1);
}

QTEST_MAIN(WindowMenuLoadTest)
#include "window_menu_load_test.moc"
