#include "ui/Main.h"
#include "ui/application.h"
#include "ui/fonts.h"

#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

// The window icon is drawn ahead of time and compiled into the UI library: a static library
// drops resources nobody references, which leaves the icon empty.
class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void drawnAtEverySize_data() {
        QTest::addColumn<int>("side");
        QTest::newRow("menu") << 16;
        QTest::newRow("150% menu") << 24;
        QTest::newRow("task bar") << 32;
        QTest::newRow("150% task bar") << 48;
        QTest::newRow("200% task bar") << 64;
        QTest::newRow("window switcher") << 128;
    }

    void drawnAtEverySize() {
        QFETCH(int, side);
        const QImage image = QApplication::windowIcon().pixmap(QSize(side, side)).toImage();
        QVERIFY2(image.size() == QSize(side, side),
                 qPrintable(QStringLiteral("the window icon is drawn %1x%2 for %3x%3")
                                .arg(image.width())
                                .arg(image.height())
                                .arg(side)));
        // The lit menu row, right of its text: the icon's one warm colour.
        const QColor lit = image.pixelColor(side * 98 / 128, side * 27 / 128);
        QVERIFY2(lit.alpha() == 255 && lit.red() > 200 && lit.blue() < 150,
                 qPrintable(QStringLiteral("the lit row is drawn as %1 at %2 px")
                                .arg(lit.name(QColor::HexArgb))
                                .arg(side)));
        // The corners are transparent, as in the SVG.
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }

    // Each pre-drawn size is there as it was drawn, not scaled from another.
    void everyDrawnSizeIsKept() {
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        for (const int side : {16, 32, 64, 128}) {
            QVERIFY2(sizes.contains(QSize(side, side)),
                     qPrintable(QStringLiteral("no %1x%1 pixels in the window icon").arg(side)));
        }
    }

    // Starting the tool and showing its window loads no image-format or icon-engine plugin
    // and no SVG renderer: each would cost the start time and memory.
    void startLoadsNoImagePlugin() {
#ifdef Q_OS_LINUX
        tarnwick::SetUpFonts();
        tarnwick::TfrmMain frmMain;
        frmMain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmMain));
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY2(maps.open(QIODevice::ReadOnly), qPrintable(maps.errorString()));
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const bool plugin = line.contains("/imageformats/") || line.contains("/iconengines/") ||
                                line.contains("libQt6Svg");
            QVERIFY2(!plugin, line.constData());
        }
#else
        QSKIP("reads the loaded libraries from /proc");
#endif
    }
};

int main(int argc, char* argv[]) {
    tarnwick::TarnwickApplication application(argc, argv);
    WindowIconTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_icon_test.moc"
