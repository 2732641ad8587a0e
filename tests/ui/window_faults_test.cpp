#include "document/menu_writer.h"
#include "tests/support/system_reason.h"
#include "tests/support/write_faults.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

#include <cerrno>
#include <clocale>
#include <optional>

using tarnwick::BoxKind;
using tarnwick::testing_support::AsUnprivilegedUser;
using tarnwick::testing_support::FileSizeLimit;
using tarnwick::testing_support::InjectedWriteFault;
using tarnwick::testing_support::MainWindowFixture;
using tarnwick::testing_support::ReadAll;
using tarnwick::testing_support::SystemReasonFor;
using tarnwick::testing_support::WriteAll;

namespace {

enum class Fault {
    StickPulledOut,   // the loader's folder is gone
    StickUnmounted,   // an empty folder left at its path, as a fixed mount point leaves
    ReadOnlyFolder,   // permission bits, so acting as an ordinary user when root
    DiskFull,         // a file-size limit that the new menu.lst does not fit under
    MenuLstIsAFolder, // something in the file's place that cannot be replaced
    SyncFails,        // the stick fails while the new file is synced, through the fault shim
};

const QByteArray kOldMenu = "the menu written last time\r\n";
const QString kWriteFailed = QStringLiteral("menu.lst 파일을 작성하지 못했습니다.");
const QString kLoaderGone =
    QStringLiteral("Grub4Dos 로더파일을 원래 있던 위치에서 찾을 수 없습니다. USB 스틱이 "
                   "제거되었을 수 있습니다.");

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

// A write that fails through the window: the error box names the file, nothing on the disk
// changes, and once the fault is repaired the same window writes the menu.
class WindowFaultsTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void failedWriteChangesNothingAndTheWindowGoesOn_data();
    void failedWriteChangesNothingAndTheWindowGoesOn();

private:
    QString Stick() const { return folder->filePath(QStringLiteral("stick")); }
    QString StickMenuLst() const { return Stick() + QStringLiteral("/menu.lst"); }
    // Where an unmounted stick's files are while its mount point is empty.
    QString Unmounted() const { return folder->filePath(QStringLiteral("unmounted")); }
    void Break(Fault fault);
    void Repair(Fault fault);
};

void WindowFaultsTest::initTestCase() {
    tarnwick::SetUpFonts();
}

void WindowFaultsTest::init() {
    OpenWindow();
}

void WindowFaultsTest::cleanup() {
    // A folder left read-only by a failed check would outlive the test.
    tarnwick::testing_support::OpenToEveryone(Stick());
    CloseWindow();
}

void WindowFaultsTest::Break(Fault fault) {
    switch (fault) {
    case Fault::StickPulledOut:
        QVERIFY(QDir().rename(Stick(), Unmounted()));
        break;
    case Fault::StickUnmounted:
        QVERIFY(QDir().rename(Stick(), Unmounted()));
        QVERIFY(QDir().mkdir(Stick()));
        break;
    case Fault::ReadOnlyFolder:
        tarnwick::testing_support::MakeReadOnly(Stick());
        break;
    case Fault::DiskFull:
    case Fault::SyncFails:
        break;
    case Fault::MenuLstIsAFolder:
        QVERIFY(QFile::remove(StickMenuLst()));
        QVERIFY(QDir(Stick()).mkdir(QStringLiteral("menu.lst")));
        WriteAll(StickMenuLst() + QStringLiteral("/inside"), kOldMenu);
        break;
    }
}

void WindowFaultsTest::Repair(Fault fault) {
    switch (fault) {
    case Fault::StickPulledOut:
        QVERIFY(QDir().rename(Unmounted(), Stick()));
        break;
    case Fault::StickUnmounted:
        QVERIFY(QDir().rmdir(Stick()));
        QVERIFY(QDir().rename(Unmounted(), Stick()));
        break;
    case Fault::ReadOnlyFolder:
        tarnwick::testing_support::OpenToEveryone(Stick());
        break;
    case Fault::DiskFull:
    case Fault::SyncFails:
        break;
    case Fault::MenuLstIsAFolder:
        QVERIFY(QDir(StickMenuLst()).removeRecursively());
        break;
    }
}

void WindowFaultsTest::failedWriteChangesNothingAndTheWindowGoesOn_data() {
    QTest::addColumn<Fault>("fault");
    // What glibc says for the error, in Korean (EACCES, EFBIG, EISDIR, EIO); a stick that is
    // gone has a box of the tool's own.
    QTest::addColumn<QString>("koreanReason");
    QTest::newRow("the stick pulled out") << Fault::StickPulledOut << QString();
    QTest::newRow("the stick unmounted from its mount point") << Fault::StickUnmounted << QString();
    QTest::newRow("a read-only folder") << Fault::ReadOnlyFolder << QStringLiteral("허가 거부");
    QTest::newRow("a full disk") << Fault::DiskFull << QStringLiteral("파일이 너무 큽니다");
    QTest::newRow("menu.lst is a folder")
        << Fault::MenuLstIsAFolder << QStringLiteral("디렉터리입니다");
    QTest::newRow("the stick fails while syncing")
        << Fault::SyncFails << QStringLiteral("입력/출력 오류");
}

void WindowFaultsTest::failedWriteChangesNothingAndTheWindowGoesOn() {
    QFETCH(Fault, fault);
    if (fault == Fault::ReadOnlyFolder && !AsUnprivilegedUser::Possible()) {
        QSKIP("running as root, which may not act as another user here: permission bits do "
              "not apply");
    }
    // "nobody" must reach the folders QTemporaryDir made for their owner alone.
    tarnwick::testing_support::OpenToEveryone(folder->path());
    QVERIFY(QDir().mkpath(Stick()));
    tarnwick::testing_support::OpenToEveryone(Stick());
    // The stick's menu.lst is loaded at the loader drop, so that the write replaces a file
    // this run knows and keeps no copy of it first: the faults are the write's own.
    WriteAll(StickMenuLst(), kOldMenu);
    DropPaths({MakeFile(QStringLiteral("stick/grldr"))});
    QVERIFY2(boxes->boxes().size() == 1 && boxes->boxes().first().kind == BoxKind::Question,
             qPrintable(boxes->describe()));
    boxes->clear();
    QStringList entries;
    for (int i = 0; i < 10; ++i) {
        entries.append(Path(QStringLiteral("stick/image%1.iso").arg(i)));
    }
    DropPaths(entries);
    const QStringList before = Entries(Stick());
    Break(fault);
    const QStringList broken = Entries(Stick());

    {
        std::optional<AsUnprivilegedUser> nobody;
        std::optional<FileSizeLimit> full;
        std::optional<InjectedWriteFault> failingSync;
        if (fault == Fault::ReadOnlyFolder) {
            nobody.emplace();
        }
        if (fault == Fault::DiskFull) {
            full.emplace(kOldMenu.size() + 256);
        }
        if (fault == Fault::SyncFails) {
            failingSync.emplace("sync:EIO");
        }
        Click("btnMake");
    }

    // 1. The error box names the file and the reason; with the stick gone, the loader
    //    that is no longer where it was.
    const bool stickGone = fault == Fault::StickPulledOut || fault == Fault::StickUnmounted;
    QVERIFY2(boxes->boxes().size() == 1, qPrintable(boxes->describe()));
    QCOMPARE(boxes->boxes().first().kind, BoxKind::Error);
    const QStringList lines = boxes->boxes().first().text.split(QStringLiteral("\r\n"));
    if (stickGone) {
        QCOMPARE(lines, (QStringList{kLoaderGone, Path(QStringLiteral("stick/grldr"))}));
    } else {
        QVERIFY2(lines.size() == 3, qPrintable(boxes->describe()));
        QCOMPARE(lines[0], kWriteFailed);
        QCOMPARE(lines[1], QDir::toNativeSeparators(StickMenuLst()));
        QVERIFY2(!lines[2].isEmpty(), "no reason given");
        if (fault == Fault::SyncFails) {
            QCOMPARE(lines[2], SystemReasonFor(EIO));
        }
    }
    // A Korean user reads the system's reason in Korean.
    if (QLocale::system().language() == QLocale::Korean && !stickGone) {
        QFETCH(QString, koreanReason);
        QVERIFY2(QByteArray(std::setlocale(LC_MESSAGES, nullptr)).startsWith("ko_KR"),
                 "the system has no Korean locale: script/bootstrap generates ko_KR.UTF-8");
        QVERIFY2(lines[2].contains(koreanReason), qPrintable(boxes->describe()));
    }
    // 2. Nothing on the disk changed: no temporary file, no folder made, the old file kept.
    QCOMPARE(Entries(Stick()), broken);
    QStringList folders = {QStringLiteral("stick")};
    if (fault == Fault::StickPulledOut) {
        folders = QStringList{QStringLiteral("unmounted")};
    } else if (fault == Fault::StickUnmounted) {
        folders.append(QStringLiteral("unmounted"));
    }
    QCOMPARE(Entries(folder->path()), folders);
    if (fault == Fault::MenuLstIsAFolder) {
        QCOMPARE(Entries(StickMenuLst()), QStringList{"inside"});
        QCOMPARE(ReadAll(StickMenuLst() + QStringLiteral("/inside")), kOldMenu);
    } else {
        QCOMPARE(ReadAll((stickGone ? Unmounted() : Stick()) + QStringLiteral("/menu.lst")),
                 kOldMenu);
    }

    // 3. The menu was not written, so closing still asks; the window stays and takes more.
    boxes->clear();
    boxes->answerQuestionsWith(false);
    window->close();
    QVERIFY2(boxes->boxes().size() == 1 && boxes->boxes().first().kind == BoxKind::Question,
             qPrintable(boxes->describe()));
    QVERIFY2(window->isVisible(), "the window closed");
    boxes->clear();
    DropPaths({Path(QStringLiteral("stick/after.iso"))});
    QCOMPARE(TableTitles().size(), 11);
    QCOMPARE(TableTitles().last(), QStringLiteral("after"));
    VerifySelectedAndShown(10);

    // 4. Once repaired, the next write succeeds and replaces the old file.
    Repair(fault);
    Click("btnMake");

    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    QCOMPARE(ReadAll(StickMenuLst()), tarnwick::ComposeMenuLst(window->table(), 0));
    QCOMPARE(Entries(Stick()), before);
    window->close();
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    QVERIFY2(!window->isVisible(), "the window stayed open after a successful write");
}

int main(int argc, char** argv) {
    // The stick failing while syncing is made by the fault shim, below Qt.
    tarnwick::testing_support::RestartWithWriteFaultShim(argv, TARNWICK_WRITE_FAULT_SHIM);
    QApplication app(argc, argv);
    WindowFaultsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "window_faults_test.moc"
