#include "ui/InputCmd.h"
#include "ui/Main.h"
#include "ui/application.h"

#include <QTest>
#include <QWindow>

using tarnwick::TfrmInputCmd;
using tarnwick::TfrmMain;

// How the desktop tells the tool's windows apart from other programs': the icon in the
// title bar and task bar, and the desktop entry the windows belong to.
class DesktopIdentityTest : public QObject {
    Q_OBJECT

private slots:
    void windowsShowTheToolsIcon() {
        TfrmMain window;
        const TfrmInputCmd& dialog = *window.findChild<TfrmInputCmd*>();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QIcon icon = QApplication::windowIcon();
        QVERIFY2(!icon.isNull(), "the application has no window icon");
        QCOMPARE(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
        QCOMPARE(window.windowHandle()->icon().cacheKey(), icon.cacheKey());
        QCOMPARE(dialog.windowIcon().cacheKey(), icon.cacheKey());
    }

    // The desktop entry is installed as tarnwick.desktop; on Wayland this is what ties a
    // window to its name and icon in the task bar.
    void windowsBelongToTheDesktopEntry() {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("tarnwick"));
    }
};

int main(int argc, char* argv[]) {
    tarnwick::TarnwickApplication application(argc, argv);
    DesktopIdentityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "desktop_identity_test.moc"
