#include "document/stick_device.h"

#include "tests/document/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

#ifndef Q_OS_WIN
// A sysfs of a machine with an internal SATA disk and an NVMe disk, a USB stick that calls
// itself fixed, an SD card reader's removable card, a loop device with a partition, and an
// encrypted volume on the stick.
class LinuxStickDiskTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sys_.isValid());
        Disk("devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda", "8:0", "0",
             {"sda1"});
        Disk("devices/pci0000:00/0000:00:1d.0/nvme/nvme0/nvme0n1", "259:0", "0", {"nvme0n1p2"});
        Disk("devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/"
             "sdb",
             "8:16", "0", {"sdb1"});
        Disk("devices/platform/reader/host1/target1:0:0/1:0:0:0/block/sdc", "8:32", "1", {});
        Disk("devices/virtual/block/loop3", "7:3", "0", {"loop3p1"});
        Disk("devices/virtual/block/dm-0", "254:0", "0", {});
        QDir(sys_.path()).mkpath(QStringLiteral("devices/virtual/block/dm-0/slaves"));
        QFile::link(sys_.filePath(QStringLiteral(
                        "devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/"
                        "6:0:0:0/block/sdb/sdb1")),
                    sys_.filePath(QStringLiteral("devices/virtual/block/dm-0/slaves/sdb1")));
    }

    // A disk folder with its partitions, and /sys/dev/block links for all of them.
    void Disk(const char* path, const char* number, const char* removable,
              const QList<const char*>& partitions) {
        QDir root(sys_.path());
        const QString disk = QString::fromLatin1(path);
        root.mkpath(disk);
        root.mkpath(QStringLiteral("dev/block"));
        Write(disk + QStringLiteral("/removable"), removable);
        const QString name = QDir(disk).dirName();
        Write(disk + QStringLiteral("/uevent"), "MAJOR=x\nDEVNAME=" + name.toLatin1() + "\n");
        Link(disk, QString::fromLatin1(number));
        const QStringList parts = QString::fromLatin1(number).split(u':');
        int minor = parts.at(1).toInt();
        for (const char* partition : partitions) {
            const QString folder = disk + u'/' + QString::fromLatin1(partition);
            root.mkpath(folder);
            Write(folder + QStringLiteral("/partition"), "1");
            Link(folder, parts.at(0) + u':' + QString::number(++minor));
        }
    }

    void Write(const QString& relative, const QByteArray& bytes) {
        QFile file(sys_.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes + "\n");
    }

    void Link(const QString& target, const QString& number) {
        ASSERT_TRUE(QFile::link(QStringLiteral("../../") + target,
                                sys_.filePath(QStringLiteral("dev/block/") + number)));
    }

    QTemporaryDir sys_;
};

TEST_F(LinuxStickDiskTest, TheWholeDiskOfAStickOnly) {
    struct Case {
        quint32 major;
        quint32 minor;
        QString expected;
    };
    for (const Case& c : {
             Case{8, 1, QString()},                    // a partition of the internal disk
             Case{8, 0, QString()},                    // the internal disk itself
             Case{259, 1, QString()},                  // an NVMe partition
             Case{8, 17, QStringLiteral("/dev/sdb")},  // a partition of a USB stick
             Case{8, 16, QStringLiteral("/dev/sdb")},  // the stick formatted whole
             Case{8, 32, QStringLiteral("/dev/sdc")},  // a removable card
             Case{7, 3, QStringLiteral("/dev/loop3")}, // an attached disk image
             Case{7, 4, QStringLiteral("/dev/loop3")}, // and its partition
             Case{254, 0, QString()},                  // encrypted, on the stick
             Case{0, 45, QString()},                   // no block device (FUSE, tmpfs)
         }) {
        EXPECT_EQ(LinuxStickDisk(sys_.path(), c.major, c.minor), c.expected)
            << c.major << ":" << c.minor;
    }
}

#endif

// The tests' temporary folder is on the machine's own disk, never a stick.
TEST(StickDiskUnderTest, NoStickUnderTheTemporaryFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(StickDiskUnder(folder.path()), QString());
}

TEST(WindowsDeviceNamesTest, VolumesAndDisks) {
    struct Case {
        QString mountPoint;
        QString expected;
    };
    for (const Case& c : {
             Case{QStringLiteral("E:\\"), QStringLiteral("\\\\.\\E:")},
             Case{QStringLiteral("E:"), QStringLiteral("\\\\.\\E:")},
             Case{QStringLiteral("\\\\?\\Volume{0a1b2c3d-1111-2222-3333-444455556666}\\"),
                  QStringLiteral("\\\\?\\Volume{0a1b2c3d-1111-2222-3333-444455556666}")},
         }) {
        EXPECT_EQ(WindowsVolumeDevice(c.mountPoint), c.expected) << c.mountPoint.toStdString();
    }
    EXPECT_EQ(WindowsPhysicalDrive(0), QStringLiteral("\\\\.\\PhysicalDrive0"));
    EXPECT_EQ(WindowsPhysicalDrive(12), QStringLiteral("\\\\.\\PhysicalDrive12"));
}

} // namespace
} // namespace tarnwick
