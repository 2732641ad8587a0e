#include "ui/test_boot.h"

#include "document/boot_cd_image.h"
#include "document/stick_device.h"
#include "document/test_boot_plan.h"
#include "ui/message_boxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#ifdef Q_OS_WIN
#include "ui/elevated_process.h"
#else
#include "ui/udisks_device.h"

#include <fcntl.h>
#include <unistd.h>
#endif

namespace tarnwick {

namespace {

#ifdef Q_OS_WIN
const QString kHowToGetQemu =
    QStringLiteral("QEMU for Windows 설치 프로그램(qemu-w64-setup)으로 QEMU를 설치하세요.\r\n"
                   "기본 위치(C:\\Program Files\\qemu)에 설치하거나, 설치한 폴더를 PATH에 "
                   "넣으면 찾습니다.");
#else
const QString kHowToGetQemu = QStringLiteral(
    "Debian, Ubuntu에서는 qemu-system-x86 패키지를 설치하세요:\r\n"
    "sudo apt install qemu-system-x86\r\n"
    "다른 배포판에서는 배포판의 QEMU 패키지를 설치하고, qemu-system-x86_64가 PATH에 있게 "
    "하세요.");
#endif
const QString kNoQemu =
    QStringLiteral("시험 부팅에 쓸 QEMU(qemu-system-x86_64 또는 qemu-system-i386)를 찾지 "
                   "못했습니다.");
const QString kLoaderUnreadable = QStringLiteral("시험 부팅용 로더파일을 읽지 못했습니다.");
const QString kCdNotMade = QStringLiteral("시험 부팅용 CD 이미지를 만들지 못했습니다.");
const QString kFolderTooLarge = QStringLiteral(
    "로더 폴더(%1 MB)가 QEMU의 가상 FAT 드라이브에 넣을 수 있는 크기(%2 MB)보다 커서 시험 "
    "부팅을 할 수 없습니다.");
const QString kFolderUnreadable =
    QStringLiteral("로더 폴더 안에 읽을 수 없는 폴더가 있어 시험 부팅을 할 수 없습니다.");
const QString kSmallerFolder =
    QStringLiteral("로더와 부팅할 파일을 %1 MB보다 작은 폴더에 모으면 시험 부팅을 할 수 있습니다.");
const QString kNoStickDisk =
    QStringLiteral("로더 폴더가 USB 스틱 같은 이동식 디스크에 있지 않아 디스크째로 부팅할 수도 "
                   "없습니다.");
const QString kStickDiskUnreadable = QStringLiteral("스틱 장치 %1을(를) 열지 못했습니다: %2");
#ifdef Q_OS_WIN
const QString kStickDiskReadable =
    QStringLiteral("QEMU를 관리자 권한으로 실행하도록 허락하면 스틱을 디스크째로 부팅합니다.");
const QString kElevateQuestion = QStringLiteral(
    "로더 폴더가 스틱 장치 %1에 있습니다. 스틱을 디스크째로 시험 부팅하려면 QEMU를 관리자 "
    "권한으로 실행해야 합니다. QEMU는 스틱을 읽기만 합니다.\r\n"
    "관리자 권한으로 실행하시겠습니까?\r\n"
    "(아니요: 로더 폴더가 %2 MB 이하이면 폴더를 가상 드라이브로 부팅합니다.)");
const QString kElevationDeclined = QStringLiteral("관리자 권한으로 실행하지 않았습니다.");
const QString kElevationFailed = QStringLiteral("QEMU를 관리자 권한으로 실행하지 못했습니다.");
const QString kQemuExitCode = QStringLiteral("종료 코드 %1");
#else
const QString kStickDiskReadable = QStringLiteral(
    "스틱 장치를 읽을 권한이 있으면(disk 그룹, 또는 udisks2가 허락하면) 스틱을 디스크째로 "
    "부팅합니다.");
#endif
const QString kQemuFailed = QStringLiteral("QEMU가 오류로 끝났습니다.");

constexpr qint64 kMegabyte = 1000 * 1000;
// QEMU's last words are enough to say what went wrong.
constexpr qsizetype kErrorTextAtMost = 2000;

QString FirstExecutable(const QStringList& candidates) {
    for (const QString& candidate : candidates) {
        const QFileInfo file(candidate);
        if (file.isFile() && file.isExecutable()) {
            return candidate;
        }
    }
    return QString();
}

QString FindQemu() {
    return FirstExecutable(QemuCandidates(ThisHostSystem(), qEnvironmentVariable("PATH"),
                                          qEnvironmentVariable("ProgramFiles")));
}

// The failure, the file it concerns, and the system's reason, one a line.
void ReportFileFailure(const QString& what, const QFile& file) {
    ShowMessageBox(BoxKind::Error, what + kLineBreak + QDir::toNativeSeparators(file.fileName()) +
                                       kLineBreak + file.errorString());
}

// The stick's own disk, opened for reading when the tool may.
struct StickDisk {
    QString device;       // empty when the folder is on no stick
    bool usable = false;  // QEMU can be given the disk
    int descriptor = -1;  // POSIX: the disk, open for QEMU to inherit
    bool elevate = false; // Windows: QEMU opens the disk itself, with the user's consent
    QString reason;       // why the disk cannot be used
};

// On Windows asks the user first when QEMU would need the administrator's rights.
StickDisk OpenStickDisk(const QString& folder) {
    StickDisk disk;
    disk.device = StickDiskUnder(folder);
#ifdef Q_OS_WIN
    if (!disk.device.isEmpty()) {
        disk.elevate = !ElevatedProcess::RunsElevated();
        disk.usable = !disk.elevate ||
                      ShowMessageBox(
                          BoxKind::Question,
                          kElevateQuestion.arg(disk.device).arg(kVirtualFatLimitBytes / kMegabyte));
        if (!disk.usable) {
            disk.reason = kElevationDeclined;
        }
    }
#else
    if (!disk.device.isEmpty()) {
        disk.descriptor = OpenDeviceReadOnly(disk.device, &disk.reason);
        if (disk.descriptor < 0) {
            QString udisksReason;
            disk.descriptor = OpenThroughUdisks(disk.device, &udisksReason);
            if (!udisksReason.isEmpty()) {
                disk.reason += QStringLiteral(" (udisks2: %1)").arg(udisksReason);
            }
        }
        disk.usable = disk.descriptor >= 0;
    }
#endif
    return disk;
}

// Why neither the disk nor the folder can be the guest's stick, and what would help.
QString NoStickReport(qint64 folderBytes, const StickDisk& disk) {
    const QString folder =
        folderBytes < 0
            ? kFolderUnreadable
            : kFolderTooLarge.arg(folderBytes / kMegabyte).arg(kVirtualFatLimitBytes / kMegabyte);
    const QString device =
        disk.device.isEmpty()
            ? kNoStickDisk
            : kStickDiskUnreadable.arg(disk.device, disk.reason) + kLineBreak + kStickDiskReadable;
    return folder + kLineBreak + device + kLineBreak + kLineBreak +
           kSmallerFolder.arg(kVirtualFatLimitBytes / kMegabyte);
}

// One QEMU and the temporary folder of its CD. The folder outlives the process: QEMU reads
// the CD until it exits.
class QemuRun : public QObject {
public:
    QemuRun(QObject* parent, std::unique_ptr<QTemporaryDir> folder)
        : QObject(parent)
        , folder_(std::move(folder))
        , process_(new QProcess(this)) {}
    ~QemuRun() override {
        // Quietly, when the tool closes first: no box about a QEMU it ended itself.
        process_->disconnect();
        if (process_->state() != QProcess::NotRunning) {
            process_->kill();
            process_->waitForFinished();
        }
        delete process_;
    }
    QemuRun(const QemuRun&) = delete;
    QemuRun& operator=(const QemuRun&) = delete;

    QTemporaryDir& folder() { return *folder_; }
    QProcess& process() { return *process_; }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QProcess* process_;
};

// What QEMU said on its standard error, at most its last part.
QString QemuErrors(QProcess& process) {
    const QString text = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return text.size() > kErrorTextAtMost ? text.right(kErrorTextAtMost) : text;
}

} // namespace

TestBoot::TestBoot(QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("testBoot"));
}

TestBoot::~TestBoot() = default;

void TestBoot::ReportLater(const QString& error) {
    QTimer::singleShot(0, this, [error] { ShowMessageBox(BoxKind::Error, error); });
}

#ifdef Q_OS_WIN
void TestBoot::StartElevated(const QString& qemu, const QStringList& arguments,
                             std::unique_ptr<QTemporaryDir> folder) {
    auto* process = new ElevatedProcess(this);
    // The folder goes with the process object, once QEMU has exited.
    std::shared_ptr<QTemporaryDir> cd(std::move(folder));
    connect(process, &QObject::destroyed, this, [this, cd]() mutable {
        cd.reset();
        Ended();
    });
    connect(process, &ElevatedProcess::finished, this, [this, process](int exitCode) {
        process->deleteLater();
        if (exitCode != 0) {
            ReportLater(kQemuFailed + kLineBreak + kQemuExitCode.arg(exitCode));
        }
    });
    QString reason;
    if (!process->Start(qemu, arguments, &reason)) {
        delete process;
        ReportLater(kElevationFailed + kLineBreak + qemu + kLineBreak + reason);
        return;
    }
    Started(QString());
}
#endif

void TestBoot::SetHeadless(bool headless) {
    headless_ = headless;
}

void TestBoot::Start(const QString& loaderPath, const QByteArray& menuLst) {
    // 1. QEMU, or how to get it.
    const QString qemu = FindQemu();
    if (qemu.isEmpty()) {
        ShowMessageBox(BoxKind::Information, kNoQemu + kLineBreak + kLineBreak + kHowToGetQemu);
        return;
    }
    // 2. The stick, as the guest will see it: its own disk when the tool may read it, else
    //    its folder when that fits QEMU's virtual FAT drive.
    const QString stickFolder = QFileInfo(loaderPath).absolutePath();
    StickDisk disk = OpenStickDisk(stickFolder);
    // (A disk opened needs no walk through the folder.)
    const qint64 folderBytes = disk.usable ? 0 : VirtualFatBytes(stickFolder);
    const StickRoute route = ChooseStickRoute(disk.usable, folderBytes);
    if (route == StickRoute::None) {
        ShowMessageBox(BoxKind::Warning, NoStickReport(folderBytes, disk));
        return;
    }
    // The descriptor goes to QEMU, and is closed here on every way out.
    const std::shared_ptr<int> descriptor(new int(disk.descriptor), [](int* fd) {
#ifndef Q_OS_WIN
        if (*fd >= 0) {
            close(*fd);
        }
#endif
        delete fd;
    });
    // 3. The user's own loader and the menu as it would be written, on a CD of their own.
    QFile loader(loaderPath);
    if (!loader.open(QIODevice::ReadOnly)) {
        ReportFileFailure(kLoaderUnreadable, loader);
        return;
    }
    const QByteArray loaderBytes = loader.readAll();
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                  QStringLiteral("/tarnwick-test-boot-XXXXXX"));
    QFile cd(folder->isValid() ? folder->filePath(QStringLiteral("boot.iso")) : QDir::tempPath());
    const QByteArray image =
        ComposeBootCd(CdFile{"grldr", loaderBytes}, {CdFile{"menu.lst", menuLst}});
    if (!folder->isValid() || !cd.open(QIODevice::WriteOnly) || cd.write(image) != image.size() ||
        !cd.flush()) {
        ReportFileFailure(kCdNotMade, cd);
        return;
    }
    cd.close();

    // 4. QEMU, left to run; the run and its folder go when it exits.
    QemuLaunch launch;
    launch.cdImage = QDir::toNativeSeparators(cd.fileName());
    launch.stick = route;
    launch.stickFolder = QDir::toNativeSeparators(stickFolder);
    launch.stickDescriptor = *descriptor;
    launch.stickDevice = disk.device;
    if (headless_) {
        launch.qmpSocket = folder->filePath(QStringLiteral("qmp"));
    }
#ifdef Q_OS_WIN
    if (route == StickRoute::Device && disk.elevate) {
        StartElevated(qemu, QemuArguments(launch), std::move(folder));
        return;
    }
#endif
    auto* run = new QemuRun(this, std::move(folder));
    // The run is deleted once its process has finished emitting; a box about its end comes
    // after, so that the folder is gone while the box is open.
    connect(run, &QObject::destroyed, this, &TestBoot::Ended);
    connect(&run->process(), &QProcess::finished, this,
            [this, run](int exitCode, QProcess::ExitStatus status) {
                const QString errors = QemuErrors(run->process());
                run->deleteLater();
                if (status != QProcess::NormalExit || exitCode != 0) {
                    ReportLater(kQemuFailed + kLineBreak + errors);
                }
            });
    connect(&run->process(), &QProcess::errorOccurred, this,
            [this, run, qemu](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart) {
                    const QString reason = run->process().errorString();
                    run->deleteLater();
                    ReportLater(kQemuFailed + kLineBreak + qemu + kLineBreak + reason);
                }
            });
#ifndef Q_OS_WIN
    if (*descriptor >= 0) {
        // In the child, between fork and exec: only async-signal-safe calls.
        const int fd = *descriptor;
        run->process().setChildProcessModifier([fd] {
            if (fd == kStickDescriptorInQemu) {
                fcntl(fd, F_SETFD, 0);
            } else {
                dup2(fd, kStickDescriptorInQemu);
            }
        });
    }
#endif
    run->process().start(qemu, QemuArguments(launch));
    Started(launch.qmpSocket);
}

void TestBoot::Started(const QString& qmpSocket) {
    running_ = true;
    emit qemuStarted(qmpSocket);
}

void TestBoot::Ended() {
    running_ = false;
    emit qemuEnded();
}

} // namespace tarnwick
