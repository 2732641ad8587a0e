#include "document/stick_device.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#include <winioctl.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace tarnwick {

namespace {

QByteArray ReadSmallFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096).trimmed() : QByteArray();
}

// DEVNAME= in the device's uevent names its node under /dev, also for nested names such as
// mapper/...; the folder's own name otherwise.
QString DeviceNode(const QString& sysDevice) {
    for (const QByteArray& line :
         ReadSmallFile(sysDevice + QStringLiteral("/uevent")).split('\n')) {
        if (line.startsWith("DEVNAME=")) {
            return QStringLiteral("/dev/") + QString::fromUtf8(line.mid(8));
        }
    }
    return QStringLiteral("/dev/") + QFileInfo(sysDevice).fileName();
}

} // namespace

QString LinuxStickDisk(const QString& sysRoot, quint32 major, quint32 minor) {
    QString disk = QFileInfo(sysRoot + QStringLiteral("/dev/block/%1:%2").arg(major).arg(minor))
                       .canonicalFilePath();
    if (disk.isEmpty()) {
        return QString();
    }
    if (QFileInfo::exists(disk + QStringLiteral("/partition"))) {
        disk = QFileInfo(disk).path();
    }
    // A device made of others (RAID, encryption, volume groups) is no one disk to boot.
    if (!QDir(disk + QStringLiteral("/slaves")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        return QString();
    }
    const QString name = QFileInfo(disk).fileName();
    const QString devicePath = QDir(sysRoot).relativeFilePath(disk);
    const bool removable = ReadSmallFile(disk + QStringLiteral("/removable")) == "1";
    const bool onUsb = devicePath.contains(QStringLiteral("/usb"));
    const bool loop = name.startsWith(QStringLiteral("loop"));
    return removable || onUsb || loop ? DeviceNode(disk) : QString();
}

QString WindowsVolumeDevice(const QString& volumeMountPoint) {
    QString device = volumeMountPoint;
    while (device.endsWith(u'\\') || device.endsWith(u'/')) {
        device.chop(1);
    }
    if (device.startsWith(QStringLiteral("\\\\?\\")) ||
        device.startsWith(QStringLiteral("\\\\.\\"))) {
        return device;
    }
    return QStringLiteral("\\\\.\\") + device;
}

QString WindowsPhysicalDrive(quint32 diskNumber) {
    return QStringLiteral("\\\\.\\PhysicalDrive%1").arg(diskNumber);
}

#ifdef Q_OS_WIN

namespace {

// A USB disk that reports itself fixed (many USB SSDs do) is still a stick.
bool IsUsbOrRemovable(HANDLE volume, const std::wstring& mountPoint) {
    if (GetDriveTypeW(mountPoint.c_str()) == DRIVE_REMOVABLE) {
        return true;
    }
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    STORAGE_DEVICE_DESCRIPTOR descriptor{};
    DWORD returned = 0;
    return DeviceIoControl(volume, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &descriptor,
                           sizeof descriptor, &returned, nullptr) &&
           descriptor.BusType == BusTypeUsb;
}

} // namespace

QString StickDiskUnder(const QString& folder) {
    wchar_t mountPoint[MAX_PATH + 1] = {};
    if (!GetVolumePathNameW(QDir::toNativeSeparators(folder).toStdWString().c_str(), mountPoint,
                            MAX_PATH + 1)) {
        return QString();
    }
    // A volume mounted in a folder has no letter: its GUID name opens it either way.
    wchar_t volumeName[MAX_PATH + 1] = {};
    if (!GetVolumeNameForVolumeMountPointW(mountPoint, volumeName, MAX_PATH + 1)) {
        return QString();
    }
    const std::wstring volumePath =
        WindowsVolumeDevice(QString::fromWCharArray(volumeName)).toStdWString();
    // No access asked for: the volume's disk extents and bus need none, and nothing is read.
    const HANDLE volume = CreateFileW(volumePath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (volume == INVALID_HANDLE_VALUE) {
        return QString();
    }
    VOLUME_DISK_EXTENTS extents{};
    DWORD returned = 0;
    const bool oneDisk = DeviceIoControl(volume, IOCTL_VOLUME_GET_VOLUME_DISK_EXTENTS, nullptr, 0,
                                         &extents, sizeof extents, &returned, nullptr) &&
                         extents.NumberOfDiskExtents == 1;
    const bool stick = oneDisk && IsUsbOrRemovable(volume, mountPoint);
    CloseHandle(volume);
    return stick ? WindowsPhysicalDrive(extents.Extents[0].DiskNumber) : QString();
}

int OpenDeviceReadOnly(const QString&, QString* reason) {
    // QEMU opens a Windows disk itself, by its name.
    *reason = QString();
    return -1;
}

#else

QString StickDiskUnder(const QString& folder) {
    struct stat status {};
    if (stat(QFile::encodeName(folder).constData(), &status) != 0) {
        return QString();
    }
    return LinuxStickDisk(QStringLiteral("/sys"), major(status.st_dev), minor(status.st_dev));
}

int OpenDeviceReadOnly(const QString& device, QString* reason) {
    const int descriptor = open(QFile::encodeName(device).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    return descriptor;
}

#endif

} // namespace tarnwick
