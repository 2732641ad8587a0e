#include "tests/ui/main_window_fixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QTest>

using tarnwick::testing_support::MainWindowFixture;

namespace {

// What a screen reader announces a control by. Qt names a drop-down list by its current
// item on Linux and leaves its name to the label related to it, so there the label counts.
QString SpokenName(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible) {
        return QStringLiteral("(no accessible interface)");
    }
    const QString name = accessible->text(QAccessible::Name);
    auto* combo = qobject_cast<QComboBox*>(control);
    if (combo && name == combo->currentText()) {
        const auto labels = accessible->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
    return name;
}

QString Description(QWidget* control) {
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
}

} // namespace

// A screen reader must say what a control does: "선택 위로 올림", not "▲".
class AccessibilityTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsAreNamed_data();
    void controlsAreNamed();
    void everyControlReachedByTabHasASpokenName();
};

void AccessibilityTest::init() {
    OpenWindow();
}

void AccessibilityTest::cleanup() {
    CloseWindow();
}

void AccessibilityTest::controlsAreNamed_data() {
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // The key of a button, said after its name; empty where the button has none.
    QTest::addColumn<QString>("key");

    const auto main = [](const char* control, const char* name, const char* key = "") {
        QTest::newRow(control) << false << control << name << key;
    };
    main("btnUp", "선택 위로 올림", "Alt+Up");
    main("btnDown", "선택 아래로 내림", "Alt+Down");
    main("btnAdd", "명령어 직접 추가");
    main("btnDelete", "선택 삭제", "Delete");
    main("btnMake", "menu.lst 파일 작성", "Ctrl+S");
    main("btnTestBoot", "QEMU로 시험 부팅", "F5");
    main("btnAffect", "변경된 내용 적용");
    main("btnHelp1", "도움말");
    main("lbxMenuList", "메뉴 목록");
    main("edtGrldrPath", "Grub4Dos 로더파일 위치");
    main("cboTimeOut", "대기 시간");
    main("edtTitle", "메뉴 이름 (title)");
    main("mmoCommand", "메뉴 명령어");

    const auto inDialog = [](const char* control, const char* name) {
        QTest::newRow(qPrintable(QStringLiteral("dialog %1").arg(control)))
            << true << control << name << "";
    };
    inDialog("cboSelectCmd", "Grub4Dos 명령어");
    inDialog("edtTitle", "메뉴 이름 (Title)");
    inDialog("mmoCmd", "메뉴 명령어");
    inDialog("btnInput", "입력");
    inDialog("btnCancel", "취소");
}

void AccessibilityTest::controlsAreNamed() {
    QFETCH(bool, inDialog);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, key);
    QWidget* form = inDialog ? static_cast<QWidget*>(dialog.get()) : window.get();
    auto* widget = form->findChild<QWidget*>(control);
    QVERIFY2(widget, "no control of that name");

    QCOMPARE(SpokenName(widget), name);
    if (!key.isEmpty()) {
        QCOMPARE(Description(widget), key);
    }
}

// A control added later without a name would be read out as its symbol or not at all.
void AccessibilityTest::everyControlReachedByTabHasASpokenName() {
    for (QWidget* form :
         {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(dialog.get())}) {
        for (QWidget* control : form->findChildren<QWidget*>()) {
            // Qt's own parts ("qt_scrollarea_viewport") are spoken as their control, and a
            // drop-down's list is a window of its own.
            if (!(control->focusPolicy() & Qt::TabFocus) || control->window() != form ||
                control->objectName().startsWith(QStringLiteral("qt_"))) {
                continue;
            }
            const QString name = SpokenName(control);
            bool hasLetter = false;
            for (const QChar c : name) {
                hasLetter = hasLetter || c.isLetter();
            }
            QVERIFY2(hasLetter,
                     qPrintable(QStringLiteral("%1 of %2 is spoken as \"%3\"")
                                    .arg(control->objectName(), form->objectName(), name)));
        }
    }
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
