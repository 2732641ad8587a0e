/*
 * Drives the main window and its add dialog with synthetic keys, clicks, clipboard pastes and
 * drops, then checks what reached the entry table, the message boxes, the keyboard focus and
 * menu.lst on disk. A typical test builds the entries A and B with TwoEntries(), edits B, sets the
 * reply for coming questions, and only then clicks, because boxes are answered while the click is
 * still running. The recorded boxes are shared state: they are cleared between phases so that a
 * count covers one action. Closing the window serves as a probe in several tests, since the close
 * question reveals whether work is still unwritten or unapplied.
 */
#include "tests/ui/main_window_fixture.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using tarnwick::Answer;
using tarnwick::BoxKind;
using tarnwick::CommandEdit;
using tarnwick::MessageBoxRequest;
using tarnwick::TitleLineEdit;
using tarnwick::testing_support::FindControl;
using tarnwick::testing_support::FocusName;
using tarnwick::testing_support::MainWindowFixture;
using tarnwick::testing_support::ReadAll;
using tarnwick::testing_support::Shown;

namespace {

// The expected texts are compared whole with the boxes, line breaks included, so rewording a
// message in the window fails these tests until the same words are put here.
const QString kControlInTitle = QStringLiteral(
    "메뉴 이름 (title)에 탭 같은 제어 문자가 있어 menu.lst에 쓸 수 없습니다. Grub4Dos는 "
    "그런 문자에서 메뉴 읽기를 멈춥니다.\r\n그 문자를 지우고 다시 시도하세요.");
const QString kControlInCommand = QStringLiteral(
    "메뉴 명령어의 %1번째 줄에 탭 같은 제어 문자가 있어 menu.lst에 쓸 수 없습니다. "
    "Grub4Dos는 그런 문자에서 메뉴 읽기를 멈춥니다.\r\n그 문자를 지우고 다시 시도하세요.");
// The title check ignores case and leading blanks, as the rows "  Title evil" and "TITLE y"
// demand.
const QString kTitleLine = QStringLiteral(
    "메뉴 명령어의 %1번째 줄이 title로 시작합니다. menu.lst를 다시 읽으면 그 줄에서 새 "
    "메뉴가 시작되어 이 메뉴가 둘로 나뉩니다.\r\n그 줄을 고치고 다시 시도하세요.");
// %1 takes the list number and the title stored in the table, such as "2. B", even when the field
// already reads "Bx".
const QString kPendingEdit =
    QStringLiteral("%1 메뉴에 적용하지 않은 변경 내용이 있습니다.\r\n"
                   "적용한 뒤 작성하시겠습니까? (아니요: 적용하지 않고 작성합니다.)");

// What the user pastes in place of a field's whole text, as Ctrl+A and Ctrl+V do.
void PasteInto(QWidget* field, const QString& text) {
    // Focus comes first so that the field is in the state a user's keys would find it in. Real key
    // events run the field's own paste handling, which calling a setter would bypass. The
    // clipboard is overwritten and not restored.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

QString Describe(const QList<MessageBoxRequest>& boxes) {
    QStringList texts;
    for (const MessageBoxRequest& box : boxes) {
        texts.append(Shown(box.text));
    }
    return texts.join(QStringLiteral("; "));
}

} // namespace

// What the user typed, pasted or chose is never lost, cut or garbled, and no key deletes
// by surprise.
class WindowUserWorkTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test finds the tests through the private slots. It runs initTestCase() once, and init()
    // and cleanup() around each data row, not just around each function. A slot ending in _data
    // fills the table for the slot of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void writeAsksAboutAPendingEdit_data();
    void writeAsksAboutAPendingEdit();
    void focusGoesToTheListAfterApplyAndDelete_data();
    void focusGoesToTheListAfterApplyAndDelete();
    void applyRefusesWhatTheMenuCannotHold_data();
    void applyRefusesWhatTheMenuCannotHold();
    void addRefusesWhatTheMenuCannotHold_data();
    void addRefusesWhatTheMenuCannotHold();
    void writeAsksBeforeReplacingCharacters_data();
    void writeAsksBeforeReplacingCharacters();
    void longTextsAreKeptWhole_data();
    void longTextsAreKeptWhole();
    void noDropWhileABoxIsOpen_data();
    void noDropWhileABoxIsOpen();
    void commandFieldsScrollSidewaysOnly_data();
    void commandFieldsScrollSidewaysOnly();

private:
    // The loader and the entries A and B, B selected.
    void TwoEntries();
    // A failed check in a helper by default returns from the helper only. The row is marked as
    // failed, but the calling test goes on with its next statement.
    void VerifyNoBox();
};

void WindowUserWorkTest::initTestCase() {
    tarnwick::SetUpFonts();
}

void WindowUserWorkTest::init() {
    OpenWindow();
}

void WindowUserWorkTest::cleanup() {
    CloseWindow();
}

void WindowUserWorkTest::TwoEntries() {
    DropLoader();
    DropEntries({QStringLiteral("A"), QStringLiteral("B")});
    // The tests address B as At(1) and "2. B", so they depend on the drop leaving the last new
    // entry selected.
    QCOMPARE(List()->currentRow(), 1);
    // Boxes raised during the setup must not count towards what the test itself provokes.
    boxes->clear();
}

void WindowUserWorkTest::VerifyNoBox() {
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
}

// An empty "written" means that no menu.lst may appear; otherwise it is the title the file must
// hold for the second entry. "closeAsks" tells whether work is still pending once the write is
// over.
void WindowUserWorkTest::writeAsksAboutAPendingEdit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("key");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("closeAsks");

    QTest::newRow("Yes applies, then writes") << "x" << false << true << true << "Bx" << false;
    QTest::newRow("Ctrl+S asks the same") << "x" << true << true << true << "Bx" << false;
    QTest::newRow("No writes without it, and the edit stays pending")
        << "x" << false << false << true << "B" << true;
    // The End key alone enables apply, yet the text is still "B". Writing must compare the texts
    // and not go by the button, or it would ask about nothing.
    QTest::newRow("a key that changed nothing is no edit")
        << "" << false << true << false << "B" << false;
    // The tab is a marker here: the test pastes "B\tx" for it, because the Tab key is Qt's usual
    // key for moving the focus.
    QTest::newRow("Yes with text the menu cannot hold writes nothing")
        << "\t" << false << true << true << "" << true;
}

void WindowUserWorkTest::writeAsksAboutAPendingEdit() {
    QFETCH(QString, typed);
    QFETCH(bool, key);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(QString, written);
    QFETCH(bool, closeAsks);
    TwoEntries();
    Title()->setFocus();
    // Puts the caret behind "B" so that typing appends. In the row with nothing to type, this is
    // the only key that can enable apply.
    QTest::keyClick(Title(), Qt::Key_End);
    if (typed == QStringLiteral("\t")) {
        PasteInto(Title(), QStringLiteral("B\tx"));
        QTest::keyClick(Title(), Qt::Key_End);
    } else {
        QTest::keyClicks(Title(), typed);
    }
    QVERIFY2(Button("btnAffect")->isEnabled(), "typing did not enable apply");
    boxes->answerQuestionsWith(answer);

    if (key) {
        QTest::keyClick(Title(), Qt::Key_S, Qt::ControlModifier);
    } else {
        Click("btnMake");
    }

    const QList<MessageBoxRequest> shown = boxes->boxes();
    // This returns on a mismatch, so in rows that expect a question the list has a first element
    // from here on.
    QCOMPARE(!shown.isEmpty() && shown.first().kind == BoxKind::Question, asked);
    if (asked) {
        QCOMPARE(shown.first().text, kPendingEdit.arg(QStringLiteral("2. B")));
    }
    // Yes first tries to apply, and applying refuses the tab. That makes two boxes, the question
    // and then the warning, and the write is given up with the focus on the field to correct.
    if (written.isEmpty()) {
        QVERIFY2(!QFile::exists(MenuLst()), "menu.lst was written");
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.last().text, kControlInTitle);
        QCOMPARE(FocusName(), QByteArray("edtTitle"));
    } else {
        const QByteArray menu = ReadAll(MenuLst());
        // The line ends on both sides force a match of the whole line: "title B" must not be found
        // inside "title Bx".
        QVERIFY2(menu.contains("\r\ntitle " + written.toLatin1() + "\r\n"), menu.constData());
        QCOMPARE(shown.size(), asked ? 1 : 0);
    }
    // The table changes only when Yes led to a successful apply: "Bx" for the two Yes rows with
    // "x", and "B" after No, without a question, or after a refusal.
    QCOMPARE(window->table().At(1).title,
             answer && asked && !written.isEmpty() ? written : QStringLiteral("B"));
    QCOMPARE(Button("btnAffect")->isEnabled(), written != QStringLiteral("Bx"));
    QCOMPARE(Title()->text(),
             typed == QStringLiteral("\t") ? QStringLiteral("B\tx") : QStringLiteral("B") + typed);

    // The earlier question is dropped from the record, so the count below is the close question
    // alone. After No the file exists, but "x" was never applied, so closing still asks.
    boxes->clear();
    boxes->answerQuestionsWith(false);
    window->close();
    QCOMPARE(boxes->boxes().size(), closeAsks ? 1 : 0);
}

void WindowUserWorkTest::focusGoesToTheListAfterApplyAndDelete_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("after");
    // The expected lists show the state after one click and one Space. A Space that reached a
    // delete button would leave one entry fewer.
    QTest::newRow("√, then Space") << "btnAffect" << QStringList{"A", "Bx", "C"};
    QTest::newRow("━, then Space") << "btnDelete" << QStringList{"A", "C"};
}

// A button that disables itself hands the focus on to the next one; Space there would
// have deleted the entry just edited, or a second one.
void WindowUserWorkTest::focusGoesToTheListAfterApplyAndDelete() {
    QFETCH(QString, button);
    QFETCH(QStringList, after);
    DropLoader();
    DropEntries({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // The middle entry has a neighbour on each side, so a second deletion would show whichever way
    // the selection moved.
    ClickRow(1);
    QTest::keyClick(Title(), Qt::Key_End);
    QTest::keyClicks(Title(), QStringLiteral("x"));

    const QByteArray name = button.toLatin1();
    Click(name.constData());
    QCOMPARE(FocusName(), QByteArray("lbxMenuList"));
    // The key goes to whatever widget really holds the focus, as a user's would, and not to the
    // list by name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    QCOMPARE(TableTitles(), after);
    VerifyNoBox();
}

// An empty "box" means the text is accepted. "focus" is the object name of the widget that must
// hold the focus after the click: the offending field, or the list on success.
void WindowUserWorkTest::applyRefusesWhatTheMenuCannotHold_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("focus");

    const QString cmd = QStringLiteral("find --set-root /B\r\nchainloader /B");
    // The literal is split because a hex escape swallows every hex digit that follows: "\x01C"
    // would be the single character 0x1C, not 0x01 and then C.
    QTest::newRow("pasted control bytes in the title")
        << QStringLiteral("A\tB\x01"
                          "C\x1A"
                          "D\x1B"
                          "E")
        << cmd << kControlInTitle << QByteArray("edtTitle");
    QTest::newRow("a tab in the commands") << "B" << QStringLiteral("find --set-root /B\r\nmap\t/B")
                                           << kControlInCommand.arg(2) << QByteArray("mmoCommand");
    QTest::newRow("an escape byte in the commands")
        << "B" << QStringLiteral("boot\x1B") << kControlInCommand.arg(1)
        << QByteArray("mmoCommand");
    QTest::newRow("a command line that is a title line")
        << "B" << QStringLiteral("boot\r\n  Title evil") << kTitleLine.arg(2)
        << QByteArray("mmoCommand");
    // Applying lets U+2028 through because the table can hold it. Whether the file can is asked
    // later, at the write, which writeAsksBeforeReplacingCharacters() covers.
    QTest::newRow("U+2028 and Hangul are taken")
        << QStringLiteral("우분투\u2028") << cmd << "" << QByteArray("lbxMenuList");
}

// The text stays where the user put it, apply stays enabled, and the box names the field.
void WindowUserWorkTest::applyRefusesWhatTheMenuCannotHold() {
    QFETCH(QString, title);
    QFETCH(QString, command);
    QFETCH(QString, box);
    QFETCH(QByteArray, focus);
    TwoEntries();
    PasteInto(Title(), title);
    PasteInto(Command(), command);
    // Checked before the click: a field that quietly stripped the tab on pasting would make apply
    // succeed, and the failure would then point at the wrong step.
    QCOMPARE(Title()->text(), title);
    QCOMPARE(Command()->commandText(), command);

    Click("btnAffect");

    QCOMPARE(FocusName(), focus);
    if (box.isEmpty()) {
        VerifyNoBox();
        QCOMPARE(window->table().At(1).title, title);
        QVERIFY2(!Button("btnAffect")->isEnabled(), "apply is still enabled");
        return;
    }
    QCOMPARE(boxes->boxes().size(), 1);
    QCOMPARE(boxes->boxes().first().kind, BoxKind::Warning);
    QCOMPARE(boxes->boxes().first().text, box);
    QCOMPARE(Title()->text(), title);
    QCOMPARE(Command()->commandText(), command);
    // A refusal must leave the stored entry alone. The command compared here is the one that
    // dropping B produced.
    QCOMPARE(window->table().At(1).title, QStringLiteral("B"));
    QCOMPARE(window->table().At(1).command, QStringLiteral("find --set-root /B\r\nchainloader /B"));
    QVERIFY2(Button("btnAffect")->isEnabled(), "apply was disabled");
}

void WindowUserWorkTest::addRefusesWhatTheMenuCannotHold_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("focus");

    QTest::newRow("pasted control bytes in the title")
        << QStringLiteral("A\tB\x01"
                          "C")
        << "reboot" << kControlInTitle << QByteArray("edtTitle");
    QTest::newRow("a tab in the commands") << "x" << QStringLiteral("boot\r\nmap\t/B")
                                           << kControlInCommand.arg(2) << QByteArray("mmoCmd");
    QTest::newRow("a command line that is a title line")
        << "x" << QStringLiteral("TITLE y") << kTitleLine.arg(1) << QByteArray("mmoCmd");
}

// 입력 keeps the dialog open with the text in it; 취소 then adds nothing.
void WindowUserWorkTest::addRefusesWhatTheMenuCannotHold() {
    QFETCH(QString, title);
    QFETCH(QString, command);
    QFETCH(QString, box);
    QFETCH(QByteArray, focus);
    TwoEntries();
    // Results are carried out of the lambda and compared after the dialog has closed. A failing
    // QCOMPARE inside would return from the lambda before Cancel was clicked and leave the dialog
    // open.
    bool stayedOpen = false;
    QString titleAfter;
    QString commandAfter;
    QByteArray focusAfter;
    // The script has to be registered before btnAdd is clicked, because it runs while that click
    // is still waiting for the dialog.
    AnswerDialogWith([&] {
        PasteInto(FindControl<TitleLineEdit>(dialog.get(), "edtTitle"), title);
        PasteInto(FindControl<CommandEdit>(dialog.get(), "mmoCmd"), command);
        QTest::mouseClick(FindControl<QPushButton>(dialog.get(), "btnInput"), Qt::LeftButton);
        // The state is read before Cancel, which closes the dialog and would hide whether btnInput
        // had done so.
        stayedOpen = dialog->isVisible();
        titleAfter = FindControl<TitleLineEdit>(dialog.get(), "edtTitle")->text();
        commandAfter = FindControl<CommandEdit>(dialog.get(), "mmoCmd")->commandText();
        // The dialog's own focus widget may be null; "(none)" turns that into a readable mismatch.
        focusAfter = dialog->focusWidget() ? dialog->focusWidget()->objectName().toUtf8()
                                           : QByteArray("(none)");
        QTest::mouseClick(FindControl<QPushButton>(dialog.get(), "btnCancel"), Qt::LeftButton);
    });
    Click("btnAdd");

    QVERIFY2(stayedOpen, "입력 closed the dialog");
    QCOMPARE(titleAfter, title);
    QCOMPARE(commandAfter, command);
    QCOMPARE(focusAfter, focus);
    QCOMPARE(boxes->boxes().size(), 1);
    QCOMPARE(boxes->boxes().first().kind, BoxKind::Warning);
    QCOMPARE(boxes->boxes().first().text, box);
    QCOMPARE(TableTitles(), (QStringList{"A", "B"}));
}

// "written" also decides the last check: a write that went through leaves nothing to ask about on
// closing.
void WindowUserWorkTest::writeAsksBeforeReplacingCharacters_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("written");

    QTest::newRow("a title with Ő, No") << "Őrs"
                                        << "boot" << false << false;
    QTest::newRow("a title with Ő, Yes") << "Őrs"
                                         << "boot" << true << true;
    // The odd character is in the commands, but the question still names the entry by its title,
    // "2. x".
    QTest::newRow("an emoji in the commands, No") << "x"
                                                  << "chainloader /😀" << false << false;
    QTest::newRow("U+2028 in the title, No")
        << QStringLiteral("a\u2028b") << "boot" << false << false;
    QTest::newRow("Hangul is in the code page: no question") << "한글"
                                                             << "boot" << true << true;
}

// No, which Enter gives, leaves the earlier menu.lst as it was and the changes unwritten.
void WindowUserWorkTest::writeAsksBeforeReplacingCharacters() {
    QFETCH(QString, title);
    QFETCH(QString, command);
    QFETCH(bool, answer);
    QFETCH(bool, written);
    TwoEntries();
    // The first write gives a file to compare with. Without it, No could not be shown to leave
    // existing content untouched.
    Click("btnMake");
    const QByteArray earlier = ReadAll(MenuLst());
    QVERIFY2(!earlier.isEmpty(), "the first write failed");
    PasteInto(Title(), title);
    PasteInto(Command(), command);
    // Applied before the write, or the question about a pending edit would come first and be taken
    // for the one under test.
    Click("btnAffect");
    boxes->clear();
    boxes->answerQuestionsWith(answer);

    Click("btnMake");

    const bool asked = title != QStringLiteral("한글");
    QCOMPARE(boxes->boxes().size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(boxes->boxes().first().kind, BoxKind::Question);
        // Enter must mean No, so that a reflex key press cannot replace characters for good.
        QVERIFY2(boxes->boxes().first().enterAnswers == Answer::No, "Enter would write");
        // The affected entry stands on a line of its own with its list number, for example "2.
        // Őrs".
        QVERIFY2(boxes->boxes().first().text.contains(QStringLiteral("\r\n2. ") + title +
                                                      QStringLiteral("\r\n")),
                 qPrintable(boxes->describe()));
    }
    // Compares two truth values: after No the bytes must equal the earlier file, and after a write
    // they must differ, since the title is no longer B.
    QCOMPARE(ReadAll(MenuLst()) == earlier, !written);
    boxes->clear();
    boxes->answerQuestionsWith(false);
    window->close();
    QCOMPARE(boxes->boxes().size(), written ? 0 : 1);
}

// The first length sits exactly on the limit and must pass as well; the second would lose 7,233
// characters if a field cut there.
void WindowUserWorkTest::longTextsAreKeptWhole_data() {
    QTest::addColumn<int>("length");
    QTest::newRow("Qt's limit") << 32767;
    QTest::newRow("past it") << 40000;
}

// Qt's one-line edits cut at 32,767 characters without a word; nothing here may.
void WindowUserWorkTest::longTextsAreKeptWhole() {
    QFETCH(int, length);
    const QString title(length, u't');
    TwoEntries();
    PasteInto(Title(), title);
    // The length is checked at each stage, field, table and file, so a failure shows where the
    // text was cut.
    QCOMPARE(Title()->text().size(), length);
    Click("btnAffect");
    QCOMPARE(window->table().At(1).title.size(), length);
    Click("btnMake");
    VerifyNoBox();
    QVERIFY2(ReadAll(MenuLst()).contains("\r\ntitle " + title.toLatin1() + "\r\n"),
             "the title was cut in menu.lst");

    QString added;
    AnswerDialogWith([&] {
        auto* field = FindControl<TitleLineEdit>(dialog.get(), "edtTitle");
        PasteInto(field, title);
        QTest::mouseClick(FindControl<QPushButton>(dialog.get(), "btnInput"), Qt::LeftButton);
    });
    // The new entry follows A and B, hence index 2. Only the title is pasted; the dialog's command
    // field is left as it opened.
    Click("btnAdd");
    QCOMPARE(window->table().At(2).title.size(), length);

#ifndef Q_OS_WIN
    // Past Windows' own limit of 32,767 characters for a path: no loader can be there.
    window->FormCreate();
    const QString loader = Path(QString(length, u'g'));
    DropPaths({loader});
    QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text(), loader);
#endif
}

void WindowUserWorkTest::noDropWhileABoxIsOpen_data() {
    QTest::addColumn<QString>("opening");
    QTest::newRow("the help box") << "help";
    QTest::newRow("a drop's warning") << "warning";
    QTest::newRow("the question before a write") << "write";
    QTest::newRow("the close question") << "close";
}

// A drop during a box would open its own boxes over it; the drag is shown as refused.
void WindowUserWorkTest::noDropWhileABoxIsOpen() {
    QFETCH(QString, opening);
    TwoEntries();
    // Leaves an edit pending, which gives both the write and the close something to ask about.
    QTest::keyClicks(Title(), QStringLiteral("x"));
    int shown = 0;
    QList<tarnwick::testing_support::DropResult> duringBoxes;
    // Runs while a box is open. Only the first box triggers the drop, but later ones are still
    // counted, so a box opened by the drop itself would raise "shown" to 2 without starting
    // another drop.
    boxes->whileShown([&](const MessageBoxRequest&) {
        if (++shown == 1) {
            duringBoxes.append(Drop(FilesMime({MakeFile(QStringLiteral("during.iso"))})));
        }
    });
    boxes->answerQuestionsWith(false);

    if (opening == QStringLiteral("help")) {
        Click("btnHelp1");
    } else if (opening == QStringLiteral("warning")) {
        // Outside the loader folder, which lies in the temporary folder, on every system.
        DropPaths({QDir::toNativeSeparators(QDir::tempPath() + QStringLiteral("/outside.iso"))});
    } else if (opening == QStringLiteral("write")) {
        Click("btnMake");
    } else {
        window->close();
    }

    QCOMPARE(duringBoxes.size(), 1);
    // Both stages must refuse: accepting the drag on entry would show the user a drop cursor even
    // if the drop were then ignored.
    QVERIFY2(!duringBoxes.first().enterAccepted && !duringBoxes.first().dropAccepted,
             "the drop was taken while a box was open");
    QCOMPARE(TableTitles(), (QStringList{"A", "B"}));
    QCOMPARE(shown, 1);
    // The callback holds references to this function's locals, while the recorder belongs to the
    // fixture and outlives them.
    boxes->whileShown(nullptr);
    // With the box gone, drops work again, so the refusal is tied to the open box and is not
    // permanent. The entry's title is the file name without its suffix.
    DropEntries({QStringLiteral("after.iso")});
    QCOMPARE(TableTitles(), (QStringList{"A", "B", "after"}));
}

void WindowUserWorkTest::commandFieldsScrollSidewaysOnly_data() {
    QTest::addColumn<bool>("inDialog");
    QTest::newRow("mmoCommand") << false;
    QTest::newRow("the dialog's mmoCmd") << true;
}

// Long lines scroll sideways under a bar that is always there; many lines scroll with the
// keys and the wheel, with no bar of their own.
void WindowUserWorkTest::commandFieldsScrollSidewaysOnly() {
    QFETCH(bool, inDialog);
    if (inDialog) {
        // Shown without blocking, so the test can go on. Scroll bar visibility and ranges mean
        // something only once the dialog is on screen and laid out.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    CommandEdit* field = inDialog ? FindControl<CommandEdit>(dialog.get(), "mmoCmd") : Command();
    QStringList lines;
    // Sixty long lines overflow the field in both directions, so each scroll bar has a reason to
    // show.
    for (int i = 0; i < 60; ++i) {
        lines.append(
            QStringLiteral("map --mem /boot/images/very/long/path/number/%1.img (fd0)").arg(i));
    }
    field->setCommandText(lines.join(QStringLiteral("\r\n")));
    // The scroll range may be settled only after events are processed, so this polls instead of
    // checking once.
    QTRY_VERIFY2(field->verticalScrollBar()->maximum() > 0,
                 "the text is not taller than the field");

    QVERIFY2(!field->verticalScrollBar()->isVisible(), "a vertical scroll bar shows");
    QVERIFY2(field->horizontalScrollBar()->isVisible(), "no horizontal scroll bar");
    // The policies are checked besides the visibility: a bar shown on demand would look right with
    // this text but vanish with short lines. Always off hides the vertical bar, yet its range and
    // value still work, which the steps below rely on.
    QCOMPARE(field->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(field->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    const int start = field->verticalScrollBar()->value();
    // The event goes to the viewport, where a scroll area receives its wheel input. An angle of
    // -120 is one notch of an ordinary wheel towards the user, which scrolls down.
    const QPointF at = field->viewport()->rect().center();
    QWheelEvent wheel(at, field->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(field->viewport(), &wheel);
    const int wheeled = field->verticalScrollBar()->value();
    QVERIFY2(wheeled > start, "the wheel did not scroll");
    field->setFocus();
    // Must pass the wheel's position, so a single notch may not already reach the end; the sixty
    // lines leave room for both steps.
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    QVERIFY2(field->verticalScrollBar()->value() > wheeled, "Ctrl+End did not scroll");
    // The cursor rectangle is in viewport coordinates, so the two compare directly, and it has to
    // lie inside completely.
    QVERIFY2(field->viewport()->rect().contains(field->cursorRect()),
             "the last line is not in sight");
    // The dialog was opened here by hand, so it is closed here before cleanup() runs.
    if (inDialog) {
        dialog->reject();
    }
}

// Creates the QApplication before any slot runs, which widgets, fonts and the clipboard need. The
// moc output is included below because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(WindowUserWorkTest)
#include "window_user_work_test.moc"
