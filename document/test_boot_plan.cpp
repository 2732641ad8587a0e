/*
 * Decides how a test boot is run, from values the caller passes in; nothing here starts QEMU or
 * opens the stick, and only VirtualFatBytes looks at the disk. Its total goes to ChooseStickRoute,
 * the chosen route goes into a QemuLaunch, and QemuArguments turns that into a list, which
 * WindowsCommandLine can join into one string. QemuCandidates takes the host system as a
 * parameter, so both sets of path rules run on either system.
 */
#include "document/test_boot_plan.h"

#include <QDirIterator>
#include <QFileInfo>

namespace tarnwick {

namespace {

const QStringList kQemuPrograms = {QStringLiteral("qemu-system-x86_64"),
                                   QStringLiteral("qemu-system-i386")};

// The virtual FAT16 drive's clusters: 16 sectors of 512 bytes.
constexpr qint64 kClusterBytes = 8 * 1024;

// Adding one byte less than a cluster before the division rounds up: 0 stays 0, 1 gives 8192, 8192
// stays, 8193 gives 16384.
qint64 WholeClusters(qint64 bytes) {
    return (bytes + kClusterBytes - 1) / kClusterBytes * kClusterBytes;
}

// QEMU reads a comma as the end of an option's value unless it is doubled.
QString OptionValue(QString value) {
    return value.replace(u',', QStringLiteral(",,"));
}

// snapshot=on keeps every write of the guest in a temporary file of QEMU's own; the disk
// or folder itself is opened read-only.
const QString kFirstHardDisk = QStringLiteral(",if=ide,index=0,media=disk,snapshot=on");

QString StickDrive(const QemuLaunch& launch) {
    if (launch.stick == StickRoute::VirtualFat) {
        return QStringLiteral("driver=vvfat,fat-type=16,dir=") + OptionValue(launch.stickFolder) +
               kFirstHardDisk;
    }
    // A descriptor wins over stickDevice when both are set. The 1 in /dev/fdset/1 must match set=1
    // in QemuArguments, or QEMU finds no descriptor there.
    if (launch.stickDescriptor >= 0) {
        // A disk, not a file: QEMU does not guess the driver for a descriptor's name.
        return QStringLiteral("file.driver=host_device,file.filename=/dev/fdset/1,format=raw") +
               kFirstHardDisk;
    }
    return QStringLiteral("file=") + OptionValue(launch.stickDevice) +
           QStringLiteral(",format=raw") + kFirstHardDisk;
}

// Windows' PATH quotes a folder that holds a semicolon; the quotes are no part of it.
QStringList WindowsPathFolders(const QString& pathVariable) {
    QStringList folders;
    QString folder;
    bool quoted = false;
    // The added semicolon closes the last folder, so the loop needs no step after it. The value
    // "C:\a;b";C:\c gives C:\a;b and C:\c.
    for (const QChar c : pathVariable + u';') {
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u';' && !quoted) {
            if (!folder.isEmpty()) {
                folders.append(folder);
            }
            folder.clear();
        } else {
            folder.append(c);
        }
    }
    return folders;
}

QString InFolder(const QString& folder, const QString& name, HostSystem system) {
    const bool windows = system == HostSystem::Windows;
    // On POSIX a final backslash belongs to the folder's name, so a slash still follows it.
    const bool separated = folder.endsWith(u'/') || (windows && folder.endsWith(u'\\'));
    return folder + (separated ? QString() : QString(windows ? u'\\' : u'/')) + name;
}

} // namespace

HostSystem ThisHostSystem() {
#ifdef Q_OS_WIN
    return HostSystem::Windows;
#else
    return HostSystem::Posix;
#endif
}

QStringList QemuCandidates(HostSystem system, const QString& pathVariable,
                           const QString& programFilesFolder) {
    const bool windows = system == HostSystem::Windows;
    QStringList folders =
        windows ? WindowsPathFolders(pathVariable) : pathVariable.split(u':', Qt::SkipEmptyParts);
    if (windows && !programFilesFolder.isEmpty()) {
        folders.append(InFolder(programFilesFolder, QStringLiteral("qemu"), system));
    }
    QStringList candidates;
    // Programs are the outer loop: the 64-bit one in the last folder comes before the 32-bit one
    // in the first.
    for (const QString& program : kQemuPrograms) {
        for (const QString& folder : folders) {
            candidates.append(
                InFolder(folder, windows ? program + QStringLiteral(".exe") : program, system));
        }
    }
    // The first of equal paths stays, so the order of trying is kept.
    candidates.removeDuplicates();
    return candidates;
}

qint64 VirtualFatBytes(const QString& folder) {
    // Starts with a cluster for the folder itself, which the iterator does not list. With a 1-byte
    // file and an empty subfolder in it the total is 3 * 8192 = 24576.
    qint64 bytes = kClusterBytes;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        // The iterator does not go into links to folders, so a link counts by its size like a
        // file.
        if (entry.isDir() && !entry.isSymLink()) {
            // The iterator would pass over the contents in silence and the total would be too
            // small; -1 keeps ChooseStickRoute from VirtualFat.
            if (!entry.isReadable()) {
                return -1;
            }
            bytes += kClusterBytes;
        } else {
            bytes += WholeClusters(entry.size());
        }
    }
    return bytes;
}

StickRoute ChooseStickRoute(bool deviceOpened, qint64 folderBytes) {
    if (deviceOpened) {
        return StickRoute::Device;
    }
    // The limit itself still fits; a negative count means the size is unknown.
    if (folderBytes >= 0 && folderBytes <= kVirtualFatLimitBytes) {
        return StickRoute::VirtualFat;
    }
    return StickRoute::None;
}

QStringList QemuArguments(const QemuLaunch& launch) {
    // The CD takes IDE index 2, which leaves index 0 to the stick; order=d makes the CD boot
    // although a hard disk is present.
    QStringList arguments = {QStringLiteral("-m"),
                             QStringLiteral("1024"),
                             QStringLiteral("-nic"),
                             QStringLiteral("none"),
                             QStringLiteral("-boot"),
                             QStringLiteral("order=d"),
                             QStringLiteral("-drive"),
                             QStringLiteral("file=") + OptionValue(launch.cdImage) +
                                 QStringLiteral(",format=raw,media=cdrom,"
                                                "readonly=on,if=ide,index=2")};
    // Only the sign of stickDescriptor counts here: QEMU is told the fixed number, so whoever
    // starts it must place the device at that descriptor.
    if (launch.stick == StickRoute::Device && launch.stickDescriptor >= 0) {
        arguments << QStringLiteral("-add-fd")
                  << QStringLiteral("fd=%1,set=1,opaque=stick").arg(kStickDescriptorInQemu);
    }
    if (launch.stick != StickRoute::None) {
        arguments << QStringLiteral("-drive") << StickDrive(launch);
    }
    if (!launch.qmpSocket.isEmpty()) {
        arguments << QStringLiteral("-display") << QStringLiteral("none") << QStringLiteral("-qmp")
                  << QStringLiteral("unix:") + OptionValue(launch.qmpSocket) +
                         QStringLiteral(",server=on,wait=off");
    }
    return arguments;
}

QString WindowsCommandLine(const QStringList& arguments) {
    QStringList line;
    for (const QString& argument : arguments) {
        // An empty argument needs quotes too, or it would vanish from the line.
        const bool plain = !argument.isEmpty() && !argument.contains(u' ') &&
                           !argument.contains(u'\t') && !argument.contains(u'"');
        if (plain) {
            line.append(argument);
            continue;
        }
        // Backslashes are literal except before a quote, where they are doubled.
        QString quoted = QStringLiteral("\"");
        int backslashes = 0;
        for (const QChar c : argument) {
            if (c == u'\\') {
                ++backslashes;
                continue;
            }
            // With one backslash before a quote, 2 * 1 + 1 = 3 are written: two stand for the
            // backslash, the third escapes the quote.
            quoted += QString(c == u'"' ? 2 * backslashes + 1 : backslashes, u'\\') + c;
            backslashes = 0;
        }
        // The closing quote follows the final backslashes, so they are doubled as well.
        line.append(quoted + QString(2 * backslashes, u'\\') + u'"');
    }
    return line.join(u' ');
}

} // namespace tarnwick
