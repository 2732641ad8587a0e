#include "tests/support/external_tool.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/qmp_client.h"
#include "ui/test_boot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

using tarnwick::BoxKind;
using tarnwick::TestBoot;
using tarnwick::testing_support::HasTool;
using tarnwick::testing_support::MainWindowFixture;
using tarnwick::testing_support::QmpClient;
using tarnwick::testing_support::ReadAll;
using tarnwick::testing_support::RunTool;
using tarnwick::testing_support::ToolRun;
using tarnwick::testing_support::WriteAll;

namespace {

// A boot program that prints the marker and halts: what a CD image entry boots when the
// loader, the menu and the stick's files all work.
const char kMarker[] = "TARNWICK-TEST-BOOT-MARKER";
const QByteArray kBootProgram = QByteArray(R"(bits 16
org 0x7c00
    cli
    xor ax, ax
    mov ds, ax
    mov ss, ax
    mov sp, 0x7c00
    sti
    mov ax, 0x0003
    int 0x10
    mov si, marker
print:
    lodsb
    test al, al
    jz halt
    mov ah, 0x0e
    mov bx, 0x0007
    int 0x10
    jmp print
halt:
    cli
    hlt
    jmp halt
marker: db ')") + kMarker + R"(', 0
times 2048-($-$$) db 0
)";

// The real loader, beside the clone as CI lays it out, or where TARNWICK_GRLDR says.
QString RealLoader() {
    const QString named = qEnvironmentVariable("TARNWICK_GRLDR");
    if (!named.isEmpty()) {
        return named;
    }
    return QStringLiteral(TARNWICK_SOURCE_DIR "/../shared/grub4dos/grldr");
}

// Every file and folder below root with its bytes and modification time.
QMap<QString, QByteArray> Snapshot(const QString& root) {
    QMap<QString, QByteArray> files;
    QDirIterator entries(root,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QByteArray stamp = QByteArray::number(entry.lastModified().toMSecsSinceEpoch()) + ' ';
        files.insert(QDir(root).relativeFilePath(entry.filePath()),
                     stamp + (entry.isDir() ? QByteArray("folder") : ReadAll(entry.filePath())));
    }
    return files;
}

} // namespace

class TestBootTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonFollowsTheEntries();
    void withoutQemuSaysHowToGetIt();
    void folderTooLargeSaysWhyAndWhatHelps();
    void qemuGetsTheMenuTheWriteWritesAndTheFolderReadOnly();
    void aPendingEditIsAskedAboutFirst_data();
    void aPendingEditIsAskedAboutFirst();
    void qemuFailingIsReportedAndLeavesNothing();
    void aKeyPressedAgainWhileQemuRunsStartsNoSecondOne();
    void bootsTheMenuInQemu();
    void bootsTheSticksOwnDisk();

private:
    // What the real boots need; a reason to skip when something is missing, else empty.
    QString MissingForRealBoot() const;
    // The boot program packed as a CD image by xorriso, from a folder with a space.
    QByteArray BootProgramCd() const;
    // Presses F5 with QEMU headless, waits for the loader's menu with the first entry,
    // presses Enter, waits for the marker and quits QEMU.
    void BootAndSeeTheMarker();
    QString StickPath(const QString& relative) const {
        return QDir::toNativeSeparators(folder->filePath(QStringLiteral("usb stick/") + relative));
    }
    // The stick folder with a loader (the real one when wanted) and one CD image entry.
    void DropLoaderAndCdImage(const QByteArray& loader, const QByteArray& cdImage);
    // A stand-in for QEMU, found first on PATH, that runs script.
    void UseFakeQemu(const QByteArray& script);
    // A stand-in that keeps its arguments and a copy of the CD, which goes with its folder.
    void UseRecordingQemu();
    // A file of the CD the recording stand-in was given, read back by isoinfo.
    QByteArray FromBootedCd(const QString& identifier) const;
    TestBoot* Boot() const { return Control<TestBoot>("testBoot"); }
    QStringList TestBootFolders() const {
        return QDir(temporaryFolders->path())
            .entryList({QStringLiteral("tarnwick-test-boot-*")}, QDir::AllEntries);
    }

    QByteArray savedPath_;
    QByteArray savedTemporary_;
    std::unique_ptr<QTemporaryDir> temporaryFolders;
    std::unique_ptr<QTemporaryDir> bin;
};

void TestBootTest::init() {
    savedPath_ = qgetenv("PATH");
    savedTemporary_ = qgetenv("TMPDIR");
    // Each test's runs leave their folders (or not) where the test can look.
    temporaryFolders = std::make_unique<QTemporaryDir>();
    QVERIFY(temporaryFolders->isValid());
    qputenv("TMPDIR", temporaryFolders->path().toLocal8Bit());
    OpenWindow();
}

void TestBootTest::cleanup() {
    CloseWindow();
    qputenv("PATH", savedPath_);
    qputenv("TMPDIR", savedTemporary_);
    bin.reset();
    temporaryFolders.reset();
}

void TestBootTest::DropLoaderAndCdImage(const QByteArray& loader, const QByteArray& cdImage) {
    WriteAll(StickPath(QStringLiteral("grldr")), loader);
    WriteAll(StickPath(QStringLiteral("My ISOs/live cd.iso")), cdImage);
    DropPaths({StickPath(QStringLiteral("grldr"))});
    DropPaths({StickPath(QStringLiteral("My ISOs/live cd.iso"))});
    QCOMPARE(window->table().count(), 1);
}

void TestBootTest::UseFakeQemu(const QByteArray& script) {
    bin = std::make_unique<QTemporaryDir>();
    const QString qemu = bin->filePath(QStringLiteral("qemu-system-x86_64"));
    WriteAll(qemu, "#!/bin/sh\n" + script);
    QFile::setPermissions(qemu, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Found before a real QEMU; the system's own programs stay at hand for the script.
    qputenv("PATH", bin->path().toLocal8Bit() + ':' + savedPath_);
}

void TestBootTest::UseRecordingQemu() {
    UseFakeQemu("printf '%s\\n' \"$@\" > \"$0.arguments\"\n"
                "for a; do case \"$a\" in file=*boot.iso,*) f=${a#file=}; cp \"${f%%,*}\" "
                "\"$0.iso\";; esac; done\n");
}

QByteArray TestBootTest::FromBootedCd(const QString& identifier) const {
    const ToolRun read =
        RunTool(QStringLiteral("isoinfo"),
                {QStringLiteral("-i"), bin->filePath(QStringLiteral("qemu-system-x86_64.iso")),
                 QStringLiteral("-x"), u'/' + identifier});
    if (!read.finished) {
        qWarning("isoinfo: %s", read.errors.constData());
    }
    return read.output;
}

void TestBootTest::buttonFollowsTheEntries() {
    QPushButton* button = Button("btnTestBoot");
    QVERIFY2(!button->isEnabled(), "enabled with no entries");
    DropLoader();
    QVERIFY2(!button->isEnabled(), "enabled by the loader alone");
    QTest::keyClick(window.get(), Qt::Key_F5);
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));

    DropEntries({QStringLiteral("a.iso"), QStringLiteral("b.img")});
    QVERIFY2(button->isEnabled(), "disabled with two entries");
    ClickRow(0);
    Click("btnDelete");
    QVERIFY2(button->isEnabled(), "disabled with one entry left");
    Click("btnDelete");
    QVERIFY2(!button->isEnabled(), "enabled after the last entry was deleted");
    QCOMPARE(button->geometry(), QRect(441, 239, 24, 33));
    QCOMPARE(button->toolTip(), QStringLiteral("QEMU로 시험 부팅 (F5)"));
}

void TestBootTest::withoutQemuSaysHowToGetIt() {
    bin = std::make_unique<QTemporaryDir>();
    qputenv("PATH", bin->path().toLocal8Bit());
    DropLoaderAndCdImage("loader", "cd");

    QTest::keyClick(window.get(), Qt::Key_F5);

    QCOMPARE(boxes->boxes().size(), 1);
    QCOMPARE(boxes->boxes().first().kind, BoxKind::Information);
    QVERIFY2(boxes->boxes().first().text.contains(QStringLiteral("apt install qemu-system-x86")),
             qPrintable(boxes->describe()));
    QVERIFY2(TestBootFolders().isEmpty(), qPrintable(TestBootFolders().join(u' ')));
}

void TestBootTest::folderTooLargeSaysWhyAndWhatHelps() {
    UseFakeQemu("touch \"$0.ran\"\n");
    DropLoaderAndCdImage("loader", "cd");
    // Sparse: 600 MB on the virtual FAT drive, nothing on this disk.
    QFile large(StickPath(QStringLiteral("My ISOs/live cd.iso")));
    QVERIFY(large.resize(qint64{600} * 1000 * 1000));
    const auto before = Snapshot(folder->filePath(QStringLiteral("usb stick")));

    Click("btnTestBoot");

    QCOMPARE(boxes->boxes().size(), 1);
    const QString text = boxes->boxes().first().text;
    QVERIFY2(text.contains(QStringLiteral("600 MB")) && text.contains(QStringLiteral("500 MB")),
             qPrintable(boxes->describe()));
    QVERIFY2(!QFile::exists(bin->filePath(QStringLiteral("qemu-system-x86_64.ran"))),
             "QEMU was started");
    QVERIFY2(TestBootFolders().isEmpty(), qPrintable(TestBootFolders().join(u' ')));
    QCOMPARE(Snapshot(folder->filePath(QStringLiteral("usb stick"))), before);
}

// The CD QEMU boots holds the loader dropped and exactly the menu.lst that ⒪ then writes.
void TestBootTest::qemuGetsTheMenuTheWriteWritesAndTheFolderReadOnly() {
    if (!HasTool(QStringLiteral("isoinfo"))) {
        QSKIP("isoinfo (genisoimage) reads the CD back; install it");
    }
    UseRecordingQemu();
    DropLoaderAndCdImage("the user's own loader", "cd");
    TimeOut()->setCurrentIndex(7);
    const QString stick = folder->filePath(QStringLiteral("usb stick"));
    const auto before = Snapshot(stick);
    QSignalSpy ended(Boot(), &TestBoot::qemuEnded);

    QTest::keyClick(window.get(), Qt::Key_F5);

    QTRY_COMPARE(ended.size(), 1);
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    QVERIFY2(TestBootFolders().isEmpty(), qPrintable(TestBootFolders().join(u' ')));
    QCOMPARE(Snapshot(stick), before);
    const QStringList arguments =
        QString::fromLocal8Bit(
            ReadAll(bin->filePath(QStringLiteral("qemu-system-x86_64.arguments"))))
            .split(u'\n');
    for (const QString& expected : {QStringLiteral("-nic\nnone"), QStringLiteral("-m\n1024"),
                                    QStringLiteral("driver=vvfat,fat-type=16,dir=") + stick +
                                        QStringLiteral(",if=ide,index=0,media=disk,snapshot=on")}) {
        QVERIFY2(arguments.join(u'\n').contains(expected),
                 qPrintable(expected + QStringLiteral(" not in ") + arguments.join(u' ')));
    }

    QCOMPARE(FromBootedCd(QStringLiteral("GRLDR.;1")), QByteArray("the user's own loader"));
    Click("btnMake");
    QCOMPARE(FromBootedCd(QStringLiteral("MENU.LST;1")),
             ReadAll(StickPath(QStringLiteral("menu.lst"))));
}

// An edit shown but not applied: the same question as before a write, and the CD holds the
// menu the answer chose.
void TestBootTest::aPendingEditIsAskedAboutFirst_data() {
    QTest::addColumn<bool>("apply");
    QTest::newRow("yes: applied, then booted") << true;
    QTest::newRow("no: booted without it") << false;
}

void TestBootTest::aPendingEditIsAskedAboutFirst() {
    QFETCH(bool, apply);
    if (!HasTool(QStringLiteral("isoinfo"))) {
        QSKIP("isoinfo (genisoimage) reads the CD back; install it");
    }
    UseRecordingQemu();
    DropLoaderAndCdImage("loader", "cd");
    const QString title = window->table().At(0).title;
    QTest::keyClick(Title(), Qt::Key_End);
    QTest::keyClicks(Title(), QStringLiteral(" edited"));
    boxes->answerQuestionsWith(apply);
    QSignalSpy ended(Boot(), &TestBoot::qemuEnded);

    QTest::keyClick(window.get(), Qt::Key_F5);

    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(boxes->boxes().size(), 1);
    QCOMPARE(boxes->boxes().first().kind, BoxKind::Question);
    QVERIFY2(boxes->boxes().first().text.contains(title), qPrintable(boxes->describe()));
    const QByteArray menu = FromBootedCd(QStringLiteral("MENU.LST;1"));
    const QByteArray shown = "\r\ntitle " + title.toLatin1() + " edited\r\n";
    const QByteArray kept = "\r\ntitle " + title.toLatin1() + "\r\n";
    QVERIFY2(menu.contains(apply ? shown : kept), menu.constData());
    QCOMPARE(window->table().At(0).title, apply ? title + QStringLiteral(" edited") : title);
}

void TestBootTest::qemuFailingIsReportedAndLeavesNothing() {
    UseFakeQemu("echo 'qemu-system-x86_64: vvfat: something went wrong' >&2\nexit 1\n");
    DropLoaderAndCdImage("loader", "cd");
    QSignalSpy ended(Boot(), &TestBoot::qemuEnded);

    Click("btnTestBoot");

    QTRY_COMPARE(ended.size(), 1);
    QTRY_COMPARE(boxes->boxes().size(), 1);
    QCOMPARE(boxes->boxes().first().kind, BoxKind::Error);
    QVERIFY2(boxes->boxes().first().text.contains(QStringLiteral("vvfat: something went wrong")),
             qPrintable(boxes->describe()));
    QVERIFY2(TestBootFolders().isEmpty(), qPrintable(TestBootFolders().join(u' ')));
}

// F5 pressed twice, or held, before QEMU's window shows: one QEMU, not one per key.
void TestBootTest::aKeyPressedAgainWhileQemuRunsStartsNoSecondOne() {
    UseFakeQemu("echo started >> \"$0.starts\"\n"
                "while [ ! -e \"$0.stop\" ]; do sleep 0.05; done\n");
    const QString starts = bin->filePath(QStringLiteral("qemu-system-x86_64.starts"));
    const QString stop = bin->filePath(QStringLiteral("qemu-system-x86_64.stop"));
    DropLoaderAndCdImage("loader", "cd");
    QPushButton* button = Button("btnTestBoot");
    QSignalSpy ended(Boot(), &TestBoot::qemuEnded);

    QTest::keyClick(window.get(), Qt::Key_F5);
    QTRY_VERIFY2(QFile::exists(starts), "QEMU did not start");
    QTest::keyClick(window.get(), Qt::Key_F5);
    Click("btnTestBoot");
    QVERIFY2(!button->isEnabled(), "enabled while QEMU runs");
    WriteAll(stop, "");
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(ReadAll(starts), QByteArray("started\n"));
    QVERIFY2(button->isEnabled(), "still disabled after QEMU ended");
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));

    // Once it has ended, the next test boot starts as the first did.
    QFile::remove(stop);
    QTest::keyClick(window.get(), Qt::Key_F5);
    QTRY_COMPARE(ReadAll(starts), QByteArray("started\nstarted\n"));
    WriteAll(stop, "");
    QTRY_COMPARE(ended.size(), 2);
}

QString TestBootTest::MissingForRealBoot() const {
    for (const char* tool : {"qemu-system-x86_64", "nasm", "xorriso"}) {
        if (!HasTool(QString::fromLatin1(tool))) {
            return QStringLiteral("%1 is not installed (script/bootstrap installs qemu-system-x86, "
                                  "nasm and xorriso)")
                .arg(QString::fromLatin1(tool));
        }
    }
    if (!QFile::exists(RealLoader())) {
        return QStringLiteral("no grldr at %1 (set TARNWICK_GRLDR)").arg(RealLoader());
    }
    return QString();
}

QByteArray TestBootTest::BootProgramCd() const {
    const QString work = temporaryFolders->filePath(QStringLiteral("cd source"));
    WriteAll(work + QStringLiteral("/boot.asm"), kBootProgram);
    QDir().mkpath(work + QStringLiteral("/cd root"));
    const ToolRun assembled =
        RunTool(QStringLiteral("nasm"),
                {QStringLiteral("-f"), QStringLiteral("bin"), QStringLiteral("-o"),
                 work + QStringLiteral("/cd root/boot.bin"), work + QStringLiteral("/boot.asm")});
    const ToolRun packed =
        RunTool(QStringLiteral("xorriso"),
                {QStringLiteral("-as"), QStringLiteral("mkisofs"), QStringLiteral("-quiet"),
                 QStringLiteral("-b"), QStringLiteral("boot.bin"), QStringLiteral("-no-emul-boot"),
                 QStringLiteral("-boot-load-size"), QStringLiteral("4"), QStringLiteral("-o"),
                 work + QStringLiteral("/live cd.iso"), work + QStringLiteral("/cd root")});
    if (!assembled.finished || !packed.finished) {
        qFatal("the boot program's CD was not made: %s%s", assembled.errors.constData(),
               packed.errors.constData());
    }
    return ReadAll(work + QStringLiteral("/live cd.iso"));
}

void TestBootTest::BootAndSeeTheMarker() {
    TimeOut()->setCurrentIndex(0); // no timeout: the loader waits at its menu
    Boot()->SetHeadless(true);
    QSignalSpy started(Boot(), &TestBoot::qemuStarted);
    QSignalSpy ended(Boot(), &TestBoot::qemuEnded);
    QTest::keyClick(window.get(), Qt::Key_F5);
    QCOMPARE(started.size(), 1);
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));

    QmpClient qemu;
    QVERIFY2(qemu.Connect(started.first().first().toString()), "QEMU's QMP socket did not answer");
    const QString screen = temporaryFolders->filePath(QStringLiteral("screen"));
    const QString title = window->table().At(0).title;
    QTRY_VERIFY2_WITH_TIMEOUT(qemu.ScreenText(screen).contains(title),
                              qPrintable(QStringLiteral("the menu with \"%1\" never showed:\n%2")
                                             .arg(title, qemu.ScreenText(screen))),
                              20000);
    qemu.PressKey(QStringLiteral("ret"));
    QTRY_VERIFY2_WITH_TIMEOUT(
        qemu.ScreenText(screen).contains(QLatin1String(kMarker)),
        qPrintable(QStringLiteral("the entry did not boot:\n") + qemu.ScreenText(screen)), 20000);
    qemu.Execute(QStringLiteral("quit"));

    QTRY_COMPARE(ended.size(), 1);
    QVERIFY2(boxes->boxes().isEmpty(), qPrintable(boxes->describe()));
    QVERIFY2(TestBootFolders().isEmpty(), qPrintable(TestBootFolders().join(u' ')));
}

// The real loader boots the menu being built from a CD the tool made, finds the CD image on
// the stick folder (both with spaces in their paths) and boots it.
void TestBootTest::bootsTheMenuInQemu() {
    const QString missing = MissingForRealBoot();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    DropLoaderAndCdImage(ReadAll(RealLoader()), BootProgramCd());
    const QString stick = folder->filePath(QStringLiteral("usb stick"));
    const auto before = Snapshot(stick);

    BootAndSeeTheMarker();

    QCOMPARE(Snapshot(stick), before);
}

// Removes what the stick's own disk needed, also when the test fails half way.
struct AttachedDisk {
    QString device;
    QString mountPoint;
    ~AttachedDisk() {
        if (!mountPoint.isEmpty()) {
            RunTool(QStringLiteral("umount"), {mountPoint});
        }
        if (!device.isEmpty()) {
            RunTool(QStringLiteral("losetup"), {QStringLiteral("-d"), device});
        }
    }
};

// The stick's own disk: a disk image attached as a loop device and mounted on the stick
// folder, holding a file system the loader reads on a whole disk. The entry names the disk
// as a whole (root (hd0)), which QEMU's virtual FAT drive, a partitioned disk, would not
// boot: the marker shows only when the disk itself was handed to QEMU. The disk's bytes
// are the same afterwards.
void TestBootTest::bootsTheSticksOwnDisk() {
    const QString missing = MissingForRealBoot();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    if (geteuid() != 0 || !HasTool(QStringLiteral("losetup")) ||
        !HasTool(QStringLiteral("mkfs.ext2"))) {
        QSKIP("attaching a disk image needs root, losetup and mkfs.ext2");
    }
    const QString image = temporaryFolders->filePath(QStringLiteral("stick.img"));
    QFile imageFile(image);
    QVERIFY(imageFile.open(QIODevice::WriteOnly) && imageFile.resize(32 * 1024 * 1024));
    imageFile.close();
    const ToolRun made =
        RunTool(QStringLiteral("mkfs.ext2"), {QStringLiteral("-q"), QStringLiteral("-F"), image});
    QVERIFY2(made.finished, made.errors.constData());
    AttachedDisk disk;
    const ToolRun attached =
        RunTool(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image});
    if (!attached.finished) {
        QSKIP(qPrintable(QStringLiteral("no loop device: ") + attached.errors));
    }
    disk.device = QString::fromLocal8Bit(attached.output).trimmed();
    const QString stick = folder->filePath(QStringLiteral("usb stick"));
    QDir().mkpath(stick);
    if (!RunTool(QStringLiteral("mount"), {disk.device, stick}).finished) {
        QSKIP("the disk image could not be mounted");
    }
    disk.mountPoint = stick;
    DropLoaderAndCdImage(ReadAll(RealLoader()), BootProgramCd());
    // Mounted read-only from here on, so that only QEMU could change the disk.
    QVERIFY(RunTool(QStringLiteral("mount"),
                    {QStringLiteral("-o"), QStringLiteral("remount,ro"), stick})
                .finished);
    const QByteArray diskBefore = ReadAll(image);
    const auto before = Snapshot(stick);

    // The user makes the entry look on the whole disk: the first line becomes root (hd0).
    ClickRow(0);
    Command()->setFocus();
    QTest::keyClick(Command(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(Command(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(Command(), QStringLiteral("root (hd0)"));
    Click("btnAffect");
    QVERIFY2(window->table().At(0).command.startsWith(QStringLiteral("root (hd0)\r\nmap ")),
             qPrintable(window->table().At(0).command));

    BootAndSeeTheMarker();

    QCOMPARE(Snapshot(stick), before);
    QVERIFY2(ReadAll(image) == diskBefore, "the stick's disk changed");
}

QTEST_MAIN(TestBootTest)
#include "test_boot_test.moc"
