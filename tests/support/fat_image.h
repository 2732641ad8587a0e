#pragma once

// A FAT filesystem of a test's own, as boot sticks have: an image made by mkfs.vfat and
// mounted through FUSE by fusefat, since the kernel may have no vfat driver (and a test
// may not mount one). POSIX only.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include <unistd.h>

namespace tarnwick::testing_support {

class FatImage {
public:
    // An image of `kilobytes` in `folder`, with its mount point beside it.
    FatImage(const QString& folder, int kilobytes)
        : image_(folder + QStringLiteral("/stick.img"))
        , mountPoint_(folder + QStringLiteral("/stick")) {
        made_ = QDir().mkpath(mountPoint_) &&
                Run(QStringLiteral("mkfs.vfat"),
                    {QStringLiteral("-C"), image_, QString::number(kilobytes)});
    }
    ~FatImage() { Unmount(); }
    FatImage(const FatImage&) = delete;
    FatImage& operator=(const FatImage&) = delete;

    // What this machine lacks for mounting one, or an empty text.
    static QString Missing() {
        if (access("/dev/fuse", R_OK | W_OK) != 0) {
            return QStringLiteral("no usable /dev/fuse");
        }
        for (const QString& program : {QStringLiteral("mkfs.vfat"), QStringLiteral("fusefat"),
                                       QStringLiteral("fusermount")}) {
            if (Program(program).isEmpty()) {
                return program + QStringLiteral(" is not installed");
            }
        }
        return QString();
    }

    const QString& mountPoint() const { return mountPoint_; }

    bool Mount() {
        if (!made_) {
            return false;
        }
        fusefat_.setProgram(Program(QStringLiteral("fusefat")));
        // In the foreground, so that unmounting can wait for it to finish the image.
        fusefat_.setArguments({QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("rw+"),
                               image_, mountPoint_});
        fusefat_.setStandardOutputFile(QProcess::nullDevice());
        fusefat_.setStandardErrorFile(QProcess::nullDevice());
        fusefat_.start();
        const QDeadlineTimer deadline(kMountSeconds * 1000);
        while (!Mounted()) {
            if (deadline.hasExpired() || fusefat_.state() == QProcess::NotRunning) {
                return false;
            }
            QThread::msleep(10);
        }
        return true;
    }

    bool Unmount() {
        if (fusefat_.state() == QProcess::NotRunning) {
            return true;
        }
        Run(QStringLiteral("fusermount"), {QStringLiteral("-u"), mountPoint_});
        if (!fusefat_.waitForFinished(kMountSeconds * 1000)) {
            fusefat_.kill();
            fusefat_.waitForFinished();
            Run(QStringLiteral("fusermount"), {QStringLiteral("-uz"), mountPoint_});
            return false;
        }
        return true;
    }

private:
    static constexpr int kMountSeconds = 10;

    // mkfs.vfat lives in sbin, which an ordinary user's PATH may lack.
    static QString Program(const QString& name) {
        QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty()) {
            path = QStandardPaths::findExecutable(
                name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        }
        return path;
    }

    // Quietly: what these programs print is no part of a test's report.
    static bool Run(const QString& name, const QStringList& arguments) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(Program(name), arguments);
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    bool Mounted() const {
        QFile mounts(QStringLiteral("/proc/self/mounts"));
        return mounts.open(QIODevice::ReadOnly) &&
               mounts.readAll().contains(" " + QFile::encodeName(mountPoint_) + " fuse");
    }

    QString image_;
    QString mountPoint_;
    bool made_ = false;
    QProcess fusefat_;
};

} // namespace tarnwick::testing_support
