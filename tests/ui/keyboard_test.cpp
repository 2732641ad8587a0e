/*
 * Sends simulated keystrokes to a live main window and checks what they did to the menu table, to
 * menu.lst on disk and to the recorded message boxes. Each test builds its window through
 * OpenWindowWith, whose fresh temporary folder means that a menu.lst found later was written in
 * that window. The comparing tests set up the same menu twice, act once by click and once by key,
 * and compare the two State strings. Data rows name controls by object name, so the tests look
 * them up again in whichever window is open.
 */
#include "tests/ui/main_window_fixture.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>

using tarnwick::BoxKind;
using tarnwick::testing_support::FocusName;
using tarnwick::testing_support::MainWindowFixture;

namespace {

// These are the names of the dropped files as well as the expected titles. The file beta gives the
// title beta and a command ending in "chainloader /beta", which the expected texts further down
// spell out, so a changed name must be changed there too.
const QStringList kTitles = {QStringLiteral("alpha"), QStringLiteral("beta"),
                             QStringLiteral("gamma")};

} // namespace

// The keys of the list and the window: each does exactly what a click on its button does,
// only where it belongs, and never while its button is disabled.
class KeyboardTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void keysDoWhatTheirButtonsDo_data();
    void keysDoWhatTheirButtonsDo();
    void listKeysStayTheFieldsOwn_data();
    void listKeysStayTheFieldsOwn();
    void ctrlSWritesFromAnywhereInTheWindow_data();
    void ctrlSWritesFromAnywhereInTheWindow();
    void ctrlSOnAnEmptyMenuSaysSo();
    void ctrlSIsNotTheAddDialogs();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();

private:
    // A new window whose loader is in a fresh folder, with the first count of kTitles
    // dropped on it.
    void OpenWindowWith(int count);
    void Focus(QWidget* control);
    // What the user sees of the menu: rows, selection, editor fields and buttons.
    QString State() const;
};

void KeyboardTest::initTestCase() {
    tarnwick::SetUpFonts();
}

// Runs after each data row too, so a row that stopped halfway leaves no window for the next one.
void KeyboardTest::cleanup() {
    CloseWindow();
}

void KeyboardTest::OpenWindowWith(int count) {
    // Tests call this twice in a row. OpenWindow replaces the box recorder and the folder before
    // the window, so the old window has to go first or it would outlive both.
    CloseWindow();
    OpenWindow();
    DropLoader();
    if (count > 0) {
        DropEntries(kTitles.mid(0, count));
    }
    // A failed check returns from this helper only. The test is marked as failed, but its caller
    // carries on.
    QCOMPARE(List()->count(), count);
}

void KeyboardTest::Focus(QWidget* control) {
    control->setFocus();
    // The window system may deliver focus late, so this polls. A disabled control never gets focus
    // and fails here, which is why the tests select a row that enables the buttons they focus.
    QTRY_COMPARE(FocusName(), control->objectName().toUtf8());
}

// Reads widgets only, never the table or the disk, so tests check those separately. With no row
// selected the selection reads -1, so an empty list begins "rows [], selected -1".
QString KeyboardTest::State() const {
    const QList<QListWidgetItem*> selected = List()->selectedItems();
    QStringList enabled;
    for (const char* name : {"btnUp", "btnDown", "btnDelete", "btnAffect"}) {
        if (Button(name)->isEnabled()) {
            enabled.append(QString::fromLatin1(name));
        }
    }
    // The last three values go in through one arg call, so a "%5" inside a title or command is not
    // taken for a placeholder.
    return QStringLiteral("rows [%1], selected %2, fields \"%3\" / \"%4\", enabled [%5]")
        .arg(ListTitles().join(u','))
        .arg(selected.isEmpty() ? -1 : List()->row(selected.first()))
        .arg(Title()->text(), Command()->commandText(), enabled.join(u','));
}

// A row of -1 selects nothing, for the empty list. Where the button is disabled, rowsAfter is the
// unchanged menu: the click does nothing, and the key must do nothing either.
void KeyboardTest::keysDoWhatTheirButtonsDo_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("rowsAfter");

    const QKeySequence del(Qt::Key_Delete);
    const QKeySequence altUp(Qt::ALT | Qt::Key_Up);
    const QKeySequence altDown(Qt::ALT | Qt::Key_Down);
    QTest::newRow("Delete in the middle")
        << 3 << 1 << del << "btnDelete" << QStringList{"alpha", "gamma"};
    QTest::newRow("Delete the last")
        << 3 << 2 << del << "btnDelete" << QStringList{"alpha", "beta"};
    QTest::newRow("Delete the only entry") << 1 << 0 << del << "btnDelete" << QStringList{};
    QTest::newRow("Delete on the empty list") << 0 << -1 << del << "btnDelete" << QStringList{};
    QTest::newRow("Alt+Up") << 3 << 1 << altUp << "btnUp" << QStringList{"beta", "alpha", "gamma"};
    QTest::newRow("Alt+Down") << 3 << 1 << altDown << "btnDown"
                              << QStringList{"alpha", "gamma", "beta"};
    QTest::newRow("Alt+Up on the first, its button disabled")
        << 3 << 0 << altUp << "btnUp" << kTitles;
    QTest::newRow("Alt+Down on the last, its button disabled")
        << 3 << 2 << altDown << "btnDown" << kTitles;
    QTest::newRow("Alt+Down on the only entry")
        << 1 << 0 << altDown << "btnDown" << QStringList{"alpha"};
}

// The same menu twice, with an edit typed but not applied: once the button is clicked, once
// the key is pressed in the list; the user must see the same window afterwards.
void KeyboardTest::keysDoWhatTheirButtonsDo() {
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(QKeySequence, key);
    QFETCH(QString, button);
    QFETCH(QStringList, rowsAfter);

    const auto prepare = [&] {
        OpenWindowWith(count);
        if (row >= 0) {
            ClickRow(row);
        }
        // The pending edit makes the editor fields part of the comparison: a key that kept or
        // dropped the edit differently from the click would show up in State.
        QTest::keyClicks(Title(), QStringLiteral("!"));
    };
    prepare();
    Click(qPrintable(button));
    // Kept as a string because the next prepare destroys the window it describes.
    const QString clicked = State();
    // The second window comes with a new box recorder: the click's boxes are checked here.
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));

    prepare();
    Focus(List());
    // A key sequence can hold several combinations; these hold one. It is split for keyClick:
    // Alt+Up becomes Key_Up with the Alt modifier.
    const QKeyCombination combination = key[0];
    QTest::keyClick(List(), combination.key(), combination.keyboardModifiers());
    const QString keyed = State();

    QVERIFY2(
        keyed == clicked,
        qPrintable(QStringLiteral("after the key: %1\nafter the click: %2").arg(keyed, clicked)));
    // Equal states alone would also pass if click and key both did nothing, so the table is
    // checked against the expected rows as well.
    QCOMPARE(window->table().count(), rowsAfter.size());
    for (int i = 0; i < rowsAfter.size(); ++i) {
        QCOMPARE(window->table().At(i).title, rowsAfter.at(i));
    }
    // The list keeps the focus, so the key can be pressed again at once.
    QCOMPARE(FocusName(), QByteArray("lbxMenuList"));
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
}

// The expected texts assume a cursor at the very start: Delete turns "beta" into "eta" and "find"
// into "ind", while the Alt+arrow rows expect the text unchanged.
void KeyboardTest::listKeysStayTheFieldsOwn_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("textAfter");

    QTest::newRow("Delete in the title") << "edtTitle" << QKeySequence(Qt::Key_Delete) << "eta";
    QTest::newRow("Alt+Up in the title")
        << "edtTitle" << QKeySequence(Qt::ALT | Qt::Key_Up) << "beta";
    QTest::newRow("Alt+Down in the title")
        << "edtTitle" << QKeySequence(Qt::ALT | Qt::Key_Down) << "beta";
    QTest::newRow("Delete in the command") << "mmoCommand" << QKeySequence(Qt::Key_Delete)
                                           << "ind --set-root /beta\r\nchainloader /beta";
    QTest::newRow("Alt+Up in the command") << "mmoCommand" << QKeySequence(Qt::ALT | Qt::Key_Up)
                                           << "find --set-root /beta\r\nchainloader /beta";
}

// In the editor fields Delete deletes a character and Alt+arrows move no entry.
void KeyboardTest::listKeysStayTheFieldsOwn() {
    QFETCH(QString, field);
    QFETCH(QKeySequence, key);
    QFETCH(QString, textAfter);
    OpenWindowWith(3);
    ClickRow(1);
    auto* control = window->findChild<QWidget*>(field);
    Focus(control);
    // To the start: Home in the title, Ctrl+Home in the command.
    QTest::keyClick(control, Qt::Key_Home);
    QTest::keyClick(control, Qt::Key_Home, Qt::ControlModifier);

    const QKeyCombination combination = key[0];
    QTest::keyClick(control, combination.key(), combination.keyboardModifiers());

    const QString text =
        field == QStringLiteral("edtTitle") ? Title()->text() : Command()->commandText();
    QCOMPARE(text, textAfter);
    // A key that leaked to the list would show here: Delete would leave two entries, and Alt+Up
    // would put beta before alpha.
    QCOMPARE(window->table().count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(window->table().At(i).title, kTitles.at(i));
    }
    QCOMPARE(List()->currentRow(), 1);
}

void KeyboardTest::ctrlSWritesFromAnywhereInTheWindow_data() {
    QTest::addColumn<QString>("focus");
    for (const char* name :
         {"lbxMenuList", "btnDown", "btnUp", "edtTitle", "mmoCommand", "btnDelete", "edtGrldrPath",
          "btnHelp1", "btnMake", "btnAdd", "cboTimeOut"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void KeyboardTest::ctrlSWritesFromAnywhereInTheWindow() {
    QFETCH(QString, focus);
    OpenWindowWith(3);
    // The middle row of three has neighbours on both sides, so btnUp and btnDown are both enabled
    // and can take the focus.
    ClickRow(1);
    auto* control = window->findChild<QWidget*>(focus);
    Focus(control);

    QTest::keyClick(control, Qt::Key_S, Qt::ControlModifier);

    QFile menu(MenuLst());
    QVERIFY2(menu.open(QIODevice::ReadOnly), "Ctrl+S wrote no menu.lst");
    // Looks for the last entry although the second is selected, so a file with just the selected
    // entry fails.
    QVERIFY2(menu.readAll().contains("title gamma\r\n"), "menu.lst lacks the last entry");
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    QCOMPARE(FocusName(), focus.toUtf8());
}

void KeyboardTest::ctrlSOnAnEmptyMenuSaysSo() {
    OpenWindowWith(0);
    QTest::keyClick(List(), Qt::Key_S, Qt::ControlModifier);

    // The count comes first because it ends the test on a mismatch; first() needs a box to read.
    QCOMPARE(boxes->boxes().size(), 1);
    QCOMPARE(boxes->boxes().first().kind, BoxKind::Information);
    QCOMPARE(boxes->boxes().first().text, QStringLiteral("작성할 내용이 없습니다."));
    QVERIFY2(!QFile::exists(MenuLst()), "menu.lst was written");
}

// The add dialog is a window of its own: Ctrl+S there is no write of a menu the user is
// in the middle of extending.
void KeyboardTest::ctrlSIsNotTheAddDialogs() {
    OpenWindowWith(3);
    // Starts as true so that the test fails if the steps below stop early and never look at the
    // disk.
    bool writtenWhileOpen = true;
    // Queued before the click because Click("btnAdd") returns only after the modal dialog closes;
    // the steps run in the dialog's own event loop.
    QTimer::singleShot(0, dialog.get(), [this, &writtenWhileOpen] {
        QTRY_VERIFY2(dialog->isVisible(), "btnAdd opened no dialog");
        QTRY_VERIFY2(QApplication::activeWindow() == dialog.get(), "the dialog is not active");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        writtenWhileOpen = QFile::exists(MenuLst());
        dialog->reject();
    });
    // If a step above gives up, its return leaves the dialog open. This closes it after ten
    // seconds so that the click can return.
    QTimer::singleShot(10000, dialog.get(), &QDialog::reject);
    Click("btnAdd");

    QVERIFY2(!writtenWhileOpen, "Ctrl+S in the add dialog wrote menu.lst");
    // Checked again after closing, to catch a write that was only put off while the dialog was
    // open.
    QVERIFY2(!QFile::exists(MenuLst()), "menu.lst was written");
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    QCOMPARE(window->table().count(), 3);
}

void KeyboardTest::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const char* name : {"btnUp", "btnDown", "btnDelete", "btnAffect", "btnMake"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << int(Qt::Key_Return) << 0;
    }
    // Qt reports the keypad's Enter as Key_Enter with the keypad modifier, distinct from the
    // Key_Return of the main block, so it needs a row of its own.
    QTest::newRow("btnDelete, keypad Enter")
        << "btnDelete" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Reached with Tab, a button is pressed by Enter as by Space: the keystroke is not lost.
void KeyboardTest::enterPressesTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto prepare = [this] {
        OpenWindowWith(3);
        ClickRow(1);
        // Leaves an edit to apply, so that btnAffect is enabled and can take the focus.
        QTest::keyClicks(Title(), QStringLiteral("!"));
    };
    prepare();
    Click(qPrintable(button));
    const QString clicked = State();
    // State does not see the disk, so the click's effect on menu.lst is noted here, before the
    // next prepare removes the folder, and becomes what Enter has to match.
    const bool clickWrote = QFile::exists(MenuLst());

    prepare();
    Focus(Button(qPrintable(button)));
    QTest::keyClick(Button(qPrintable(button)), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QString keyed = State();

    QVERIFY2(
        keyed == clicked,
        qPrintable(QStringLiteral("after Enter: %1\nafter the click: %2").arg(keyed, clicked)));
    QCOMPARE(QFile::exists(MenuLst()), clickWrote);
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
