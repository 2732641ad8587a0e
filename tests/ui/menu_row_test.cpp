/*
 * Paints one menu row through MenuRowDelegate into an image, paints the same title in full with
 * plain QPainter calls into a second one, and requires the two to match in each pixel. The data
 * function supplies the titles, and the test body runs once per title. Both images share one style
 * option, so font, palette and size cannot differ between them.
 */
#include "ui/fonts.h"
#include "ui/menu_row_delegate.h"

#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTest>

// A row draws only the start of a title far wider than itself; what shows must be exactly
// what Qt draws of the whole title.
class MenuRowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tarnwick::SetUpFonts(); }

    void longTitleShowsAsWhole_data() {
        QTest::addColumn<QString>("title");
        const QString path = QStringLiteral("boot/images/linux/long-term-support/amd64/");
        QTest::newRow("a long path") << path.repeated(6) + QStringLiteral("desktop.iso");
        QTest::newRow("narrow letters") << QStringLiteral("il1.|/").repeated(60);
        QTest::newRow("wide letters") << QStringLiteral("WMW").repeated(90);
        QTest::newRow("Hangul") << QStringLiteral("부팅 이미지 모음/").repeated(30);
        // A combining accent on every letter, and decomposed Hangul (lead, vowel, tail).
        QTest::newRow("combining marks") << QStringLiteral("e\u0301a\u0300o\u0308 ").repeated(60) +
                                                QStringLiteral("\u1112\u1161\u11AB").repeated(40);
        // 210 Latin characters come first, so the direction changes only far along the title.
        QTest::newRow("right to left at the end")
            << path.repeated(5) + QStringLiteral("\u05E9\u05DC\u05D5\u05DD").repeated(5);
        // In a right-to-left line the first character stands at the right, so the left end shows
        // the text's end.
        QTest::newRow("right to left throughout")
            << QStringLiteral("\u0645\u0631\u062D\u0628\u0627 ").repeated(50);
        QTest::newRow("short") << QStringLiteral("boot/ubuntu");
    }

    void longTitleShowsAsWhole() {
        QFETCH(QString, title);
        QListWidget list;
        list.setFont(tarnwick::GulimFont(15, true));
        list.addItem(title);
        tarnwick::MenuRowDelegate delegate;
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.rect = QRect(0, 0, 401, tarnwick::MenuRowDelegate::kRowHeight);
        // initFrom() does not fill in the font.
        option.font = list.font();
        // Assigned, not added, to drop the flags from initFrom(): the expected image has no
        // selection or focus.
        option.state = QStyle::State_Enabled;

        // A new QImage has undefined pixels, so the delegate must paint the whole rect to match.
        QImage drawn(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&drawn);
        delegate.paint(&painter, option, list.model()->index(0, 0));
        painter.end();

        QImage whole(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        // begin() resets the painter, so nothing the delegate set carries over.
        painter.begin(&whole);
        painter.fillRect(option.rect, option.palette.brush(QPalette::Active, QPalette::Base));
        painter.setFont(option.font);
        painter.setPen(option.palette.color(QPalette::Active, QPalette::Text));
        // Text starts 2 pixels in and is clipped to the remaining 399 of 401.
        painter.drawText(option.rect.adjusted(2, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
        painter.end();

        QVERIFY2(drawn == whole, "the row shows other pixels than the whole title drawn");
    }
};

QTEST_MAIN(MenuRowTest)
#include "menu_row_test.moc"
