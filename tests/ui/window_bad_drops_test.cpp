#include "tests/ui/main_window_fixture.h"
#include "ui/fonts.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

using tarnwick::BoxKind;
using tarnwick::testing_support::DropResult;
using tarnwick::testing_support::kFolderMark;
using tarnwick::testing_support::MainWindowFixture;
using tarnwick::testing_support::ReadAll;
using tarnwick::testing_support::Shown;

// Drops a file manager, a browser or a broken drag source may make: the window takes what
// names a file on this machine, refuses the rest without a crash, and says what it left out.
class WindowBadDropsTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dropsTakeLocalFilesOnly_data();
    void dropsTakeLocalFilesOnly();
    void windowsDropsKeepToTheLoadersDriveInAnyCase_data();
    void windowsDropsKeepToTheLoadersDriveInAnyCase();
    void manyFilesIntoANearlyFullMenu();
    void aVeryLongPathIsKeptWhole();
    void charactersCp949LacksAreAddedAndAskedAboutOnWrite();
};

void WindowBadDropsTest::initTestCase() {
    tarnwick::SetUpFonts();
}

void WindowBadDropsTest::init() {
    OpenWindow();
}

void WindowBadDropsTest::cleanup() {
    CloseWindow();
}

void WindowBadDropsTest::dropsTakeLocalFilesOnly_data() {
    QTest::addColumn<bool>("loaderFirst");
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("possibleActions");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("titles");

    const int all = int(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    const QStringList none;
    // A local file is written as its path ("@/..."): the drag holds its file URL.
    // clang-format off
    QTest::newRow("an empty drop, first") << false << none << "" << all << false << none;
    QTest::newRow("an empty drop") << true << none << "" << all << false << none;
    QTest::newRow("an empty link") << true << QStringList{""} << "" << all << false << none;
    QTest::newRow("a link from a browser")
        << true << QStringList{"https://example.org/x.iso"} << "" << all << false << none;
    QTest::newRow("a link from a browser, first")
        << false << QStringList{"https://example.org/grldr"} << "" << all << false << none;
    QTest::newRow("text") << true << none << "@/x.iso" << all << false << none;
    QTest::newRow("text, first") << false << none << "@/grldr" << all << false << none;
    // A file URL with no path or a relative one names no file here; as the loader it
    // would put menu.lst wherever the tool happened to be started.
    QTest::newRow("a file URL without a path, first")
        << false << QStringList{"file:"} << "" << all << false << none;
    QTest::newRow("a relative file URL, first")
        << false << QStringList{"file:grldr"} << "" << all << false << none;
    QTest::newRow("a relative file URL among files")
        << true << QStringList{"file:x.iso", "@/y.iso"} << "" << all << true << QStringList{"y"};
#ifdef Q_OS_WIN
    // Windows reads "C:grldr" in the current folder of drive C, and "/grldr" on the current
    // drive, whichever they are (elsewhere "/C:grldr" and "/grldr" are files like any other).
    QTest::newRow("a drive-relative file URL, first")
        << false << QStringList{"file:///C:grldr"} << "" << all << false << none;
    QTest::newRow("a drive-relative file URL among files")
        << true << QStringList{"file:///C:x.iso", "@/y.iso"} << "" << all << true
        << QStringList{"y"};
    QTest::newRow("a path without a drive, first")
        << false << QStringList{"file:///grldr"} << "" << all << false << none;
    QTest::newRow("a path without a drive among files")
        << true << QStringList{"file:///x.iso", "@/y.iso"} << "" << all << true
        << QStringList{"y"};
#endif
    QTest::newRow("a local file among links")
        << true << QStringList{"https://example.org/x.iso", "@/boot/y.iso",
                               "ftp://example.org/z.img"}
        << "" << all << true << QStringList{"boot/y"};
    QTest::newRow("a move only: the file manager would delete the file")
        << true << QStringList{"@/x.iso"} << "" << int(Qt::MoveAction) << false << none;
    // clang-format on
}

void WindowBadDropsTest::dropsTakeLocalFilesOnly() {
    QFETCH(bool, loaderFirst);
    QFETCH(QStringList, urls);
    QFETCH(QString, text);
    QFETCH(int, possibleActions);
    QFETCH(bool, accepted);
    QFETCH(QStringList, titles);
    if (loaderFirst) {
        DropLoader();
    }

    auto* mime = new QMimeData;
    QList<QUrl> urlList;
    for (const QString& url : urls) {
        urlList.append(url.startsWith(QChar(kFolderMark))
                           ? QUrl::fromLocalFile(QDir::fromNativeSeparators(Resolve({url}).first()))
                           : QUrl(url));
    }
    if (!urlList.isEmpty()) {
        mime->setUrls(urlList);
    }
    if (!text.isEmpty()) {
        mime->setText(Resolve({text}).first());
    }
    const DropResult result = Drop(mime, Qt::DropActions(possibleActions));

    QCOMPARE(result.enterAccepted, accepted);
    QCOMPARE(result.dropAccepted, accepted);
    if (accepted) {
        QCOMPARE(result.action, Qt::CopyAction);
    }
    QCOMPARE(window->table().loaderSet(), loaderFirst);
    QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text().isEmpty(), !loaderFirst);
    QCOMPARE(TableTitles(), titles);
    QCOMPARE(ListTitles(), titles);
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
}

// Windows names a file by its drive or its share, and in any case of its letters: a file of
// another drive or share is outside the loader's folder, one whose path differs from the
// loader's in case only is inside it. "@^" and "@_" are the loader's folder in capitals and
// in small letters (its drive letter too), which holds isos/a.iso and isos/b.img; the drives
// named need not exist.
void WindowBadDropsTest::windowsDropsKeepToTheLoadersDriveInAnyCase_data() {
#ifndef Q_OS_WIN
    QSKIP("drive letters and shares are Windows paths");
#endif
    QTest::addColumn<QString>("loader");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("refused");

    const QStringList none;
    // clang-format off
    QTest::newRow("another drive")
        << "@/grldr" << QStringList{"D:/x.iso", "@/y.iso"} << QStringList{"y"}
        << QStringList{"D:/x.iso"};
    QTest::newRow("a share")
        << "@/grldr" << QStringList{"//server/share/x.iso", "@/y.iso"} << QStringList{"y"}
        << QStringList{"//server/share/x.iso"};
    QTest::newRow("the loader's folder in other case")
        << "@/grldr" << QStringList{"@^/boot/a.iso", "@_/B.img"} << QStringList{"boot/a", "B"}
        << none;
    QTest::newRow("a folder of the loader's in other case")
        << "@/grldr" << QStringList{"@_/ISOS"} << QStringList{"ISOS/a", "ISOS/b"} << none;
    QTest::newRow("a loader at the root of a drive")
        << "D:/grldr" << QStringList{"D:/boot/u.iso", "d:/DOS.IMG", "C:/x.iso", "@/y.iso"}
        << QStringList{"boot/u", "DOS"} << QStringList{"C:/x.iso", "@/y.iso"};
    // clang-format on
}

void WindowBadDropsTest::windowsDropsKeepToTheLoadersDriveInAnyCase() {
    QFETCH(QString, loader);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, refused);
    const QString folderPath = folder->path();
    const auto spell = [&](QStringList marked) {
        marked.replaceInStrings(QStringLiteral("@^"), folderPath.toUpper());
        marked.replaceInStrings(QStringLiteral("@_"), folderPath.toLower());
        QStringList paths;
        for (const QString& path : Resolve(marked)) {
            paths.append(QDir::toNativeSeparators(path));
        }
        return paths;
    };
    MakeFile(QStringLiteral("isos/a.iso"));
    MakeFile(QStringLiteral("isos/b.img"));
    DropPaths(spell({loader}));
    QCOMPARE(Control<QLineEdit>("edtGrldrPath")->text(), spell({loader}).first());
    boxes->clear();

    DropPaths(spell(paths));

    QCOMPARE(TableTitles(), titles);
    QCOMPARE(ListTitles(), titles);
    if (refused.isEmpty()) {
        QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    } else {
        QCOMPARE(boxes->boxes().size(), 1);
        QCOMPARE(boxes->boxes().first().kind, BoxKind::Warning);
        const QString expected =
            QStringLiteral("로더파일 위치 밖에 있는 파일은 추가할 수 없습니다.\r\n") +
            spell(refused).join(QStringLiteral("\r\n"));
        QVERIFY2(boxes->boxes().first().text == expected,
                 qPrintable(QStringLiteral("box %1, expected %2")
                                .arg(Shown(boxes->boxes().first().text), Shown(expected))));
    }
}

// 150 files onto 95 entries: the first 4 fill the menu, and one warning counts the rest.
void WindowBadDropsTest::manyFilesIntoANearlyFullMenu() {
    DropLoader();
    QStringList filler;
    for (int i = 0; i < 95; ++i) {
        filler.append(Path(QStringLiteral("e%1").arg(i)));
    }
    DropPaths(filler);
    boxes->clear();
    QStringList many;
    for (int i = 0; i < 150; ++i) {
        many.append(Path(QStringLiteral("n%1.iso").arg(i)));
    }

    DropPaths(many);

    QCOMPARE(TableTitles().mid(95), (QStringList{"n0", "n1", "n2", "n3"}));
    QCOMPARE(window->table().count(), tarnwick::kMaxMenus);
    VerifySelectedAndShown(tarnwick::kMaxMenus - 1);
    VerifyButtons(true, false, true, false);
    QCOMPARE(boxes->boxes().size(), 1);
    QCOMPARE(boxes->boxes().first().kind, BoxKind::Warning);
    QCOMPARE(boxes->boxes().first().text,
             QStringLiteral("메뉴는 최대 99개까지 만들 수 있습니다.\r\n추가하지 못한 파일: 146개"));
}

// Nothing on the way from the drop to menu.lst cuts a path short, however long it is.
void WindowBadDropsTest::aVeryLongPathIsKeptWhole() {
    DropLoader();
    const QString loaderDir = window->table().loaderDir();
    QString relative;
    while (loaderDir.size() + relative.size() + 8 < 4000) {
        relative += QStringLiteral("folder/");
    }
    relative += QString(4000 - loaderDir.size() - relative.size() - 4, u'x') + ".iso";
    const QString path = loaderDir + QDir::toNativeSeparators(relative);
    QCOMPARE(path.size(), 4000);

    DropPaths({path});

    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    const QString title = relative.chopped(4);
    QCOMPARE(TableTitles(), QStringList{title});
    VerifySelectedAndShown(0);
    const QString command = window->table().At(0).command;
    QCOMPARE(command.count("/" + relative), 3);

    Click("btnMake");

    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    const QByteArray menu = ReadAll(MenuLst());
    QVERIFY2(menu.contains("\r\ntitle " + title.toLatin1() + "\r\n"), "the title was cut");
    QVERIFY2(menu.contains("\r\nfind --set-root /" + relative.toLatin1() + "\r\n"),
             "the path was cut");
}

// Such paths are added (with the warning every non-ASCII path gets); the write first asks,
// naming the entries whose characters it would replace, and replaces each by one "?".
void WindowBadDropsTest::charactersCp949LacksAreAddedAndAskedAboutOnWrite() {
    DropLoader();
    const QStringList paths =
        Resolve({QStringLiteral("@/Ő.iso"), QStringLiteral("@/plain.iso"),
                 QStringLiteral("@/emoji 😀.img"), QStringLiteral("@/한글.iso")});

    DropPaths(paths);

    QCOMPARE(TableTitles(), (QStringList{"Ő", "plain", "emoji 😀", "한글"}));
    VerifySelectedAndShown(3);
    QCOMPARE(boxes->boxes().size(), 1);
    QCOMPARE(boxes->boxes().first().kind, BoxKind::Warning);
    const QStringList nonAscii = {paths[0], paths[2], paths[3]};
    QCOMPARE(boxes->boxes().first().text,
             QStringLiteral("다음 파일은 경로에 한글 등 ASCII 밖의 문자가 있어 Grub4Dos가 찾지 "
                            "못할 수 있습니다:\r\n") +
                 nonAscii.join("\r\n"));
    boxes->clear();

    // No, which Enter gives, writes nothing; Yes writes with the replacements.
    for (const bool yes : {false, true}) {
        boxes->clear();
        boxes->answerQuestionsWith(yes);
        Click("btnMake");

        QCOMPARE(boxes->boxes().size(), 1);
        const tarnwick::MessageBoxRequest& question = boxes->boxes().first();
        QCOMPARE(question.kind, BoxKind::Question);
        QVERIFY2(question.enterAnswers == tarnwick::Answer::No, "Enter would write");
        QVERIFY2(question.text ==
                     QStringLiteral("다음 메뉴에는 파일의 문자 코드로 나타낼 수 없는 글자가 있어 "
                                    "\"?\"로 바뀌어 쓰입니다. Grub4Dos가 그 파일을 찾지 못할 수 "
                                    "있습니다:\r\n1. Ő\r\n3. emoji 😀\r\n\r\n그래도 "
                                    "작성하시겠습니까?"),
                 qPrintable(Shown(question.text)));
        QCOMPARE(QFile::exists(MenuLst()), yes);
    }
    const QByteArray menu = ReadAll(MenuLst());
    QVERIFY2(menu.contains("\r\ntitle ?\r\nfind --set-root /?.iso\r\n"), menu.constData());
    QVERIFY2(menu.contains("\r\ntitle emoji ?\r\nfind --set-root /emoji\\ ?.img\r\n"),
             menu.constData());
    QVERIFY2(menu.contains("\r\ntitle \xC7\xD1\xB1\xDB\r\n"), "한글 is not in CP949");
}

QTEST_MAIN(WindowBadDropsTest)
#include "window_bad_drops_test.moc"
