#include "tests/ui/main_window_fixture.h"
#include "ui/fonts.h"

#include <QGlyphRun>
#include <QLabel>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>

using tarnwick::BoxKind;
using tarnwick::testing_support::MainWindowFixture;
using tarnwick::testing_support::Shown;

namespace {

// The characters of text that come out as the empty box of a missing glyph when drawn in
// font, the installed fonts Qt falls back on included.
QString MissingGlyphs(const QString& text, const QFont& font) {
    QString missing;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        for (const char32_t character : line.toUcs4()) {
            QTextLayout layout(QString::fromUcs4(&character, 1), font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            for (const QGlyphRun& run : layout.glyphRuns()) {
                if (run.glyphIndexes().contains(0)) {
                    missing += QString::fromUcs4(&character, 1);
                }
            }
        }
    }
    return missing;
}

} // namespace

// What the window and its boxes show is drawn with real glyphs, with no empty boxes: the
// fonts the package depends on are enough (the test also runs with no others installed).
class WindowGlyphsTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { tarnwick::SetUpFonts(); }
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void hangulAndSymbolsOfTheWindow();
    void refusedControlCharactersShowAsTheirPictures();
};

void WindowGlyphsTest::hangulAndSymbolsOfTheWindow() {
    DropLoader();
    DropEntries({QStringLiteral("부팅/우분투.iso"), QStringLiteral("윈도우 설치.img")});
    QList<QPair<const QWidget*, QString>> texts = {
        {List(), List()->item(0)->text()},
        {List(), List()->item(1)->text()},
        {Title(), Title()->text()},
        {Command(), Command()->toPlainText()},
    };
    for (int i = 0; i < TimeOut()->count(); ++i) {
        texts.append({TimeOut(), TimeOut()->itemText(i)});
    }
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
            texts.append({control, button->text()});
        } else if (auto* label = qobject_cast<const QLabel*>(control)) {
            texts.append({control, label->text()});
        }
    }
    for (const auto& [control, text] : texts) {
        QVERIFY2(MissingGlyphs(text, control->font()).isEmpty(),
                 qPrintable(QStringLiteral("%1 %2: no glyph for %3")
                                .arg(control->objectName(), Shown(text),
                                     MissingGlyphs(text, control->font()))));
    }
    // Tooltips and boxes are drawn in fonts of their own, the application font for boxes.
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        const QString tip = control->toolTip();
        QVERIFY2(MissingGlyphs(tip, QToolTip::font()).isEmpty(),
                 qPrintable(QStringLiteral("tooltip %1: no glyph for %2")
                                .arg(Shown(tip), MissingGlyphs(tip, QToolTip::font()))));
    }
    // The warning about the Hangul paths, and the help.
    Click("btnHelp1");
    QVERIFY2(boxes->boxes().size() == 2, qPrintable(boxes->describe()));
    for (const tarnwick::MessageBoxRequest& box : boxes->boxes()) {
        QVERIFY2(
            MissingGlyphs(box.text, QApplication::font()).isEmpty(),
            qPrintable(QStringLiteral("%1: no glyph for %2")
                           .arg(Shown(box.text), MissingGlyphs(box.text, QApplication::font()))));
    }
}

// A refused path's line breaks and tabs are shown as the pictures ␊ and ␉, in a font that
// has them.
void WindowGlyphsTest::refusedControlCharactersShowAsTheirPictures() {
    DropLoader();
    DropPaths({Path(QStringLiteral("a\tb.iso")), Path(QStringLiteral("two\nlines\r.iso"))});
    QVERIFY2(boxes->boxes().size() == 1, qPrintable(boxes->describe()));
    const QString text = boxes->boxes().first().text;
    for (const QString& picture :
         {QStringLiteral("a\u2409b.iso"), QStringLiteral("two\u240Alines\u240D.iso")}) {
        QVERIFY2(text.contains(picture), qPrintable(Shown(text)));
    }
    QVERIFY2(MissingGlyphs(text, QApplication::font()).isEmpty(),
             qPrintable(
                 QStringLiteral("no glyph for %1").arg(MissingGlyphs(text, QApplication::font()))));
    // In the font the tool names for them where it is installed, not whichever the system
    // happens to fall back on.
    const QString family = tarnwick::FirstInstalledFamily({QStringLiteral("FreeSans")});
    if (!family.isEmpty()) {
        QTextLayout layout(QStringLiteral("\u2409\u240A\u240D"), QApplication::font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            QCOMPARE(run.rawFont().familyName(), family);
        }
    }
}

QTEST_MAIN(WindowGlyphsTest)
#include "window_glyphs_test.moc"
