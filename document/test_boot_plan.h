#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tarnwick {

// The test boot's decisions, as plain functions of what the system reported, so that the
// Windows rules are checked on Linux too.

enum class HostSystem { Posix, Windows };

HostSystem ThisHostSystem();

// Where QEMU may be, in the order tried: each program name in every folder of PATH (the
// 64-bit one first), and on Windows then the folder its installer uses by default under
// Program Files.
QStringList QemuCandidates(HostSystem system, const QString& pathVariable,
                           const QString& programFilesFolder);

// QEMU's virtual FAT drive refuses a folder larger than about 516 MB; this leaves room for
// the directories and the file system's own sectors.
constexpr qint64 kVirtualFatLimitBytes = qint64{500} * 1000 * 1000;

// What the folder takes on the virtual FAT drive: every file rounded up to a whole cluster,
// and a cluster for every folder. -1 when a folder in it cannot be read.
qint64 VirtualFatBytes(const QString& folder);

// How the guest sees the stick.
enum class StickRoute {
    Device,     // the stick's own disk, read-only, writes kept in QEMU's snapshot
    VirtualFat, // the loader's folder as QEMU's virtual FAT drive, read-only
    None,       // neither: the test cannot run
};

StickRoute ChooseStickRoute(bool deviceOpened, qint64 folderBytes);

// Everything QEMU is started with.
struct QemuLaunch {
    QString cdImage; // the boot CD: the loader and the menu
    StickRoute stick = StickRoute::None;
    QString stickFolder;      // for VirtualFat
    QString stickDevice;      // for Device: a path QEMU opens itself (Windows' \\.\PhysicalDriveN)
    int stickDescriptor = -1; // for Device: an open file QEMU inherits instead (POSIX)
    // A test option: no window, and QEMU's machine protocol (QMP) on this local socket.
    QString qmpSocket;
};

// The file descriptor a POSIX QEMU inherits the stick's device as.
constexpr int kStickDescriptorInQemu = 3;

// QEMU's arguments: a PC with 1 GiB and no network, booting the CD, the stick as its first
// hard disk. Nothing the guest writes reaches the stick.
QStringList QemuArguments(const QemuLaunch& launch);

// One command line holding the arguments as a Windows program splits it again (the C
// runtime's rules), for starting a program where only a command line can be given.
QString WindowsCommandLine(const QStringList& arguments);

} // namespace tarnwick
