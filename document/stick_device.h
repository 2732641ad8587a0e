#pragma once

#include <QString>
#include <QtGlobal>

namespace tarnwick {

// The stick's own disk, for the test boot to hand to QEMU whole, so that the loader sees
// it exactly as the target machine will (partition table, file system, every file, however
// large). Only disks that are plainly sticks qualify: the machine's own internal disk is
// never offered to the guest.

// The whole disk under the folder's file system when that disk is a stick, as the path QEMU
// or the system opens it by (/dev/sdb, \\.\PhysicalDrive2); empty otherwise, also when the
// file system lies on no single disk (network, FUSE, RAID, encrypted).
QString StickDiskUnder(const QString& folder);

// Linux's rule, with sysfs at sysRoot: the block device major:minor, or the disk holding it
// when it is a partition, counts as a stick when it is removable, sits on a USB bus, or is
// a loop device (a disk image the user attached). Gives /dev/NAME, or empty.
QString LinuxStickDisk(const QString& sysRoot, quint32 major, quint32 minor);

// Windows' names: a volume ("E:\" or its GUID name "\\?\Volume{...}\") as a device to open,
// and a disk by its number.
QString WindowsVolumeDevice(const QString& volumeMountPoint);
QString WindowsPhysicalDrive(quint32 diskNumber);

// POSIX: the device opened for reading only, its descriptor not inherited by accident; -1
// with the system's reason otherwise.
int OpenDeviceReadOnly(const QString& device, QString* reason);

} // namespace tarnwick
