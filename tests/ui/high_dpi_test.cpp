#include "ui/InputCmd.h"
#include "ui/Main.h"
#include "ui/fonts.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <memory>

using tarnwick::TfrmInputCmd;
using tarnwick::TfrmMain;

namespace {

QString Describe(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

// The windows at a display scale above 100%, set for the whole run; CTest runs this at 1.5
// and 2 and names the scale in TARNWICK_DISPLAY_SCALE. Their fixed sizes and positions are
// device-independent pixels: the window grows as a whole, fonts and rows with it. Nothing
// here changes what the window holds, so one window serves every check: under Wine each
// window takes seconds to open.
class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void windowScalesAsAWhole();
    void noControlLeavesItsParent_data();
    void noControlLeavesItsParent();
    void textsFitTheirControls_data();
    void textsFitTheirControls();
    void listRowsScale();

private:
    QWidget* Form(bool inDialog) const {
        return inDialog ? static_cast<QWidget*>(dialog.get()) : window.get();
    }

    qreal factor = 1;
    QPointer<TfrmInputCmd> dialog;
    std::unique_ptr<TfrmMain> window;
};

void HighDpiTest::initTestCase() {
    tarnwick::SetUpFonts();
    factor = qEnvironmentVariable("TARNWICK_DISPLAY_SCALE").toDouble();
    QVERIFY2(factor > 1, "run with TARNWICK_DISPLAY_SCALE set above 1, as CTest does");
    window = std::make_unique<TfrmMain>();
    dialog = window->findChild<TfrmInputCmd*>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QString folder = QDir::toNativeSeparators(QDir::tempPath()) + QDir::separator();
    window->FilesDropped({folder + QStringLiteral("grldr")});
    window->FilesDropped({folder + QStringLiteral("boot/ubuntu.iso"),
                          folder + QStringLiteral("dos.img"), folder + QStringLiteral("tools")});
}

void HighDpiTest::cleanup() {
    dialog->hide();
}

void HighDpiTest::cleanupTestCase() {
    window.reset();
}

void HighDpiTest::windowScalesAsAWhole() {
    QCOMPARE(window->devicePixelRatioF(), factor);
    QCOMPARE(window->size(), QSize(483, 545));
    const QPixmap picture = window->grab();
    QCOMPARE(picture.devicePixelRatio(), factor);
    QCOMPARE(picture.size(), QSize(qRound(483 * factor), qRound(545 * factor)));
}

void HighDpiTest::noControlLeavesItsParent_data() {
    QTest::addColumn<bool>("inDialog");
    QTest::newRow("main window") << false;
    QTest::newRow("add dialog") << true;
}

void HighDpiTest::noControlLeavesItsParent() {
    QFETCH(bool, inDialog);
    QWidget* form = Form(inDialog);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    for (const QWidget* control : form->findChildren<QWidget*>()) {
        if (control->window() != form || control->isHidden()) {
            continue;
        }
        const QRect inParent = control->parentWidget()->rect();
        QVERIFY2(inParent.contains(control->geometry()),
                 qPrintable(QStringLiteral("%1 at %2 leaves %3 (%4)")
                                .arg(control->objectName(), Describe(control->geometry()),
                                     control->parentWidget()->objectName(), Describe(inParent))));
    }
}

void HighDpiTest::textsFitTheirControls_data() {
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<QString>("control");
    for (const char* name :
         {"btnHelp1", "btnUp", "btnDown", "btnAdd", "btnDelete", "btnMake", "btnTestBoot",
          "btnAffect", "edtGrldrPath", "cboTimeOut", "edtTitle", "Label1"}) {
        QTest::newRow(name) << false << QString::fromLatin1(name);
    }
    for (const char* name : {"Label1", "cboSelectCmd", "edtTitle", "btnInput", "btnCancel"}) {
        QTest::newRow(qPrintable(QStringLiteral("dialog %1").arg(name)))
            << true << QString::fromLatin1(name);
    }
}

// Fonts are rendered at the device's size; measured back in device-independent pixels the
// ink of a text must still fit the control it was laid out for.
void HighDpiTest::textsFitTheirControls() {
    QFETCH(bool, inDialog);
    QFETCH(QString, control);
    const QWidget* widget = Form(inDialog)->findChild<QWidget*>(control);
    QVERIFY2(widget, "no control of that name");
    QString text = widget->property("text").toString();
    if (text.isEmpty()) {
        text = widget->property("currentText").toString();
    }
    if (text.isEmpty()) {
        text = QStringLiteral("D:\\boot\\grldr");
    }
    const QRect needed = QFontMetrics(widget->font(), widget).tightBoundingRect(text);
    const bool lineOnly = !qobject_cast<const QAbstractButton*>(widget);
    const bool fits =
        needed.height() <= widget->height() && (lineOnly || needed.width() <= widget->width());
    QVERIFY2(fits, qPrintable(QStringLiteral("\"%1\" needs %2x%3 in %4x%5")
                                  .arg(text)
                                  .arg(needed.width())
                                  .arg(needed.height())
                                  .arg(widget->width())
                                  .arg(widget->height())));
}

// A row stays 20 device-independent pixels high, so it takes 20 times the factor on the
// screen: the selected row's highlight is that many pixels tall.
void HighDpiTest::listRowsScale() {
    auto* list = window->findChild<QListWidget*>(QStringLiteral("lbxMenuList"));
    QCOMPARE(list->visualItemRect(list->item(1)), QRect(0, 20, list->viewport()->width(), 20));
    list->setCurrentRow(1);
    window->findChild<QLineEdit*>(QStringLiteral("edtTitle"))->setFocus();

    const QImage image = list->viewport()->grab().toImage();
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    int highlighted = 0;
    for (int y = 0; y < image.height(); ++y) {
        highlighted += image.pixelColor(1, y) == highlight ? 1 : 0;
    }
    QCOMPARE(highlighted, qRound(20 * factor));
    QCOMPARE(image.pixelColor(1, qRound(20 * factor) - 1), QColor(Qt::black));
    QCOMPARE(image.pixelColor(1, qRound(20 * factor)), highlight);
}

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
