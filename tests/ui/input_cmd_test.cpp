/*
 * Drives the dialog that adds a boot menu entry the way a user would, with real key, mouse,
 * clipboard and drop events, and checks what the dialog then shows and returns. Each test and each
 * data row works on a dialog of its own, built in init() and destroyed in cleanup(), with a signal
 * spy recording how it closed. A test normally calls Open(), picks a preset or types, and reads
 * the title and command back through the same accessors a caller of the dialog uses. The table of
 * presets supplies the expected texts, so item numbers in the list and positions in that table
 * must agree.
 */
#include "document/command_presets.h"
#include "tests/ui/controls.h"
#include "ui/InputCmd.h"
#include "ui/command_edit.h"
#include "ui/fonts.h"
#include "ui/title_line_edit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <memory>

using tarnwick::CommandEdit;
using tarnwick::CommandPresets;
using tarnwick::TfrmInputCmd;
using tarnwick::TitleLineEdit;
using tarnwick::testing_support::FindControl;
using tarnwick::testing_support::FocusName;
using tarnwick::testing_support::FontMismatch;
using tarnwick::testing_support::Shown;
using tarnwick::testing_support::ShownText;

// Qt Test finds the tests through the private slots: a slot whose name ends in _data fills the
// table for the slot of the same name without the suffix. Helpers such as Open() stand outside the
// slots section, or they would be run as tests themselves.
class InputCmdTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each test function and each data row, not once per function, so rows cannot pass
    // state to one another.
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void dialogFrame();
    void koreanTextsHaveGlyphs();

    void firstOpeningFocusesTitleAndTabsInOrder();
    void everyOpeningStartsBlank();
    void returningToTheOpenDialogKeepsWhatWasTyped();
    void laterOpeningsStayWhereTheDialogWasLeft();
    void firstOpeningIsCentredOnItsOwner_data();
    void firstOpeningIsCentredOnItsOwner();

    void pickingAPresetFillsBothFields_data();
    void pickingAPresetFillsBothFields();
    void arrowKeysOnTheClosedListApplyEachPreset();
    void editedPresetIsReturnedAsEdited();
    void selectingByCodeAppliesNothing();

    void keysThatCloseNothing_data();
    void keysThatCloseNothing();
    void closingWays_data();
    void closingWays();
    void everyOpeningStartsInTheTitle_data();
    void everyOpeningStartsInTheTitle();

    void pastedTitleKeepsItsFirstLine_data();
    void pastedTitleKeepsItsFirstLine();
    void droppedTitleKeepsItsFirstLine();
    void typedCommandComesBackWithCrLf_data();
    void typedCommandComesBackWithCrLf();
    void commandTextRoundTrips_data();
    void commandTextRoundTrips();
    void longCommandLinesWrapOnScreenOnly();

private:
    // Looks the control up in the current dialog at each call. A pointer kept from one test would
    // dangle in the next, because init() replaces the dialog.
    template <class T>
    T* Control(const char* name) const {
        return FindControl<T>(dialog.get(), name);
    }
    QComboBox* Presets() const { return Control<QComboBox>("cboSelectCmd"); }
    TitleLineEdit* Title() const { return Control<TitleLineEdit>("edtTitle"); }
    CommandEdit* Command() const { return Control<CommandEdit>("mmoCmd"); }
    QPushButton* Input() const { return Control<QPushButton>("btnInput"); }
    QPushButton* Cancel() const { return Control<QPushButton>("btnCancel"); }

    bool Open();
    void TypeSomething();
    void PickWithMouse(int index);
    void PickWithPopupKeys(int index);
    void VerifyFields(const QString& title, const QString& command);

    // The spy is declared after the dialog it watches, so it is also destroyed first if the test
    // object goes away without cleanup().
    std::unique_ptr<TfrmInputCmd> dialog;
    std::unique_ptr<QSignalSpy> finished;
};

void InputCmdTest::initTestCase() {
    // Done once, before init() builds the first dialog, so that the dialogs are created with the
    // fonts already set up.
    tarnwick::SetUpFonts();
}

void InputCmdTest::init() {
    // A new dialog has never been opened, so the first Open() of a test is always a first opening.
    // The tests of centring and of first focus depend on that.
    dialog = std::make_unique<TfrmInputCmd>();
    finished = std::make_unique<QSignalSpy>(dialog.get(), &QDialog::finished);
}

void InputCmdTest::cleanup() {
    // The spy goes before the dialog whose signal it is connected to.
    finished.reset();
    dialog.reset();
}

// Opens the dialog as the main window does, but without a nested event loop.
bool InputCmdTest::Open() {
    // Forgets earlier closings, so a count of 1 afterwards means this opening was closed exactly
    // once, even in a test that opens the dialog several times.
    finished->clear();
    // open() returns at once, which lets the test go on sending events; exec() would block here
    // until the dialog closed.
    dialog->open();
    // False means the window did not become active in time. Callers wrap the call in QVERIFY,
    // since focus checks mean nothing in an inactive window.
    return QTest::qWaitForWindowActive(dialog.get());
}

// Keys are sent straight to each field, whichever control has the focus, and are inserted at that
// field's cursor. Text already there stays, so after a preset this adds to the preset's text.
void InputCmdTest::TypeSomething() {
    QTest::keyClicks(Title(), QStringLiteral("typed title"));
    QTest::keyClicks(Command(), QStringLiteral("typed command"));
}

// As a user does: the pointer goes to the list and clicks it, goes down to the item, and
// clicks once the item under it is highlighted. The open list takes a release for a pick
// only once the pointer has moved off the click that opened it, and the window system
// reports the pointer's moves in its own time (on Windows, not within the move's own call).
void InputCmdTest::PickWithMouse(int index) {
    // A failed check in this helper returns from the helper alone. A caller that must not continue
    // after a failure has to ask QTest::currentTestFailed().
    QComboBox* presets = Presets();
    QTest::mouseMove(presets);
    QTest::mouseClick(presets, Qt::LeftButton);
    QTRY_VERIFY2(presets->view()->isVisible(), "a click on the list opens it");
    QAbstractItemView* view = presets->view();
    const QPoint item = view->visualRect(presets->model()->index(index, 0)).center();
    QTest::mouseMove(view->viewport(), item);
    // Waits until the view itself reports the item as current. Clicking before the move has been
    // handled could leave the list open or pick nothing.
    QTRY_VERIFY2(view->currentIndex().row() == index, "the item under the pointer is highlighted");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item);
    QTRY_VERIFY2(!view->isVisible(), "a click on an item closes the list");
}

// The keyboard's counterpart of PickWithMouse: opens the list, walks to the item and confirms it.
// The same rule holds for a failed check, which ends only this helper.
void InputCmdTest::PickWithPopupKeys(int index) {
    QComboBox* presets = Presets();
    presets->setFocus();
    QTest::keyClick(presets, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY2(presets->view()->isVisible(), "Alt+Down opens the list");
    // From item 0 to item 5 this is five times Down, and from item 5 back to item 0 five times Up.
    // If the item is already current the distance is 0, no arrow key is sent, and the direction
    // does not matter.
    const Qt::Key toward = index > presets->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
    // The distance is worked out once, before the first key, so the loop does not depend on
    // whether the closed list's index follows the highlight.
    for (int steps = std::abs(index - presets->currentIndex()); steps > 0; --steps) {
        QTest::keyClick(presets->view(), toward);
    }
    // The keys go to the view, since the open list handles them and not the combo box.
    QTest::keyClick(presets->view(), Qt::Key_Return);
    QTRY_VERIFY2(!presets->view()->isVisible(), "Enter closes the list");
}

// Compares what the dialog hands to its caller, not the widgets' own texts, so the conversion of
// line breaks to CR LF is checked as well. Both values appear in the message when they differ.
void InputCmdTest::VerifyFields(const QString& title, const QString& command) {
    QVERIFY2(dialog->enteredTitle() == title,
             qPrintable(QStringLiteral("title %1, expected %2")
                            .arg(Shown(dialog->enteredTitle()), Shown(title))));
    QVERIFY2(dialog->enteredCommand() == command,
             qPrintable(QStringLiteral("command %1, expected %2")
                            .arg(Shown(dialog->enteredCommand()), Shown(command))));
}

// Positions are relative to the dialog. The right edges line up at 370: 8 + 362 for the title, 9 +
// 361 for the command and 295 + 75 for btnCancel. Moving one control means checking the others
// against that edge.
void InputCmdTest::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    const QString gulim = QStringLiteral("굴림");
    const QString tahoma = QStringLiteral("Tahoma");
    QTest::newRow("Label1") << "Label1" << QRect(8, 17, 130, 13) << "※ Grub4Dos 명령어 :"
                            << "" << gulim << 13 << false;
    // The expected text is the list's first item, which is the one selected when the dialog opens.
    QTest::newRow("cboSelectCmd") << "cboSelectCmd" << QRect(144, 13, 193, 21) << "직접 입력"
                                  << "" << gulim << 13 << false;
    QTest::newRow("edtTitle") << "edtTitle" << QRect(8, 47, 362, 21) << ""
                              << "메뉴 이름 (Title)" << gulim << 13 << true;
    QTest::newRow("mmoCmd") << "mmoCmd" << QRect(9, 74, 361, 143) << ""
                            << "메뉴 명령어" << gulim << 13 << true;
    QTest::newRow("btnInput") << "btnInput" << QRect(214, 223, 75, 25) << "입력"
                              << "" << tahoma << 11 << false;
    QTest::newRow("btnCancel") << "btnCancel" << QRect(295, 223, 75, 25) << "취소"
                               << "" << tahoma << 11 << false;
}

void InputCmdTest::layout() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    QVERIFY(Open());
    const QWidget* control = dialog->findChild<QWidget*>(name);
    QVERIFY2(control, "no control of that name");
    // findChild also searches nested widgets, and geometry() is relative to the parent. Only for a
    // direct child of the dialog can the expected rectangle be read as a position in the dialog.
    QCOMPARE(control->parentWidget(), dialog.get());
    QCOMPARE(control->geometry(), geometry);

    QCOMPARE(ShownText(control), text);
    QCOMPARE(control->toolTip(), toolTip);

    const QString fontMismatch = FontMismatch(control, family, pixelSize, bold);
    QVERIFY2(fontMismatch.isEmpty(), qPrintable(fontMismatch));
}

void InputCmdTest::dialogFrame() {
    QVERIFY(Open());
    QCOMPARE(dialog->objectName(), QStringLiteral("frmInputCmd"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Grub4Dos 명령어 추가"));
    QCOMPARE(dialog->size(), QSize(378, 264));
    // Minimum and maximum equal to the size are what keep the user from resizing the dialog; the
    // size itself would not show that. None of the three includes the window frame.
    QCOMPARE(dialog->minimumSize(), QSize(378, 264));
    QCOMPARE(dialog->maximumSize(), QSize(378, 264));
    const QString fontMismatch = FontMismatch(dialog.get(), QStringLiteral("Tahoma"), 11, false);
    QVERIFY2(fontMismatch.isEmpty(), qPrintable(fontMismatch));

    QComboBox* presets = Presets();
    QVERIFY2(!presets->isEditable(), "the preset list takes no typed text");
    QCOMPARE(presets->maxVisibleItems(), 10);
    QStringList listTexts;
    // Compares the whole list in order, not just its length. Other tests pick item n and expect
    // the texts of CommandPresets[n], which holds only while both run in the same order.
    for (const auto& preset : CommandPresets) {
        listTexts << preset.listText;
    }
    QStringList items;
    for (int i = 0; i < presets->count(); ++i) {
        items << presets->itemText(i);
    }
    QCOMPARE(items, listTexts);

    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
    // would then press one of them. Both flags must be off for keysThatCloseNothing to hold.
    for (const QPushButton* button : {Input(), Cancel()}) {
        QVERIFY2(!button->autoDefault() && !button->isDefault(),
                 qPrintable(button->objectName() + QStringLiteral(" acts as a default button")));
    }
}

// "굴림" must land on a font that has Hangul itself (not a Latin font with glyphs borrowed
// at random), and every Korean text of the dialog must have glyphs, none shown as boxes.
void InputCmdTest::koreanTextsHaveGlyphs() {
    // QFontInfo describes the font that was really matched, while QFont would only repeat the
    // family that was asked for.
    const QFontInfo gulim(tarnwick::GulimFont(13));
    QVERIFY2(
        QFontDatabase::writingSystems(gulim.family()).contains(QFontDatabase::Korean),
        qPrintable(QStringLiteral("굴림 resolves to %1, which has no Hangul").arg(gulim.family())));
    QCOMPARE(gulim.pixelSize(), 13);

    // Each text is paired with the widget it belongs to, because the glyphs are looked up in that
    // widget's own font and the fonts differ between the fields and the buttons.
    QList<QPair<const QWidget*, QString>> texts = {
        {dialog.get(), dialog->windowTitle()},
        {Control<QLabel>("Label1"), Control<QLabel>("Label1")->text()},
        {Title(), Title()->toolTip()},
        {Command(), Command()->toolTip()},
        {Input(), Input()->text()},
        {Cancel(), Cancel()->text()}};
    for (const auto& preset : CommandPresets) {
        texts.append({Presets(), preset.listText});
    }
    for (const auto& [widget, text] : texts) {
        const QFontMetrics metrics(widget->font());
        // UCS-4 gives one value per character. In UTF-16 a character outside the basic plane would
        // be two surrogates, neither of which has a glyph.
        for (const char32_t character : text.toUcs4()) {
            QVERIFY2(
                metrics.inFontUcs4(character),
                qPrintable(QStringLiteral("%1 in %2: no glyph for %3")
                               .arg(widget->objectName(), text, QString::fromUcs4(&character, 1))));
        }
    }
}

void InputCmdTest::firstOpeningFocusesTitleAndTabsInOrder() {
    QVERIFY(Open());
    // The focus may arrive slightly after the window becomes active, so it is waited for.
    QTRY_COMPARE(FocusName(), QByteArray("edtTitle"));
    // Five presses for five controls, ending where they began, show that the order is a closed
    // ring. That btnInput follows mmoCmd also shows that Tab leaves the command field and is not
    // typed into it.
    const QByteArrayList expected = {"mmoCmd", "btnInput", "btnCancel", "cboSelectCmd", "edtTitle"};
    QByteArrayList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << FocusName();
    }
    QCOMPARE(visited, expected);
}

// Closes the dialog once by confirming and once by cancelling, each time with a preset picked and
// text typed on top, since neither way of closing may leave anything for the next opening.
void InputCmdTest::everyOpeningStartsBlank() {
    QVERIFY(Open());
    PickWithMouse(3);
    TypeSomething();
    QTest::mouseClick(Input(), Qt::LeftButton);
    QCOMPARE(finished->count(), 1);

    QVERIFY(Open());
    QCOMPARE(Presets()->currentIndex(), 0);
    VerifyFields(QString(), QString());

    PickWithPopupKeys(5);
    TypeSomething();
    QTest::mouseClick(Cancel(), Qt::LeftButton);

    QVERIFY(Open());
    QCOMPARE(Presets()->currentIndex(), 0);
    VerifyFields(QString(), QString());
}

// Activation comes back on every focus return; only an opening starts blank.
void InputCmdTest::returningToTheOpenDialogKeepsWhatWasTyped() {
    QVERIFY(Open());
    PickWithMouse(2);
    // The title is expected to keep its cursor at the end after the preset fills it, so " SE"
    // lands behind the preset's title.
    Title()->setFocus();
    QTest::keyClicks(Title(), QStringLiteral(" SE"));

    // This dialog has no owner, so being window-modal it blocks no other window, and a second
    // top-level window can take the activation from it.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));

    // Had the return counted as an opening, the list would be back at item 0 and both fields
    // empty.
    QCOMPARE(Presets()->currentIndex(), 2);
    VerifyFields(QStringLiteral("Windows 98 SE"), CommandPresets[2].command);
}

void InputCmdTest::laterOpeningsStayWhereTheDialogWasLeft() {
    QVERIFY(Open());
    const QRect desktop = dialog->screen()->availableGeometry();
    // Without an owner the dialog is centred on the desktop. Frame centres are compared, and the 2
    // pixels allowed cover one pixel of rounding on each axis.
    const QPoint offCentre = dialog->frameGeometry().center() - desktop.center();
    QVERIFY2(offCentre.manhattanLength() <= 2, "the first opening is centred on the desktop");

    // As the user drags it: the window system moves it, not the program.
    const QPoint dragged = desktop.topLeft() + QPoint(40, 30);
    dialog->windowHandle()->setFramePosition(dragged);
    // The window system carries out the move in its own time. The position set was that of the
    // frame, so the frame is compared and not the client area inside it.
    QTRY_COMPARE(dialog->frameGeometry().topLeft(), dragged);
    QTest::mouseClick(Cancel(), Qt::LeftButton);

    QVERIFY(Open());
    QCOMPARE(dialog->frameGeometry().topLeft(), dragged);
}

void InputCmdTest::firstOpeningIsCentredOnItsOwner_data() {
    QTest::addColumn<bool>("ownerInTheCorner");
    QTest::newRow("owner off the desktop's centre") << false;
    QTest::newRow("owner in the desktop's corner, too small to centre on") << true;
}

// As the main window owns it. Centred on an owner in the corner, the dialog would reach
// off the screen, its title bar out of the user's reach.
void InputCmdTest::firstOpeningIsCentredOnItsOwner() {
    QFETCH(bool, ownerInTheCorner);
    QWidget owner;
    // The dialog's client area is 378 by 264. Centred on a 200 by 150 owner in the corner it would
    // start about 100 - 189 = -89 across and 75 - 132 = -57 down, off the desktop on both sides.
    owner.resize(ownerInTheCorner ? QSize(200, 150) : QSize(420, 300));
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QRect desktop = owner.screen()->availableGeometry();
    // 210, 150 is half of the 420 by 300 owner, so its centre comes to lie 40, 30 from the
    // desktop's. With a desktop centre of 959, 539 the owner goes to 789, 419. The shift is far
    // above the 2 pixels allowed below, so a dialog centred on the desktop fails.
    const QPoint ownerAt =
        ownerInTheCorner ? desktop.topLeft() : desktop.center() + QPoint(40, 30) - QPoint(210, 150);
    owner.windowHandle()->setFramePosition(ownerAt);
    QTRY_COMPARE(owner.frameGeometry().topLeft(), ownerAt);

    // Separate from the fixture's dialog, which has no owner. It must be declared after the owner:
    // as a child on the stack it has to be destroyed first, or the owner would delete it too.
    TfrmInputCmd owned(&owner);
    owned.open();
    QVERIFY(QTest::qWaitForWindowActive(&owned));
    const QRect frame = owned.frameGeometry();
    if (ownerInTheCorner) {
        // Pushed back onto the desktop, the frame starts exactly in the corner, title bar
        // included.
        QCOMPARE(frame.topLeft(), desktop.topLeft());
        return;
    }
    const QPoint offCentre = frame.center() - owner.frameGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("the dialog opened %1, %2 off its owner's centre")
                            .arg(offCentre.x())
                            .arg(offCentre.y())));
}

// Both ways of picking are tried, with items above and below one another, so the result cannot
// depend on how the list was operated.
void InputCmdTest::pickingAPresetFillsBothFields_data() {
    QTest::addColumn<bool>("withMouse");
    QTest::addColumn<int>("index");
    QTest::newRow("재부팅 with the mouse") << true << 6;
    QTest::newRow("recovery console with the mouse") << true << 4;
    QTest::newRow("hard disk from the open list's keys") << false << 1;
    QTest::newRow("Windows Vista from the open list's keys") << false << 5;
}

void InputCmdTest::pickingAPresetFillsBothFields() {
    QFETCH(bool, withMouse);
    QFETCH(int, index);
    QVERIFY(Open());
    // Both fields hold text beforehand, so the pick has to replace it and not merely fill empty
    // fields.
    TypeSomething();

    withMouse ? PickWithMouse(index) : PickWithPopupKeys(index);
    // The checks inside the helpers return only from the helper, so without this the comparisons
    // below would run on a list left in an unknown state.
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(Presets()->currentIndex(), index);
    VerifyFields(CommandPresets[index].title, CommandPresets[index].command);
    // Each CR LF must become a real line in the field: a command with three breaks shows as four
    // blocks.
    QCOMPARE(Command()->blockCount(),
             CommandPresets[index].command.count(QStringLiteral("\r\n")) + 1);

    // "직접 입력" after a preset empties both fields.
    withMouse ? PickWithMouse(0) : PickWithPopupKeys(0);
    QCOMPARE(Presets()->currentIndex(), 0);
    VerifyFields(QString(), QString());
}

void InputCmdTest::arrowKeysOnTheClosedListApplyEachPreset() {
    QVERIFY(Open());
    QComboBox* presets = Presets();
    presets->setFocus();
    // Starts at 1 because item 0 is already selected on opening. Each step is checked in turn, so
    // every preset's texts must fully replace those of the one before.
    for (int index = 1; index < static_cast<int>(CommandPresets.size()); ++index) {
        QTest::keyClick(presets, Qt::Key_Down);
        QVERIFY2(!presets->view()->isVisible(), "the list stays closed");
        QCOMPARE(presets->currentIndex(), index);
        VerifyFields(CommandPresets[index].title, CommandPresets[index].command);
    }
    // Home jumps from the last item to item 0, which empties both fields just as picking it from
    // the open list does.
    QTest::keyClick(presets, Qt::Key_Home);
    QCOMPARE(presets->currentIndex(), 0);
    VerifyFields(QString(), QString());
}

void InputCmdTest::editedPresetIsReturnedAsEdited() {
    QVERIFY(Open());
    PickWithMouse(6);
    VerifyFields(QStringLiteral("Reboot"), QStringLiteral("reboot"));

    Title()->setFocus();
    // With everything selected, the first key typed replaces the preset's title.
    Title()->selectAll();
    QTest::keyClicks(Title(), QStringLiteral("Restart now"));
    QTest::mouseClick(Input(), Qt::LeftButton);

    QCOMPARE(finished->count(), 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // Changing the title leaves the command as the preset filled it. Both are read after the
    // dialog has closed, when its caller reads them too.
    VerifyFields(QStringLiteral("Restart now"), QStringLiteral("reboot"));
}

// Only a pick by the user may fill the fields. The return to 0 matters as much as the step to 6,
// since picking item 0 by hand would empty them.
void InputCmdTest::selectingByCodeAppliesNothing() {
    QVERIFY(Open());
    TypeSomething();
    Presets()->setCurrentIndex(6);
    Presets()->setCurrentIndex(0);
    VerifyFields(QStringLiteral("typed title"), QStringLiteral("typed command"));
}

// Escape is tried in each of the five controls. Enter in mmoCmd has no row, because there it
// breaks a line, which typedCommandComesBackWithCrLf covers. Keys and modifiers travel as plain
// numbers and are cast back in the test.
void InputCmdTest::keysThatCloseNothing_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter in edtTitle") << "edtTitle" << int(Qt::Key_Return) << 0;
    // The keypad's Enter has a key code of its own, so handling Return alone would not cover it.
    QTest::newRow("keypad Enter in edtTitle")
        << "edtTitle" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Escape in edtTitle") << "edtTitle" << int(Qt::Key_Escape) << 0;
    QTest::newRow("Escape in mmoCmd") << "mmoCmd" << int(Qt::Key_Escape) << 0;
    QTest::newRow("Enter in cboSelectCmd") << "cboSelectCmd" << int(Qt::Key_Return) << 0;
    QTest::newRow("Escape in cboSelectCmd") << "cboSelectCmd" << int(Qt::Key_Escape) << 0;
    QTest::newRow("Escape on btnInput") << "btnInput" << int(Qt::Key_Escape) << 0;
    QTest::newRow("Escape on btnCancel") << "btnCancel" << int(Qt::Key_Escape) << 0;
}

void InputCmdTest::keysThatCloseNothing() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QVERIFY(Open());
    QWidget* control = dialog->findChild<QWidget*>(focus);
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());

    QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Both are checked: the spy would miss a dialog that was hidden without finishing, and
    // visibility would miss one that finished and was shown again.
    QVERIFY2(finished->isEmpty() && dialog->isVisible(), "the key closed the dialog");
    QVERIFY2(control->hasFocus(), "the key moved the focus");
}

// The first word names the action and the second the button it is done to; "title bar" stands for
// closing the window itself.
void InputCmdTest::closingWays_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter on btnInput") << "enter btnInput" << int(QDialog::Accepted);
    QTest::newRow("Space on btnInput") << "space btnInput" << int(QDialog::Accepted);
    QTest::newRow("Enter on btnCancel") << "enter btnCancel" << int(QDialog::Rejected);
    QTest::newRow("click on btnCancel") << "click btnCancel" << int(QDialog::Rejected);
    QTest::newRow("title bar's close") << "title bar" << int(QDialog::Rejected);
}

void InputCmdTest::closingWays() {
    QFETCH(QString, way);
    QFETCH(int, result);
    QVERIFY(Open());
    TypeSomething();

    const QStringList words = way.split(u' ');
    if (words[0] == QStringLiteral("title")) {
        // Closes the native window, so the request passes through the dialog's close handling,
        // which has to end in a rejection.
        dialog->windowHandle()->close();
    } else {
        auto* button = Control<QPushButton>(words[1].toLatin1().constData());
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        if (words[0] == QStringLiteral("click")) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QTest::keyClick(button,
                            words[0] == QStringLiteral("enter") ? Qt::Key_Return : Qt::Key_Space);
        }
    }

    QTRY_COMPARE(finished->count(), 1);
    // The signal's only argument is the result code, here compared with the one the row expects.
    QCOMPARE(finished->first().first().toInt(), result);
    QVERIFY2(!dialog->isVisible(), "closed, yet still shown");
    // The texts survive every way of closing, rejections included. Blanking belongs to the
    // opening, so a caller must look at the result before using them.
    VerifyFields(QStringLiteral("typed title"), QStringLiteral("typed command"));
}

void InputCmdTest::everyOpeningStartsInTheTitle_data() {
    QTest::addColumn<QByteArray>("lastFocus");
    QTest::addColumn<QByteArray>("closedBy");
    QTest::newRow("confirmed with btnInput") << QByteArray("btnInput") << QByteArray("btnInput");
    QTest::newRow("cancelled with btnCancel") << QByteArray("btnCancel") << QByteArray("btnCancel");
    QTest::newRow("closed from the title bar in mmoCmd")
        << QByteArray("mmoCmd") << QByteArray("title bar");
    QTest::newRow("closed from the title bar in cboSelectCmd")
        << QByteArray("cboSelectCmd") << QByteArray("title bar");
}

// Left on btnInput, the first space typed at the next opening would confirm an empty entry
// and the rest of the keys would reach the main window. Opened as the main window opens
// it: exec() in a nested loop.
void InputCmdTest::everyOpeningStartsInTheTitle() {
    QFETCH(QByteArray, lastFocus);
    QFETCH(QByteArray, closedBy);
    QVERIFY(Open());
    // Leaves the focus where the row says before closing, since a window remembers its last
    // focused control and could return to it when shown again.
    Control<QWidget>(lastFocus.constData())->setFocus();
    QTRY_COMPARE(FocusName(), lastFocus);
    if (closedBy == "title bar") {
        dialog->windowHandle()->close();
    } else {
        QTest::mouseClick(Control<QPushButton>(closedBy.constData()), Qt::LeftButton);
    }
    QTRY_VERIFY(!dialog->isVisible());

    QByteArray focusAtOpening;
    bool openAfterTyping = false;
    // The timer is set before exec() and fires once its loop runs. The captured locals stay valid
    // because this function cannot leave exec() before then.
    QTimer::singleShot(0, dialog.get(), [&] {
        if (QTest::qWaitForWindowActive(dialog.get())) {
            focusAtOpening = FocusName();
            // Sent to whatever has the focus, so a wrong starting control receives the keys,
            // including the space in the text, just as it would from a user.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("my title"));
            openAfterTyping = dialog->isVisible();
            QTest::mouseClick(Input(), Qt::LeftButton);
        }
    });
    // Ends a dialog that the click failed to close, so the test fails instead of hanging.
    QTimer::singleShot(5000, dialog.get(), &QDialog::reject);
    QCOMPARE(dialog->exec(), int(QDialog::Accepted));
    QCOMPARE(focusAtOpening, QByteArray("edtTitle"));
    QVERIFY2(openAfterTyping, "typing closed the dialog");
    VerifyFields(QStringLiteral("my title"), QString());
}

// Only the text before the first break is inserted, at the cursor or over the selection. For "over
// a selection", positions 1 and 2 of "abcd" are replaced by "xy", which gives "axyd" with the
// cursor at 1 + 2 = 3.
void InputCmdTest::pastedTitleKeepsItsFirstLine_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");

    QTest::newRow("CR LF into empty") << "" << 0 << 0 << "x\r\ny"
                                      << "x" << 1;
    QTest::newRow("LF alone") << "" << 0 << 0 << "x\ny\nz"
                              << "x" << 1;
    QTest::newRow("CR alone") << "" << 0 << 0 << "x\ry"
                              << "x" << 1;
    QTest::newRow("into the middle") << "ab" << 1 << 0 << "x\r\ny"
                                     << "axb" << 2;
    QTest::newRow("over a selection") << "abcd" << 1 << 2 << "xy\r\nz"
                                      << "axyd" << 3;
    // The first line of this paste is empty, so nothing is inserted; the text after the break must
    // not be taken in its place.
    QTest::newRow("break first") << "ab" << 2 << 0 << "\r\nx"
                                 << "ab" << 2;
    QTest::newRow("break last") << "ab" << 0 << 0 << "x\r\n"
                                << "xab" << 1;
    QTest::newRow("no break") << "ab" << 2 << 0 << "x y"
                              << "abx y" << 5;
    QTest::newRow("Korean") << "" << 0 << 0 << "윈도우\r\nchainloader"
                            << "윈도우" << 3;
}

void InputCmdTest::pastedTitleKeepsItsFirstLine() {
    QFETCH(QString, before);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(int, cursor);

    QVERIFY(Open());
    TitleLineEdit* title = Title();
    QTest::keyClicks(title, before);
    // With length 0 this just places the cursor: start 1 in "ab" puts it between the two letters.
    title->setSelection(selectionStart, selectionLength);
    QApplication::clipboard()->setText(pasted);
    // Uses the platform's paste shortcut, so the field's key handling is tested along with the
    // paste.
    QTest::keySequence(title, QKeySequence::Paste);

    QVERIFY2(title->text() == after,
             qPrintable(
                 QStringLiteral("title %1, expected %2").arg(Shown(title->text()), Shown(after))));
    QCOMPARE(title->cursorPosition(), cursor);
    QCOMPARE(dialog->enteredTitle(), after);
}

void InputCmdTest::droppedTitleKeepsItsFirstLine() {
    QVERIFY(Open());
    TitleLineEdit* title = Title();
    QTest::keyClicks(title, QStringLiteral("ab"));

    // The events only point to this data and do not own it, so it has to outlive the last of them.
    QMimeData data;
    data.setText(QStringLiteral("x\r\ninitrd /evil"));
    // Near the right edge and far beyond "ab", so the text is dropped at the end and the result is
    // "abx".
    const QPointF end(title->width() - 4, title->height() / 2.0);
    // Enter, move and drop follow in the order of a real drag. They are sent synchronously, so the
    // outcome can be checked right after the last one.
    QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(title, &enter);
    QDragMoveEvent move(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(title, &move);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(title, &drop);

    QVERIFY2(drop.isAccepted(), "the title refused the drop");
    QCOMPARE(title->text(), QStringLiteral("abx"));
}

// Lines are joined by breaks, so n lines give n - 1 of them. The five lines "", "a", "", "b", ""
// yield four, with one at the very start and one at the very end that must not be trimmed.
void InputCmdTest::typedCommandComesBackWithCrLf_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("shiftEnter");

    QTest::newRow("two lines") << QStringList{"find --set-root /ntldr", "chainloader /ntldr"}
                               << "find --set-root /ntldr\r\nchainloader /ntldr" << false;
    QTest::newRow("empty lines and a final break")
        << QStringList{"", "a", "", "b", ""} << "\r\na\r\n\r\nb\r\n"
        << false;
    QTest::newRow("one empty line") << QStringList{"", ""} << "\r\n" << false;
    // A Qt text edit normally answers Shift+Enter with a Unicode line separator inside the same
    // block. Here it has to come back as CR LF like any other break.
    QTest::newRow("Shift+Enter breaks a line too") << QStringList{"a", "b"} << "a\r\nb" << true;
}

void InputCmdTest::typedCommandComesBackWithCrLf() {
    QFETCH(QStringList, lines);
    QFETCH(QString, command);
    QFETCH(bool, shiftEnter);

    QVERIFY(Open());
    CommandEdit* edit = Command();
    edit->setFocus();
    for (int i = 0; i < lines.size(); ++i) {
        // The break is typed before each line but the first, so a last empty line still leaves a
        // final break.
        if (i > 0) {
            QTest::keyClick(edit, Qt::Key_Return, shiftEnter ? Qt::ShiftModifier : Qt::NoModifier);
        }
        QTest::keyClicks(edit, lines[i]);
    }
    QVERIFY2(dialog->enteredCommand() == command,
             qPrintable(QStringLiteral("command %1, expected %2")
                            .arg(Shown(dialog->enteredCommand()), Shown(command))));
    QVERIFY2(finished->isEmpty(), "Enter in the command field closed the dialog");
}

void InputCmdTest::commandTextRoundTrips_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("lines");
    QTest::newRow("recovery console preset") << CommandPresets[4].command << 4;
    QTest::newRow("final break") << "reboot\r\n" << 2;
    // Four breaks make five lines, the empty ones at both ends included.
    QTest::newRow("empty lines") << "\r\n\r\na\r\n\r\n" << 5;
    // QTextEdit's plain text turns a non-breaking space into an ordinary one, so this row fails if
    // the command is read back that way.
    QTest::newRow("non-breaking space and tab") << QStringLiteral("title a\u00A0b\tc") << 1;
    // An empty document still has one block, hence 1 and not 0.
    QTest::newRow("empty") << "" << 1;
    // Only CR and LF break lines: a file named x\u2028reboot must not become a reboot line.
    QTest::newRow("Unicode line breaks are characters")
        << QStringLiteral("find /x\u2028reboot\u0085y\r\nchainloader /x\u2028reboot") << 2;
}

// What goes in through setCommandText shows as lines and comes back unchanged.
void InputCmdTest::commandTextRoundTrips() {
    QFETCH(QString, command);
    QFETCH(int, lines);
    CommandEdit* edit = Command();
    edit->setCommandText(command);
    QCOMPARE(edit->blockCount(), lines);
    QVERIFY2(
        edit->commandText() == command,
        qPrintable(
            QStringLiteral("got %1, expected %2").arg(Shown(edit->commandText()), Shown(command))));

    // A paste in any line-break convention comes back with CR LF.
    QString lf = command;
    // Only the CR LF pairs change. The Unicode separators of the last row stay in the pasted text
    // and must again be kept as characters.
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Without this the paste would be added to the command already in the field.
    edit->clear();
    QApplication::clipboard()->setText(lf);
    edit->paste();
    QCOMPARE(edit->commandText(), command);
}

// Wrapping may change what is seen but not what is returned: a break added at a wrap would split
// one boot command into two.
void InputCmdTest::longCommandLinesWrapOnScreenOnly() {
    QVERIFY(Open());
    const QString longLine =
        QStringLiteral("map --mem /boot/images/a-rather-long-image-name-for-a-test.iso (0xff) ")
            .repeated(3);
    CommandEdit* edit = Command();
    edit->setCommandText(longLine);
    // Counts the screen lines within the first block, not blocks. They depend on the field's
    // width, so the dialog is opened first and the layout waited for.
    QTRY_VERIFY2(edit->document()->firstBlock().layout()->lineCount() > 1,
                 "a long line is not wrapped on screen");
    QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The comparison includes the space at the end of the text, so trimming would fail it too.
    QCOMPARE(dialog->enteredCommand(), longLine);
}

// Provides main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(InputCmdTest)
#include "input_cmd_test.moc"
