#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {

const QString kIconPath = QStringLiteral(":/icons/tarnwick.svg");

} // namespace

// The window icon is the SVG compiled into the UI library: a static library drops resources
// nobody references, and without Qt's SVG icon engine the icon stays empty or small.
class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void rendersAtEverySize_data() {
        QTest::addColumn<int>("side");
        QTest::newRow("menu") << 16;
        QTest::newRow("task bar") << 32;
        QTest::newRow("200% task bar") << 64;
        QTest::newRow("launcher") << 256;
    }

    void rendersAtEverySize() {
        QFETCH(int, side);
        const QIcon icon(kIconPath);
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        QVERIFY2(image.size() == QSize(side, side),
                 qPrintable(QStringLiteral("%1 drawn %2x%3 for %4x%4")
                                .arg(kIconPath)
                                .arg(image.width())
                                .arg(image.height())
                                .arg(side)));
        // The lit menu row, right of its text: the icon's one warm colour.
        const QColor lit = image.pixelColor(side * 98 / 128, side * 27 / 128);
        QVERIFY2(lit.alpha() == 255 && lit.red() > 200 && lit.blue() < 150,
                 qPrintable(QStringLiteral("the lit row is drawn as %1 at %2 px")
                                .arg(lit.name(QColor::HexArgb))
                                .arg(side)));
    }
};

QTEST_MAIN(WindowIconTest)
#include "window_icon_test.moc"
