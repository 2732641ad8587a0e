#include "tests/ui/main_window_fixture.h"
#include "ui/fonts.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

using tarnwick::testing_support::FocusName;
using tarnwick::testing_support::MainWindowFixture;

namespace {

// Keys and clicks through the X server, where the input method sees them first.
void Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished() || xdotool.exitCode() != 0) {
        qFatal("xdotool %s failed", qPrintable(arguments.join(u' ')));
    }
}

void ClickOnScreen(const QWidget* widget) {
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    Xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

} // namespace

// A Korean user's desktop: IBus with its Hangul engine on a real X display (see
// with_hangul_input_method), the keys typed on the keyboard.
class HangulInputMethodTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void typedHangulTitleIsApplied();
};

void HangulInputMethodTest::initTestCase() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") ||
        qEnvironmentVariable("QT_IM_MODULE") != QStringLiteral("ibus")) {
        QSKIP("needs an X display with IBus: run through with_hangul_input_method");
    }
    tarnwick::SetUpFonts();
}

void HangulInputMethodTest::typedHangulTitleIsApplied() {
    DropLoader();
    DropEntries({QStringLiteral("A"), QStringLiteral("boot/ubuntu.iso")});
    ClickOnScreen(List()->viewport());
    ClickRow(1);
    ClickOnScreen(Title());
    QTRY_COMPARE(FocusName(), QByteArray("edtTitle"));
    Title()->selectAll();

    // The Hangul key switches the engine from Latin letters to Hangul; on the standard Korean
    // layout d n q n s x n are ㅇ ㅜ ㅂ ㅜ ㄴ ㅌ ㅜ: 우분투.
    Xdotool({QStringLiteral("key"), QStringLiteral("Hangul")});
    Xdotool({QStringLiteral("type"), QStringLiteral("dnqnsxn")});
    // 우분 are committed; 투 is still being composed until the click on √ ends it.
    QTRY_COMPARE(Title()->text().left(2), QStringLiteral("우분"));
    QTRY_VERIFY2(Button("btnAffect")->isEnabled(), "typing Hangul did not enable apply");
    ClickOnScreen(Button("btnAffect"));

    QTRY_COMPARE(TableTitles(), (QStringList{"A", "우분투"}));
    QCOMPARE(Title()->text(), QStringLiteral("우분투"));
    VerifyButtons(true, false, true, false);
}

QTEST_MAIN(HangulInputMethodTest)
#include "hangul_input_method_test.moc"
