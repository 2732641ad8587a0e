/*
 * Drives the real main window with simulated keys, clicks and drops, and checks what it shows,
 * what its menu table holds, which message boxes it raises and which bytes it writes to menu.lst.
 * Every test function, and every data row of one, gets its own window, dialog, folder and box
 * recorder from init(), and cleanup() closes the window again. Tests that need entries drop a
 * loader first, because the first drop only names the loader; entry titles and commands are then
 * built from paths relative to its folder. The click on btnAdd returns only after the dialog has
 * closed, so whatever happens inside the dialog is queued before that click. Message boxes are
 * recorded in one shared list, which a test clears when its own setup may have raised some.
 */
#include "document/menu_table.h"
#include "tests/support/menu_lst_bytes.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

using tarnwick::BoxKind;
using tarnwick::testing_support::FocusName;
using tarnwick::testing_support::FontMismatch;
using tarnwick::testing_support::kBanner;
using tarnwick::testing_support::kSeparator;
using tarnwick::testing_support::MainWindowFixture;
using tarnwick::testing_support::Shown;
using tarnwick::testing_support::ShownText;

namespace {

// These texts are compared whole with the recorded boxes, so a change of wording in the window has
// to be made here as well.
const QString kNothingToWrite = QStringLiteral("작성할 내용이 없습니다.");
const QString kNoLoader = QStringLiteral("Grub4Dos 로더파일이 지정되지 않았습니다.");
// The limit is spelled out here as 99, while addAtTheLimitOnlyWarns() fills the table up to
// tarnwick::kMaxMenus. The first row of dropReports_data() counts on 99 too, so a new limit
// touches all three places.
const QString kMenuFull = QStringLiteral("메뉴는 최대 99개까지 만들 수 있습니다.");
const QString kUnwritten =
    QStringLiteral("작성하지 않은 변경 내용이 있습니다. 그래도 종료하시겠습니까?");

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills a table for the slot named before that ending, which then runs once for each row
// with init() and cleanup() around it. VerifyAddOnlyWarns() takes an argument and is no slot, so
// it is never run as a test itself.
class MainWindowTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void layout_data();
    void layout();
    void controlsLook();
    void textsHaveGlyphs();
    void listRowsAreDrawnAsTheListBoxDoes();
    void focusOrder();

    void firstDropChoosesTheLoaderOnly();
    void dropOfThreeFilesAppendsThemInOrder();
    void dropReports_data();
    void dropReports();

    void listPicks_data();
    void listPicks();
    void clicksThatPickNothing();
    void movesKeepTheEntryAndItsUnappliedEdits();
    void deletes_data();
    void deletes();
    void typingEnablesApplyAndAPickDropsTheEdit();
    void applyWritesBothFields();
    void applyAndPickWithNoEntry();

    void addBeforeLoaderOnlyWarns();
    void addAtTheLimitOnlyWarns();
    void addThroughTheDialog_data();
    void addThroughTheDialog();
    void secondAddStartsInTheTitle();
    void addDialogBelongsToTheWindow();

    void writeWithEmptyListWritesNothing_data();
    void writeWithEmptyListWritesNothing();
    void endToEndMenuIsByteForByte();
    void writeAsksAboutReplacedCharacters();
    void helpBox();

    void closing_data();
    void closing();

private:
    // A click on btnAdd opens no dialog, only the one warning given.
    void VerifyAddOnlyWarns(const QString& warning);
};

// Runs once, before the first init(), so the fonts are set up before a window is built. layout()
// and textsHaveGlyphs() check the fonts the controls then have.
void MainWindowTest::initTestCase() {
    tarnwick::SetUpFonts();
}

void MainWindowTest::init() {
    OpenWindow();
}

// Qt Test calls this after a failed test too, so a function that left early through QVERIFY or
// QCOMPARE still has its window closed before the next one opens.
void MainWindowTest::cleanup() {
    CloseWindow();
}

void MainWindowTest::startState() {
    QCOMPARE(window->objectName(), QStringLiteral("frmMain"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Tarnwick"));
    // Size, minimum and maximum are the same, which is what keeps the user from resizing the
    // window. The fixed geometries in layout_data() rely on it.
    QCOMPARE(window->size(), QSize(483, 545));
    QCOMPARE(window->minimumSize(), QSize(483, 545));
    QCOMPARE(window->maximumSize(), QSize(483, 545));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY2(flags & Qt::WindowMinimizeButtonHint, "no minimize button");
    QVERIFY2(flags & Qt::WindowCloseButtonHint, "no close button");
    QVERIFY2(flags & Qt::WindowSystemMenuHint, "no system menu");
    QVERIFY2(!(flags & Qt::WindowMaximizeButtonHint), "a maximize button");
    // QRect::center() works in whole pixels and rounds, so two centred rectangles of odd and even
    // size can differ by a pixel each way. The allowance of 2 is for the horizontal and vertical
    // offsets added together.
    const QPoint offCentre =
        window->geometry().center() - window->screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2, "the window opens off the desktop's centre");

    QCOMPARE(List()->count(), 0);
    QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text(), QString());
    QCOMPARE(TimeOut()->currentIndex(), 0);
    QCOMPARE(TimeOut()->currentText(), QStringLiteral("설정안함"));
    VerifyButtons(false, false, false, false);
    for (const char* name : {"btnAdd", "btnMake", "btnHelp1"}) {
        QVERIFY2(Button(name)->isEnabled(), name);
    }
    // The list box and the table behind it are separate, so both are checked to be empty; later
    // tests compare one with the other after each kind of change.
    QCOMPARE(window->table().count(), 0);
    QVERIFY(!window->table().loaderSet());
    QVERIFY2(!dialog->isVisible(), "the dialog shows at start");
    // The focus arrives through the event loop once the window is active, so the check is repeated
    // until it holds or times out.
    QTRY_COMPARE(FocusName(), QByteArray("lbxMenuList"));
    // A scroll area gets its drag and drop events through its viewport, so that is the widget that
    // has to accept them.
    QVERIFY2(List()->viewport()->acceptDrops(), "the list takes no drops");
    QVERIFY2(!window->acceptDrops(), "the window outside the list takes drops");
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
}

// One row per control. A geometry is relative to the parent named in the row: edtTitle at (9, 9)
// in Panel1, which itself stands at (9, 335), is at (18, 344) in the window. Moving a control to
// another parent therefore changes both columns.
void MainWindowTest::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    const QString gulim = QStringLiteral("굴림");
    const QString tahoma = QStringLiteral("Tahoma");
    const QString frm = QStringLiteral("frmMain");
    const QString panel = QStringLiteral("Panel1");
    // clang-format off
    QTest::newRow("edtGrldrPath") << "edtGrldrPath" << frm << QRect(8, 8, 425, 19) << ""
        << "Grub4Dos 로더파일 위치: 다른 grldr 파일을 여기에 끌어 놓으면 그 로더로 새로 "
           "시작합니다 (Ctrl+N: 로더 없이 빈 메뉴로 새로 시작)" << gulim << 11 << false;
    QTest::newRow("btnHelp1") << "btnHelp1" << frm << QRect(439, 8, 24, 19) << "?"
        << "" << tahoma << 11 << false;
    QTest::newRow("Bevel1") << "Bevel1" << frm << QRect(9, 33, 466, 296) << ""
        << "" << tahoma << 11 << false;
    QTest::newRow("Label1") << "Label1" << frm << QRect(16, 47, 66, 13) << "※ 대기 시간"
        << "" << tahoma << 11 << false;
    QTest::newRow("cboTimeOut") << "cboTimeOut" << frm << QRect(88, 43, 103, 21) << "설정안함"
        << "" << gulim << 13 << false;
    QTest::newRow("lbxMenuList") << "lbxMenuList" << frm << QRect(18, 76, 415, 245) << ""
        << "" << gulim << 15 << true;
    QTest::newRow("btnUp") << "btnUp" << frm << QRect(441, 74, 24, 33) << "▲"
        << "선택 위로 올림 (Alt+Up)" << tahoma << 11 << false;
    QTest::newRow("btnDown") << "btnDown" << frm << QRect(441, 114, 24, 33) << "▼"
        << "선택 아래로 내림 (Alt+Down)" << tahoma << 11 << false;
    QTest::newRow("btnAdd") << "btnAdd" << frm << QRect(441, 154, 24, 33) << "┼"
        << "명령어 직접 추가" << tahoma << 11 << true;
    QTest::newRow("btnDelete") << "btnDelete" << frm << QRect(441, 193, 24, 33) << "━"
        << "선택 삭제 (Delete)" << tahoma << 11 << false;
    QTest::newRow("btnTestBoot") << "btnTestBoot" << frm << QRect(441, 239, 24, 33) << "▶"
        << "QEMU로 시험 부팅 (F5)" << tahoma << 11 << false;
    QTest::newRow("btnMake") << "btnMake" << frm << QRect(441, 285, 24, 34) << "⒪"
        << "menu.lst 파일 작성 (Ctrl+S)" << tahoma << 11 << true;
    QTest::newRow("Panel1") << "Panel1" << frm << QRect(9, 335, 466, 201) << ""
        << "" << tahoma << 11 << false;
    QTest::newRow("edtTitle") << "edtTitle" << panel << QRect(9, 9, 415, 23) << ""
        << "메뉴 이름 (title)" << gulim << 15 << true;
    QTest::newRow("mmoCommand") << "mmoCommand" << panel << QRect(9, 38, 415, 153) << ""
        << "메뉴 명령어" << gulim << 13 << true;
    QTest::newRow("btnAffect") << "btnAffect" << panel << QRect(432, 38, 24, 35) << "√"
        << "변경된 내용 적용" << tahoma << 11 << true;
    // clang-format on
}

void MainWindowTest::layout() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    // The search goes through the children at every depth, so finding the control says nothing
    // about where it hangs. The parent is checked separately, before the geometry that is measured
    // from it.
    const QWidget* control = window->findChild<QWidget*>(name);
    QVERIFY2(control, "no control of that name");
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);

    QCOMPARE(ShownText(control), text);
    QCOMPARE(control->toolTip(), toolTip);
    // An empty result means that family, pixel size and weight all match; otherwise the returned
    // text serves as the failure message.
    const QString fontMismatch = FontMismatch(control, family, pixelSize, bold);
    QVERIFY2(fontMismatch.isEmpty(), qPrintable(fontMismatch));
}

void MainWindowTest::controlsLook() {
    QVERIFY2(Control<QLineEdit>("edtGrldrPath")->isReadOnly(), "the loader field is editable");

    QComboBox* timeOut = TimeOut();
    QVERIFY2(!timeOut->isEditable(), "the timeout list takes typed text");
    // Sixteen rows are the unset entry plus 1 to 15 seconds, so the whole list opens without
    // scrolling.
    QCOMPARE(timeOut->maxVisibleItems(), 16);
    // The order matters as well as the texts: index 0 means no timeout and index n means n
    // seconds. endToEndMenuIsByteForByte() relies on this when five steps down from index 0 have
    // to give "timeout 5".
    QStringList expected = {QStringLiteral("설정안함")};
    for (int seconds = 1; seconds <= 15; ++seconds) {
        expected.append(QStringLiteral("%1 초").arg(seconds));
    }
    QStringList items;
    for (int i = 0; i < timeOut->count(); ++i) {
        items.append(timeOut->itemText(i));
    }
    QCOMPARE(items, expected);

    QCOMPARE(List()->frameShape(), QFrame::NoFrame);
    // listRowsAreDrawnAsTheListBoxDoes() looks for these two colours in the drawn pixels.
    QCOMPARE(List()->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(List()->palette().color(QPalette::Text), QColor(Qt::white));

    // Without wrapping, one line in the editor is one line of the command, however long it is.
    QCOMPARE(Command()->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(Command()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(Control<QFrame>("Panel1")->frameShadow(), QFrame::Sunken);
}

// Every text and tooltip, the symbol buttons and the Korean ones above all, must have
// glyphs in the font of its control rather than show as boxes.
void MainWindowTest::textsHaveGlyphs() {
    // findChildren() leaves out the window it is called on, so the window's title is put in by
    // hand. The add dialog is a child of the window, so its buttons, labels and tooltips are
    // covered as well.
    QList<QPair<const QWidget*, QString>> texts = {{window.get(), window->windowTitle()}};
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
            texts.append({control, button->text()});
        } else if (auto* label = qobject_cast<const QLabel*>(control)) {
            texts.append({control, label->text()});
        }
        texts.append({control, control->toolTip()});
    }
    // The items of the combo box are neither button nor label text, so the loop above does not
    // reach them.
    for (int i = 0; i < TimeOut()->count(); ++i) {
        texts.append({TimeOut(), TimeOut()->itemText(i)});
    }
    for (const auto& [control, text] : texts) {
        const QFontMetrics metrics(control->font());
        // The text is taken as whole code points, since one outside the basic plane would
        // otherwise be looked up as two surrogates. An empty text or tooltip has none and passes.
        for (const char32_t character : text.toUcs4()) {
            QVERIFY2(metrics.inFontUcs4(character),
                     qPrintable(
                         QStringLiteral("%1, %2: no glyph for %3")
                             .arg(control->objectName(), text, QString::fromUcs4(&character, 1))));
        }
    }
}

void MainWindowTest::listRowsAreDrawnAsTheListBoxDoes() {
    DropLoader();
    // A title far wider than the list, and a short one below it.
    DropEntries({QString(60, u'W'), QStringLiteral("short")});
    ClickRow(0);
    // Away from the list, whose focus rectangle would line the selected row.
    Title()->setFocus();
    QListWidget* list = List();
    for (int row = 0; row < list->count(); ++row) {
        // Rows are 20 pixels high with no gap between them: row 0 covers y 0 to 19 and row 1
        // covers y 20 to 39. The pixel positions below are worked out from this.
        const QRect rect = list->visualItemRect(list->item(row));
        QCOMPARE(rect, QRect(0, row * 20, list->viewport()->width(), 20));
    }

    const QImage image = list->viewport()->grab().toImage();
    // The focus is in the title now, but the window is still the active one, so the selected row
    // takes its colours from the Active group.
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor highlightText = list->palette().color(QPalette::Active, QPalette::HighlightedText);
    // Tells whether column x of the row starting at top has a pixel of exactly this colour. It
    // looks at y from top + 3 to top + 16, which leaves out 3 of the row's 20 pixels at each end.
    // For row 1, with top 20, that is y 23 to 36.
    const auto rowHasColourAt = [&image](int top, int x, const QColor& colour) {
        for (int y = top + 3; y < top + 17; ++y) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
        return false;
    };
    // The highlight has to fill the row from its very left edge, and not start where the text
    // does.
    QCOMPARE(image.pixelColor(0, 1), highlight);
    QVERIFY2(!rowHasColourAt(0, 0, highlightText) && !rowHasColourAt(0, 1, highlightText),
             "text drawn left of its 2-pixel indent");
    // No ellipsis: the wide title's letters run to the row's right edge.
    QVERIFY2(rowHasColourAt(0, image.width() - 3, highlightText) ||
                 rowHasColourAt(0, image.width() - 5, highlightText),
             "the wide title stops short of the right edge");
    // This pixel is at the right end of row 1, one line below its top. It must be black, so the
    // highlight of row 0 neither runs over into it nor is used for an unselected row.
    QCOMPARE(image.pixelColor(image.width() - 1, 21), QColor(Qt::black));
    bool white = false;
    // Starts at 2, past the indent. One white pixel in these columns is enough, because the exact
    // shape of the letters depends on the font.
    for (int x = 2; x < 40 && !white; ++x) {
        white = rowHasColourAt(20, x, QColor(Qt::white));
    }
    QVERIFY2(white, "the unselected title is not white on black");
    // The two rows end at y 39, so this point is in the empty part of the list, which must have
    // the same black ground.
    QCOMPARE(image.pixelColor(10, 60), QColor(Qt::black));
}

// The focus order, walked with Tab once every control is enabled.
void MainWindowTest::focusOrder() {
    DropLoader();
    DropEntries({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Tab skips disabled controls. The middle one of three rows enables both up and down, and the
    // typed x enables apply, so no button is left out of the walk.
    ClickRow(1);
    QTest::keyClick(Title(), Qt::Key_X);
    VerifyButtons(true, true, true, true);
    List()->setFocus();
    QTRY_COMPARE(FocusName(), QByteArray("lbxMenuList"));

    // The walk starts in lbxMenuList, and its thirteenth Tab has to come back there, which shows
    // that the order is a closed ring. It also shows that Tab leaves mmoCommand, where a plain
    // text edit would by default insert a tab character.
    const QByteArrayList expected = {"btnDown",    "btnUp",       "edtTitle",     "mmoCommand",
                                     "btnAffect",  "btnDelete",   "edtGrldrPath", "btnHelp1",
                                     "btnMake",    "btnTestBoot", "btnAdd",       "cboTimeOut",
                                     "lbxMenuList"};
    QByteArrayList visited;
    for (int i = 0; i < expected.size(); ++i) {
        // The key goes to whichever control has the focus at that moment, so each step depends on
        // the one before. A control that kept the focus would appear twice in the visited names.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(FocusName());
    }
    QCOMPARE(visited, expected);
}

void MainWindowTest::firstDropChoosesTheLoaderOnly() {
    const QString loader = MakeFile(QStringLiteral("grldr"));
    // The images come in the same drop as the loader. They have to be passed over without a
    // message, not added as entries.
    DropPaths({loader, MakeFile(QStringLiteral("a.iso")), MakeFile(QStringLiteral("b.img"))});

    QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text(), loader);
    QVERIFY(window->table().loaderSet());
    // The table keeps the folder with a separator at its end, so the path of the temporary folder
    // gets one before the comparison.
    QCOMPARE(window->table().loaderDir(), QDir::toNativeSeparators(folder->path() + u'/'));
    QCOMPARE(window->table().count(), 0);
    QCOMPARE(List()->count(), 0);
    VerifyButtons(false, false, false, false);
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
}

void MainWindowTest::dropOfThreeFilesAppendsThemInOrder() {
    DropLoader();
    DropEntries({QStringLiteral("boot/ubuntu.iso"), QStringLiteral("dos.IMG"),
                 QStringLiteral("tools/memdisk")});

    // A title is the path below the loader's folder without its image extension, whatever the case
    // of that extension: "dos.IMG" gives "dos". A name without an extension, such as
    // "tools/memdisk", stays whole.
    QCOMPARE(ListTitles(), (QStringList{QStringLiteral("boot/ubuntu"), QStringLiteral("dos"),
                                        QStringLiteral("tools/memdisk")}));
    // The last file added ends up selected, with its title and command in the editor. Hence up is
    // enabled and down is not.
    VerifySelectedAndShown(2);
    QCOMPARE(Command()->commandText(),
             QStringLiteral("find --set-root /tools/memdisk\r\nchainloader /tools/memdisk"));
    QCOMPARE(Command()->blockCount(), 2);
    VerifyButtons(true, false, true, false);
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
}

// One row is one drop. With loaderFirst false, the drop under test is itself the one that should
// name the loader. This function runs before init() has made a folder, so paths and expected
// warnings carry "@" in its place, and dropReports() puts the real folder in with Resolve().
void MainWindowTest::dropReports_data() {
    QTest::addColumn<bool>("loaderFirst");
    QTest::addColumn<int>("entriesBefore");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("titlesAdded");
    QTest::addColumn<QStringList>("warnings");
    // Made before the drop: files, and folders where a name ends with "/".
    QTest::addColumn<QStringList>("made");

    const QString outside = QDir::toNativeSeparators(QDir::tempPath() + "/outside.iso");
    // With 97 entries in place there is room for two more: in1 and in2 bring the table to 99, and
    // in3 is only counted as left out. The two refused files take no room, although they stand
    // among the good ones. All three reasons come in one box, separated by blank lines.
    QTest::newRow("each refusal, the other paths added up to the limit")
        << true << 97
        << QStringList{outside, "@/in1.iso", "@/bad\nname.iso", "@/in2.iso", "@/in3.iso"}
        << QStringList{"in1", "in2"}
        << QStringList{"로더파일 위치 밖에 있는 파일은 추가할 수 없습니다.\r\n" + outside +
                       "\r\n\r\n"
                       "경로에 줄바꿈이나 탭 같은 제어 문자가 있는 파일은 추가할 수 없습니다.\r\n"
                       "@/bad\u240Aname.iso\r\n\r\n"
                       "메뉴는 최대 99개까지 만들 수 있습니다.\r\n"
                       "추가하지 못한 파일: 1개"}
        << QStringList{};

    // Twelve files outside the folder. The box is expected to name the first ten, x0 to x9, and to
    // give the other 12 - 10 = 2 as a number only.
    QStringList many;
    QString listed;
    for (int i = 0; i < 12; ++i) {
        const QString path =
            QDir::toNativeSeparators(QDir::tempPath() + "/x" + QString::number(i) + ".iso");
        many.append(path);
        if (i < 10) {
            listed += "\r\n" + path;
        }
    }
    QTest::newRow("a long list is cut")
        << true << 0 << many << QStringList{}
        << QStringList{"로더파일 위치 밖에 있는 파일은 추가할 수 없습니다." + listed + "\r\n외 2개"}
        << QStringList{};

    // The path of a loader is held to the same rule as that of an entry. In the box a tab is shown
    // as U+2409, as the line feed in the first row is shown as U+240A, so a path cannot break the
    // one-path-per-line list.
    QTest::newRow("a loader path with a tab")
        << false << 0 << QStringList{"@/gr\tldr"} << QStringList{}
        << QStringList{"경로에 줄바꿈이나 탭 같은 제어 문자가 있는 파일은 추가할 수 없습니다.\r\n"
                       "@/gr\u2409ldr"}
        << QStringList{};

    // This warning does not refuse anything: all three files are added, and one box names the two
    // with characters outside ASCII.
    QTest::newRow("non-ASCII paths are added with one warning")
        << true << 0 << QStringList{"@/a.iso", "@/우분투.iso", "@/부팅/b.img"}
        << QStringList{"a", "우분투", "부팅/b"}
        << QStringList{"다음 파일은 경로에 한글 등 ASCII 밖의 문자가 있어 Grub4Dos가 찾지 못할 "
                       "수 있습니다:\r\n@/우분투.iso\r\n@/부팅/b.img"}
        << QStringList{};

    // A refusal and a non-ASCII warning are two boxes, and their order is part of the check. In
    // the first row several refusals share a single one.
    QTest::newRow("refusals first, then the non-ASCII warning")
        << true << 0 << QStringList{outside, "@/가.iso"} << QStringList{"가"}
        << QStringList{"로더파일 위치 밖에 있는 파일은 추가할 수 없습니다.\r\n" + outside,
                       "다음 파일은 경로에 한글 등 ASCII 밖의 문자가 있어 Grub4Dos가 찾지 못할 "
                       "수 있습니다:\r\n@/가.iso"}
        << QStringList{};

    // U+2028, U+0085 and U+2029 count as line breaks just as CR and LF do. All three are shown as
    // U+2424, and the ordinary file between them is still added.
    QTest::newRow("Unicode line breaks in names")
        << true << 0
        << QStringList{"@/x\u2028reboot.iso", "@/ok.iso", "@/a\u0085b.img", "@/c\u2029d"}
        << QStringList{"ok"}
        << QStringList{"경로에 줄바꿈이나 탭 같은 제어 문자가 있는 파일은 추가할 수 없습니다.\r\n"
                       "@/x\u2424reboot.iso\r\n@/a\u2424b.img\r\n@/c\u2424d"}
        << QStringList{};

    // Whether a path is inside the folder is decided after "." and ".." are worked out:
    // "@/sub/../in.iso" is simply "in", while "@/../outside.iso" leaves the folder. The box still
    // shows the refused path as it was dropped.
    QTest::newRow("through .. out of the loader's folder, and . inside it")
        << true << 0 << QStringList{"@/../outside.iso", "@/sub/../in.iso", "@/./dot.iso"}
        << QStringList{"in", "dot"}
        << QStringList{"로더파일 위치 밖에 있는 파일은 추가할 수 없습니다.\r\n@/../outside.iso"}
        << QStringList{};

    // The files are made with b before A, so the expected order cannot come from the order of
    // creation. The subfolder is searched too, and notes.txt is passed over without a warning.
    QTest::newRow("a folder: its images in name order")
        << true << 0 << QStringList{"@/isos"} << QStringList{"isos/A", "isos/b", "isos/sub/c"}
        << QStringList{}
        << QStringList{"isos/b.iso", "isos/A.img", "isos/sub/c.ima", "isos/notes.txt"};

    // Both folders are reported in one box, and the file dropped with them is still added. texts
    // holds a file, so it is the lack of images that counts and not emptiness.
    QTest::newRow("folders without images")
        << true << 0 << QStringList{"@/empty", "@/texts", "@/x.iso"} << QStringList{"x"}
        << QStringList{"CD나 플로피 이미지(.iso, .ima, .img)가 없는 폴더는 추가할 수 없습니다.\r\n"
                       "@/empty\r\n@/texts"}
        << QStringList{"empty/", "texts/readme.txt", "x.iso"};

    // The folder comes first in the drop and is refused as a loader; the single box expected names
    // it and nothing else.
    QTest::newRow("a folder as the first drop")
        << false << 0 << QStringList{"@/stick", "@/stick/grldr"} << QStringList{}
        << QStringList{"폴더는 로더파일로 지정할 수 없습니다. grldr 파일을 넣으세요.\r\n@/stick"}
        << QStringList{"stick/grldr"};
#ifndef Q_OS_WIN
    // On Windows "\" separates the names, as it does in the menu.
    QTest::newRow("a backslash in a name")
        << true << 0 << QStringList{"@/a\\b.iso", "@/c.iso"} << QStringList{"c"}
        << QStringList{"이름에 \\ 문자가 있는 파일은 추가할 수 없습니다. 메뉴에서는 이 문자가 "
                       "폴더 구분 문자가 됩니다.\r\n@/a\\b.iso"}
        << QStringList{};
#endif
}

void MainWindowTest::dropReports() {
    QFETCH(bool, loaderFirst);
    QFETCH(int, entriesBefore);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, titlesAdded);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, made);
    // Files and folders have to exist before the drop, since a dropped folder is searched at that
    // moment.
    for (const QString& name : made) {
        if (name.endsWith(u'/')) {
            QVERIFY(QDir(folder->path()).mkpath(name));
        } else {
            MakeFile(name);
        }
    }
    if (loaderFirst) {
        DropLoader();
    }
    // Path() only names the filler files and does not create them; a file path need not exist to
    // become an entry. The count is checked so that a row about the limit cannot pass with too few
    // entries.
    if (entriesBefore > 0) {
        QStringList filler;
        for (int i = 0; i < entriesBefore; ++i) {
            filler.append(Path(QStringLiteral("e%1").arg(i)));
        }
        DropPaths(filler);
        QCOMPARE(window->table().count(), entriesBefore);
    }
    // Only the boxes raised by the drop under test are to be counted, not any from the loader or
    // the filler.
    boxes->clear();

    DropPaths(Resolve(paths));

    // The filler entries are cut off the front, which leaves the titles this drop appended, in
    // their order.
    QCOMPARE(TableTitles().mid(entriesBefore), titlesAdded);
    QCOMPARE(ListTitles(), TableTitles());
    if (!titlesAdded.isEmpty()) {
        VerifySelectedAndShown(window->table().count() - 1);
    }
    const QStringList expected = Resolve(warnings);
    QCOMPARE(boxes->boxes().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(boxes->boxes()[i].kind, BoxKind::Warning);
        QVERIFY2(boxes->boxes()[i].text == expected[i],
                 qPrintable(QStringLiteral("box %1, expected %2")
                                .arg(Shown(boxes->boxes()[i].text), Shown(expected[i]))));
    }
}

// Each pick raises the list's click handler once, seen in what it does: the editor fields
// show the picked entry (the typed edit is dropped) and apply is disabled again.
void MainWindowTest::listPicks_data() {
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("expectedRow");

    // The rows that listPicks() makes are 0 alpha, 1 beta, 2 gamma, 3 Beetle and 4 delta. Expected
    // rows here and below refer to them.
    QTest::newRow("Down") << 1 << QList<int>{Qt::Key_Down} << 2;
    QTest::newRow("Up") << 1 << QList<int>{Qt::Key_Up} << 0;
    QTest::newRow("Up on the first row, which stays") << 0 << QList<int>{Qt::Key_Up} << 0;
    QTest::newRow("Right and Down on the last row")
        << 4 << QList<int>{Qt::Key_Right, Qt::Key_Down} << 4;
    QTest::newRow("End") << 1 << QList<int>{Qt::Key_End} << 4;
    QTest::newRow("Home") << 3 << QList<int>{Qt::Key_Home} << 0;
    QTest::newRow("PageDown") << 0 << QList<int>{Qt::Key_PageDown} << 4;
    QTest::newRow("type-ahead g") << 0 << QList<int>{Qt::Key_G} << 2;
    QTest::newRow("type-ahead b: the first row, any case") << 4 << QList<int>{Qt::Key_B} << 1;
    // Letters add up to a prefix, compared without regard to case: "b" and "be" find beta on row
    // 1, and "bee" finds Beetle on row 3. In the Backspace row after this, "bee" shrinks to "be",
    // which leads back to row 1.
    QTest::newRow("type-ahead bee") << 0 << QList<int>{Qt::Key_B, Qt::Key_E, Qt::Key_E} << 3;
    // The selection stays where it is, yet the key still has to raise a pick, which listPicks()
    // sees by the edit being dropped.
    QTest::newRow("type-ahead with no match") << 2 << QList<int>{Qt::Key_Q} << 2;
    QTest::newRow("Backspace after letters")
        << 0 << QList<int>{Qt::Key_B, Qt::Key_E, Qt::Key_E, Qt::Key_Backspace} << 1;
    // With no letters typed before it, Backspace goes to the first row.
    QTest::newRow("Backspace") << 3 << QList<int>{Qt::Key_Backspace} << 0;
    QTest::newRow("a click on the selected row") << 2 << QList<int>{} << 2;
}

void MainWindowTest::listPicks() {
    QFETCH(int, startRow);
    QFETCH(QList<int>, keys);
    QFETCH(int, expectedRow);
    DropLoader();
    DropEntries({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma"),
                 QStringLiteral("Beetle"), QStringLiteral("delta")});
    ClickRow(startRow);

    for (const int key : keys) {
        // An edit is typed before each list key, so that apply is enabled and a pick shows by
        // disabling it. That makes a pick visible even where the row does not change, as with Up
        // on row 0.
        QTest::keyClick(Title(), Qt::Key_X);
        QVERIFY2(Button("btnAffect")->isEnabled(), "typing did not enable apply");
        QTest::keyClick(List(), Qt::Key(key));
        QVERIFY2(!Button("btnAffect")->isEnabled(), "a key in the list raised no pick");
    }
    // A row without keys stands for a click on the row that is already selected, which has to drop
    // the typed edit too.
    if (keys.isEmpty()) {
        QTest::keyClick(Title(), Qt::Key_X);
        ClickRow(startRow);
    }

    VerifySelectedAndShown(expectedRow);
    VerifyButtons(expectedRow > 0, expectedRow < 4, true, false);
}

// Qt would clear the selection on a click below the rows and select on a right click; the
// list does neither, and no pick is raised.
void MainWindowTest::clicksThatPickNothing() {
    DropLoader();
    DropEntries({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ClickRow(1);
    QTest::keyClicks(Title(), QStringLiteral("x"));

    // Three rows of 20 pixels end at y 60, so y 200 is in the empty part of the list.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, QPoint(20, 200));
    QTest::mouseClick(List()->viewport(), Qt::RightButton, {},
                      List()->visualItemRect(List()->item(2)).center());

    // Row 1 still being selected rules out a changed selection, and "Bx" rules out a pick, which
    // would have put back "B".
    QCOMPARE(List()->selectedItems(), QList<QListWidgetItem*>{List()->item(1)});
    QCOMPARE(Title()->text(), QStringLiteral("Bx"));
    VerifyButtons(true, true, true, true);
}

void MainWindowTest::movesKeepTheEntryAndItsUnappliedEdits() {
    DropLoader();
    DropEntries({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ClickRow(1);
    QTest::keyClicks(Title(), QStringLiteral("x"));
    QCOMPARE(Title()->text(), QStringLiteral("Bx"));

    // The table still says "B" while the title field says "Bx": the move carries the stored entry
    // along and leaves the unapplied text alone, so apply stays enabled throughout.
    Click("btnUp");
    QCOMPARE(TableTitles(), (QStringList{"B", "A", "C"}));
    QCOMPARE(ListTitles(), TableTitles());
    QCOMPARE(List()->currentRow(), 0);
    QCOMPARE(Title()->text(), QStringLiteral("Bx"));
    VerifyButtons(false, true, true, true);

    Click("btnDown");
    QCOMPARE(TableTitles(), (QStringList{"A", "B", "C"}));
    QCOMPARE(List()->currentRow(), 1);
    QCOMPARE(Title()->text(), QStringLiteral("Bx"));
    VerifyButtons(true, true, true, true);

    Click("btnDown");
    QCOMPARE(TableTitles(), (QStringList{"A", "C", "B"}));
    QCOMPARE(List()->currentRow(), 2);
    VerifyButtons(true, false, true, true);
}

void MainWindowTest::deletes_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");

    // The selection keeps its row number, or moves to the new last row when that number is gone.
    // Deleting row 2 of three selects row 1; deleting row 1 of three keeps row 1, where C now
    // stands. Up and down follow from the new position, and -1 stands for an empty list.
    QTest::newRow("the last of three") << 3 << 2 << QStringList{"A", "B"} << 1 << true << false;
    QTest::newRow("the first of three") << 3 << 0 << QStringList{"B", "C"} << 0 << false << true;
    QTest::newRow("the middle of three") << 3 << 1 << QStringList{"A", "C"} << 1 << true << false;
    QTest::newRow("the middle of four")
        << 4 << 1 << QStringList{"A", "C", "D"} << 1 << true << true;
    QTest::newRow("the last of two") << 2 << 1 << QStringList{"A"} << 0 << false << false;
    QTest::newRow("the only one") << 1 << 0 << QStringList{} << -1 << false << false;
}

void MainWindowTest::deletes() {
    QFETCH(int, entries);
    QFETCH(int, row);
    QFETCH(QStringList, titles);
    QFETCH(int, selected);
    QFETCH(bool, up);
    QFETCH(bool, down);
    DropLoader();
    DropEntries(QStringList{"A", "B", "C", "D"}.mid(0, entries));
    ClickRow(row);

    Click("btnDelete");

    QCOMPARE(TableTitles(), titles);
    if (selected >= 0) {
        VerifySelectedAndShown(selected);
    } else {
        QCOMPARE(List()->count(), 0);
        QCOMPARE(Title()->text(), QString());
        QCOMPARE(Command()->commandText(), QString());
    }
    VerifyButtons(up, down, selected >= 0, false);
}

void MainWindowTest::typingEnablesApplyAndAPickDropsTheEdit() {
    // Only with an entry to apply to.
    QTest::keyClick(Title(), Qt::Key_X);
    VerifyButtons(false, false, false, false);

    DropLoader();
    DropEntries({QStringLiteral("A"), QStringLiteral("B")});
    // Keys that only move the focus are not typing.
    Title()->setFocus();
    QTest::keyClick(Title(), Qt::Key_Tab);
    QTest::keyClick(Command(), Qt::Key_Backtab);
    VerifyButtons(true, false, true, false);

    // Shift alone leaves the text as it was, yet it enables apply: the button goes by key presses,
    // not by a comparison of the texts. The question on closing is different, see the row "typed
    // and erased again" in closing_data().
    QTest::keyClick(Command(), Qt::Key_Shift);
    VerifyButtons(true, false, true, true);
    // Row 1 is already the selected one, since the drop selected its last entry. The click is a
    // pick all the same.
    ClickRow(1);
    VerifyButtons(true, false, true, false);

    QTest::keyClicks(Title(), QStringLiteral("typed"));
    VerifyButtons(true, false, true, true);
    ClickRow(0);
    VerifySelectedAndShown(0);
    VerifyButtons(false, true, true, false);
    QCOMPARE(TableTitles(), (QStringList{"A", "B"}));
}

// Both fields go into the selected entry: the title with no line break, the command with
// CR LF between its lines.
void MainWindowTest::applyWritesBothFields() {
    DropLoader();
    DropEntries({QStringLiteral("A"), QStringLiteral("boot/x.iso"), QStringLiteral("C")});
    ClickRow(1);
    QCOMPARE(Command()->blockCount(), 4);

    Title()->setFocus();
    Title()->selectAll();
    // The paste brings a second line, and the title field keeps only what comes before the break.
    // In menu.lst a title takes one line, so the rest would become a line of its own there.
    QApplication::clipboard()->setText(QStringLiteral("Ubuntu\r\nmap --hook"));
    QTest::keyClick(Title(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Title()->text(), QStringLiteral("Ubuntu"));
    // The cursor goes to the end first, so that Return and "boot" make a fifth line after the four
    // already there instead of splitting one of them.
    Command()->moveCursor(QTextCursor::End);
    QTest::keyClick(Command(), Qt::Key_Return);
    QTest::keyClicks(Command(), QStringLiteral("boot"));
    VerifyButtons(true, true, true, true);

    Click("btnAffect");

    const QString command = QStringLiteral("find --set-root /boot/x.iso\r\n"
                                           "map /boot/x.iso (0xff) || map --mem /boot/x.iso "
                                           "(0xff)\r\n"
                                           "map --hook\r\n"
                                           "chainloader (0xff)\r\n"
                                           "boot");
    QCOMPARE(window->table().At(1).title, QStringLiteral("Ubuntu"));
    QCOMPARE(window->table().At(1).command, command);
    QCOMPARE(TableTitles(), (QStringList{"A", "Ubuntu", "C"}));
    VerifySelectedAndShown(1);
    VerifyButtons(true, true, true, false);
}

// After a key press and the deletion of the only entry, apply is still enabled with no
// entry selected; Backspace on the empty list raises the click handler with no entry.
void MainWindowTest::applyAndPickWithNoEntry() {
    QTest::keyClick(List(), Qt::Key_Backspace);
    VerifyButtons(false, false, false, false);

    DropLoader();
    DropEntries({QStringLiteral("A")});
    QTest::keyClicks(Title(), QStringLiteral("x"));
    Click("btnDelete");
    VerifyButtons(false, false, false, true);

    // There is no entry to write into, so the click must add no row and raise no box; it only
    // disables the button again.
    Click("btnAffect");
    QCOMPARE(window->table().count(), 0);
    QCOMPARE(List()->count(), 0);
    VerifyButtons(false, false, false, false);

    QTest::keyClicks(Command(), QStringLiteral("y"));
    QTest::keyClick(List(), Qt::Key_Backspace);
    QTest::keyClick(List(), Qt::Key_Down);
    QCOMPARE(window->table().count(), 0);
    VerifyButtons(false, false, false, false);
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
}

void MainWindowTest::VerifyAddOnlyWarns(const QString& warning) {
    bool opened = false;
    // Queued before the click because an opened dialog would hold the click until it is closed. In
    // that case this runs inside the dialog, notes that it was visible and closes it, so the test
    // fails instead of hanging.
    QTimer::singleShot(0, dialog.get(), [this, &opened] {
        opened = dialog->isVisible();
        dialog->reject();
    });
    Click("btnAdd");
    // With no dialog opened, the timer may not have fired yet. It has to run now, while opened,
    // which it holds by reference, still exists.
    QTest::qWait(0);

    QVERIFY2(!opened, "the dialog opened");
    QCOMPARE(boxes->boxes().size(), 1);
    QCOMPARE(boxes->boxes().first().kind, BoxKind::Warning);
    QCOMPARE(boxes->boxes().first().text, warning);
}

void MainWindowTest::addBeforeLoaderOnlyWarns() {
    VerifyAddOnlyWarns(kNoLoader);
    QCOMPARE(window->table().count(), 0);
}

void MainWindowTest::addAtTheLimitOnlyWarns() {
    DropLoader();
    QStringList paths;
    for (int i = 0; i < tarnwick::kMaxMenus; ++i) {
        paths.append(Path(QStringLiteral("e%1").arg(i)));
    }
    DropPaths(paths);
    QCOMPARE(window->table().count(), tarnwick::kMaxMenus);
    QCOMPARE(List()->count(), tarnwick::kMaxMenus);
    // VerifyAddOnlyWarns() expects exactly one box in the list, so whatever the filling raised is
    // removed first.
    boxes->clear();

    VerifyAddOnlyWarns(kMenuFull);
    QCOMPARE(window->table().count(), tarnwick::kMaxMenus);
}

void MainWindowTest::addThroughTheDialog_data() {
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("command");

    // Preset 0 leaves both fields empty. Cancelling must add nothing even after a preset has
    // filled them, while confirming empty fields does add an entry with no title and no command.
    QTest::newRow("cancelled") << 0 << "btnCancel" << false << ""
                               << "";
    QTest::newRow("cancelled after a preset") << 6 << "btnCancel" << false << ""
                                              << "";
    QTest::newRow("empty fields: an empty row") << 0 << "btnInput" << true << ""
                                                << "";
    QTest::newRow("the preset Reboot") << 6 << "btnInput" << true << "Reboot"
                                       << "reboot";
    QTest::newRow("the preset Windows XP") << 3 << "btnInput" << true << "Windows XP"
                                           << "find --set-root /ntldr\r\nchainloader /ntldr";
}

void MainWindowTest::addThroughTheDialog() {
    QFETCH(int, preset);
    QFETCH(QString, button);
    QFETCH(bool, added);
    QFETCH(QString, title);
    QFETCH(QString, command);
    DropLoader();
    DropEntries({QStringLiteral("A"), QStringLiteral("B")});
    ClickRow(0);
    QTest::keyClicks(Title(), QStringLiteral("x"));

    // The name is kept in a variable of its own because AnswerDialog() gets a bare pointer into
    // it, and the dialog is answered only during the click that follows.
    const QByteArray buttonName = button.toLatin1();
    AnswerDialog(preset, buttonName.constData());
    Click("btnAdd");
    QVERIFY2(!dialog->isVisible(), "the dialog is still open");

    // A cancelled dialog leaves everything as it was: the entries, the selection and the unapplied
    // "Ax" in the title.
    if (!added) {
        QCOMPARE(TableTitles(), (QStringList{"A", "B"}));
        QCOMPARE(List()->currentRow(), 0);
        QCOMPARE(Title()->text(), QStringLiteral("Ax"));
        VerifyButtons(false, true, true, true);
        return;
    }
    QCOMPARE(TableTitles(), (QStringList{"A", "B", title}));
    QCOMPARE(window->table().At(2).command, command);
    VerifySelectedAndShown(2);
    // Apply is still enabled from the x typed before, although the fields now show the new entry.
    // Adding through the dialog does not disable it, as a pick in the list would.
    VerifyButtons(true, false, true, true);
    QCOMPARE(window->focusWidget(), List());
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
}

// After a confirmation with btnInput the focus stays there; at the next opening a typed
// space would confirm an empty entry and the rest of the keys would reach the main window.
void MainWindowTest::secondAddStartsInTheTitle() {
    DropLoader();
    DropEntries({QStringLiteral("A"), QStringLiteral("B")});
    AnswerDialog(0, "btnInput");
    Click("btnAdd");
    QCOMPARE(TableTitles(), (QStringList{"A", "B", ""}));

    QTimer::singleShot(0, dialog.get(), [this] {
        // The user types once the dialog is the active window; a window system may show it
        // before it activates it, and until then the keys are the main window's.
        QTRY_VERIFY2(QApplication::activeWindow() == dialog, "btnAdd opened no active dialog");
        // The keys go to whatever has the focus and not to the title by name, since where the
        // focus starts is the very thing tested.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("my title"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnInput")),
                          Qt::LeftButton);
    });
    // If the steps above give up before they press btnInput, nothing else would close the dialog
    // and the click below would never return. After ten seconds this closes it, and the checks
    // that follow report the failure.
    QTimer::singleShot(10000, dialog.get(), &QDialog::reject);
    Click("btnAdd");

    QVERIFY2(!dialog->isVisible(), "the dialog is still open");
    QCOMPARE(TableTitles(), (QStringList{"A", "B", "", "my title"}));
    VerifySelectedAndShown(3);
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
}

// The dialog is the window's own: above it, centred on it at the first opening, and on
// Windows owned by it natively, so that the task bar shows one button for the tool.
void MainWindowTest::addDialogBelongsToTheWindow() {
    QCOMPARE(dialog->parentWidget(), window.get());
    DropLoader();
    // Off the desktop's centre, where the dialog would open without an owner.
    window->move(window->pos() + QPoint(150, 100));
    // Lets the move be processed before the dialog opens and is measured against the window's new
    // place.
    QTest::qWait(0);

    // The steps in the dialog only collect these values, and the checks come after the click. A
    // failed QVERIFY inside the lambda would return from the lambda alone, before reject(), and
    // leave the dialog open. The two flags start with the values that pass, so platforms without
    // the native check are not affected.
    QWindow* transientParent = nullptr;
    QPoint offCentre;
    bool nativeOwner = true;
    bool ownTaskBarButton = false;
    QTimer::singleShot(0, dialog.get(), [&] {
        QTRY_VERIFY2(dialog->isVisible(), "btnAdd opened no dialog");
        transientParent = dialog->windowHandle()->transientParent();
        offCentre = dialog->frameGeometry().center() - window->frameGeometry().center();
#ifdef Q_OS_WIN
        // With another platform plugin, such as offscreen, winId() is no real window handle, and
        // the Windows calls would have nothing to ask about.
        if (QGuiApplication::platformName() == QLatin1String("windows")) {
            const auto handle = reinterpret_cast<HWND>(dialog->winId());
            nativeOwner = GetWindow(handle, GW_OWNER) == reinterpret_cast<HWND>(window->winId());
            // This style puts a window on the task bar even when it has an owner, so checking the
            // owner alone would not be enough.
            ownTaskBarButton = (GetWindowLongPtrW(handle, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
        }
#endif
        dialog->reject();
    });
    Click("btnAdd");

    QVERIFY2(transientParent == window->windowHandle(), "the dialog is not the window's own");
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("the dialog opened %1, %2 off the window's centre")
                            .arg(offCentre.x())
                            .arg(offCentre.y())));
    QVERIFY2(nativeOwner, "Windows does not see the main window as the dialog's owner");
    QVERIFY2(!ownTaskBarButton, "the dialog has a task-bar button of its own");
}

void MainWindowTest::writeWithEmptyListWritesNothing_data() {
    QTest::addColumn<bool>("loader");
    QTest::addColumn<bool>("entryDeleted");
    // Three ways to have an empty list. All of them have to give the same information box, even
    // where no loader has been chosen yet.
    QTest::newRow("no loader") << false << false;
    QTest::newRow("a loader, no entry") << true << false;
    QTest::newRow("the only entry deleted") << true << true;
}

void MainWindowTest::writeWithEmptyListWritesNothing() {
    QFETCH(bool, loader);
    QFETCH(bool, entryDeleted);
    if (loader) {
        DropLoader();
    }
    if (entryDeleted) {
        DropEntries({QStringLiteral("A")});
        // The drop has left its entry selected, so the button can delete it without a click on the
        // row.
        Click("btnDelete");
    }

    Click("btnMake");

    QCOMPARE(boxes->boxes().size(), 1);
    QCOMPARE(boxes->boxes().first().kind, BoxKind::Information);
    QCOMPARE(boxes->boxes().first().text, kNothingToWrite);
    // The file is looked for on the disk, because the message alone does not prove that nothing
    // was written.
    QVERIFY2(!QFile::exists(MenuLst()), "menu.lst was written");
}

// A whole run as a user makes it, on a real folder.
void MainWindowTest::endToEndMenuIsByteForByte() {
    DropLoader();
    DropEntries({QStringLiteral("boot/ubuntu 22.04.iso"), QStringLiteral("images/dos.IMG")});
    AnswerDialog(6, "btnInput");
    Click("btnAdd");
    TimeOut()->setFocus();
    // Five steps down from index 0 reach index 5, which reads "5 초" and has to come out as
    // "timeout 5".
    for (int step = 0; step < 5; ++step) {
        QTest::keyClick(TimeOut(), Qt::Key_Down);
    }
    QCOMPARE(TimeOut()->currentText(), QStringLiteral("5 초"));

    Click("btnMake");

    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    QFile file(MenuLst());
    QVERIFY2(file.open(QIODevice::ReadOnly), "no menu.lst next to the loader");
    const QByteArray separator = "\r\n\r\n" + kSeparator + "\r\n";
    const QByteArray expected =
        kBanner + "timeout 5\r\n\r\n" + separator + "title boot/ubuntu 22.04\r\n" +
        "find --set-root /boot/ubuntu\\ 22.04.iso\r\n"
        "map /boot/ubuntu\\ 22.04.iso (0xff) || map --mem /boot/ubuntu\\ 22.04.iso (0xff)\r\n"
        "map --hook\r\n"
        "chainloader (0xff)\r\n" +
        separator + "title images/dos\r\n" +
        "find --set-root /images/dos.IMG\r\n"
        "map --mem /images/dos.IMG (fd0)\r\n"
        "map --hook\r\n"
        "chainloader (fd0)+1\r\n"
        "rootnoverify (fd0)\r\n" +
        separator + "title Reboot\r\nreboot\r\n";
    // The file is opened without the text flag, so CR LF is compared as it stands on the disk.
    QCOMPARE(file.readAll(), expected);
}

void MainWindowTest::writeAsksAboutReplacedCharacters() {
    DropLoader();
    DropEntries({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ClickRow(1);
    Title()->clear();
    // Ő has no form in CP949.
    QTest::sendKeyEvent(QTest::Click, Title(), Qt::Key_unknown, QStringLiteral("Ő"),
                        Qt::NoModifier);
    QTest::keyClicks(Title(), QStringLiteral("rs"));
    Click("btnAffect");
    // The table keeps the character as typed; the replacement takes place only when the file is
    // written.
    QCOMPARE(window->table().At(1).title, QStringLiteral("Őrs"));

    // No answer has been set in this test, so it depends on the new recorder's own answer being
    // the yes under which the file is written.
    Click("btnMake");

    QCOMPARE(boxes->boxes().size(), 1);
    QCOMPARE(boxes->boxes().first().kind, BoxKind::Question);
    // The box numbers entries from 1, so the entry on row 1 is listed as "2.".
    QCOMPARE(boxes->boxes().first().text,
             QStringLiteral("다음 메뉴에는 파일의 문자 코드로 나타낼 수 없는 글자가 있어 \"?\"로 "
                            "바뀌어 쓰입니다. Grub4Dos가 그 파일을 찾지 못할 수 있습니다:\r\n2. "
                            "Őrs\r\n\r\n그래도 작성하시겠습니까?"));
    QVERIFY2(QFile(MenuLst()).size() > 0, "menu.lst was not written after Yes");

    // It was written: closing asks nothing.
    boxes->clear();
    window->close();
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    QVERIFY2(!window->isVisible(), "the window stayed open");
}

void MainWindowTest::helpBox() {
    Click("btnHelp1");
    QCOMPARE(boxes->boxes().size(), 1);
    QCOMPARE(boxes->boxes().first().kind, BoxKind::Information);
    // The line ends are part of the text: breaks in the boxes are CR LF.
    QCOMPARE(boxes->boxes().first().text,
             QStringLiteral("grldr (grub4dos 로더) 위치를 표시합니다.\r\n"
                            "menu.lst에 포함되는 모든 파일은 이 위치를 기준으로\r\n"
                            "상대경로를 갖습니다.\r\n\r\n"
                            "로더파일을 마우스로 잡아 아래 박스에 넣으세요."));
}

// before is a list of steps separated by spaces, which closing() carries out in order. answer is
// what the recorder replies while the window closes, asked tells whether the question is expected,
// and closed whether the window goes away. Where nothing is asked, an answer of No shows that the
// window closes without needing a Yes.
void MainWindowTest::closing_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    QTest::newRow("nothing done") << "" << true << false << true;
    // A chosen loader alone is not a change worth asking about; an added entry is.
    QTest::newRow("only the loader chosen") << "loader" << true << false << true;
    QTest::newRow("an entry added, No") << "loader add" << false << true << false;
    QTest::newRow("an entry added, Yes") << "loader add" << true << true << true;
    QTest::newRow("written") << "loader add write" << false << false << true;
    QTest::newRow("moved after the write") << "loader add write up" << false << true << false;
    QTest::newRow("applied after the write") << "loader add write apply" << false << true << false;
    QTest::newRow("deleted after the write") << "loader add write delete" << false << true << false;
    QTest::newRow("typed but not applied after the write")
        << "loader add write type" << false << true << false;
    // The x is erased again, so the title matches the stored entry and nothing is pending,
    // although keys were pressed.
    QTest::newRow("typed and erased again")
        << "loader add write type erase" << false << false << true;
    QTest::newRow("only the timeout changed after the write")
        << "loader add write timeout" << false << true << false;
    // What counts is the difference from the timeout last written, not the fact that it was
    // touched: one step down and one up end where they began.
    QTest::newRow("the timeout changed and back")
        << "loader add write timeout back" << false << false << true;
    QTest::newRow("only the timeout changed, Yes")
        << "loader add write timeout" << true << true << true;
    // The write leaves the typed text out, so that text is still unsaved when the window closes,
    // and the question has to come even though menu.lst was just written.
    QTest::newRow("written without the pending edit")
        << "loader add type write" << false << true << false;
}

void MainWindowTest::closing() {
    QFETCH(QString, before);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    // An empty string gives no steps at all, which is the row "nothing done".
    for (const QString& step : before.split(u' ', Qt::SkipEmptyParts)) {
        if (step == QStringLiteral("loader")) {
            DropLoader();
        } else if (step == QStringLiteral("add")) {
            DropEntries({QStringLiteral("A"), QStringLiteral("B")});
        } else if (step == QStringLiteral("write")) {
            // Without an edit shown but not applied, if one is asked about.
            boxes->answerQuestionsWith(false);
            Click("btnMake");
        } else if (step == QStringLiteral("up")) {
            Click("btnUp");
        } else if (step == QStringLiteral("apply")) {
            // The button is disabled until something is typed, so this step makes an edit for it
            // to apply.
            QTest::keyClicks(Title(), QStringLiteral("x"));
            Click("btnAffect");
        } else if (step == QStringLiteral("delete")) {
            Click("btnDelete");
        } else if (step == QStringLiteral("type")) {
            QTest::keyClicks(Title(), QStringLiteral("x"));
        } else if (step == QStringLiteral("erase")) {
            QTest::keyClick(Title(), Qt::Key_Backspace);
        } else if (step == QStringLiteral("timeout")) {
            QTest::keyClick(TimeOut(), Qt::Key_Down);
        } else if (step == QStringLiteral("back")) {
            QTest::keyClick(TimeOut(), Qt::Key_Up);
        }
    }
    // The write step may have recorded a question of its own and has set the reply to No. Both are
    // reset here, so that only the closing is counted and it gets the answer of its row.
    boxes->clear();
    boxes->answerQuestionsWith(answer);

    window->close();

    if (asked) {
        QCOMPARE(boxes->boxes().size(), 1);
        QCOMPARE(boxes->boxes().first().kind, BoxKind::Question);
        QCOMPARE(boxes->boxes().first().text, kUnwritten);
        // The box must not take Enter for a yes, or a key pressed out of habit would throw the
        // changes away.
        QVERIFY2(boxes->boxes().first().enterAnswers == tarnwick::Answer::No,
                 "Enter would close the window");
    } else {
        QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    }
    // A refused close leaves the window on the screen, so its visibility tells whether the answer
    // was obeyed.
    QCOMPARE(window->isVisible(), !closed);
}

// The test class is declared in this source file, so the moc output is included after it; without
// that the class would have no meta-object, and the program would not link.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
