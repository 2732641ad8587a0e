#include "tests/ui/controls.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLineEdit>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

using tarnwick::testing_support::FontMismatch;

// Each family is looked for once among the installed fonts, so that Qt never has to search
// for one that is absent; what the controls really draw in is checked by the window tests.
class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        tarnwick::SetUpFonts();
        const QStringList installed = QFontDatabase::families();
        QVERIFY2(installed.size() >= 2, "fewer than two fonts installed");
        first = installed.at(0);
        second = installed.at(1);
    }

    void firstInstalledFamily_data() {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QString>("expected");
        const QString absent = QStringLiteral("Tarnwick No Such Font");
        QTest::newRow("the first installed, absent ones skipped")
            << QStringList{absent, second, first} << second;
        QTest::newRow("the order of the list, not of the font database")
            << QStringList{second, first} << second;
        QTest::newRow("a name in other letter case")
            << QStringList{absent, first.toUpper()} << first.toUpper();
        QTest::newRow("none installed")
            << QStringList{absent, absent + QLatin1Char('2')} << QString();
    }

    void firstInstalledFamily() {
        QFETCH(QStringList, families);
        QFETCH(QString, expected);
        QCOMPARE(tarnwick::FirstInstalledFamily(families), expected);
    }

    // The forms' families, asked for again after SetUpFonts looked them up: still the name
    // their texts are drawn in, whatever names of them the font database has learnt since.
    void firstInstalledFamilyIsTheDrawnName() {
        for (const QStringList& families : {tarnwick::kGulimFamilies, tarnwick::kTahomaFamilies}) {
            const QString family = tarnwick::FirstInstalledFamily(families);
            QVERIFY2(!family.isEmpty(), qPrintable(families.join(u',') + ": none installed"));
            QCOMPARE(QFontInfo(QFont(family)).family(), family);
            QCOMPARE(tarnwick::FirstInstalledFamily(families), family);
        }
    }

    // A widget with no font of its own (a message box's text, a tooltip, the empty text a
    // new field lays out) is drawn in the window font.
    void applicationFontIsTheWindowFont() {
        QLineEdit field;
        const QString mismatch = FontMismatch(&field, QStringLiteral("Tahoma"), 11, false);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Hangul in a Tahoma text (a label, a button, a tooltip) comes from the Korean font, not
    // from whatever the font system would find for it.
    void windowFontDrawsHangulInTheKoreanFont() {
        const QFontInfo gulim(tarnwick::GulimFont(11));
        QTextLayout layout(QStringLiteral("대기"), tarnwick::WindowFont());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QVERIFY2(!runs.isEmpty(), "the window font draws no Hangul");
        for (const QGlyphRun& run : runs) {
            QVERIFY2(run.rawFont().familyName() == gulim.family(),
                     qPrintable(QStringLiteral("the window font draws Hangul in %1, not in %2")
                                    .arg(run.rawFont().familyName(), gulim.family())));
        }
    }

private:
    QString first;
    QString second;
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
