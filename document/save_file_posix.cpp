#include "document/save_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace {

// Links are followed no further than the system itself follows them.
constexpr int kMostLinks = 40;

// A write that takes no byte twice in a row has hit a full disk that reports nothing else.
constexpr int kMostStalledWrites = 2;

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A link called menu.lst stays a link: the file it points to is the one replaced.
QString FileBehindLinks(const QString& path) {
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < kMostLinks; ++hops) {
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

// Some filesystems cannot sync a folder, and a folder the user may write to but not read
// cannot be opened for it: neither stops a write that has been synced itself.
int SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP ? 0 : error;
}

// The temporary file of one write, removed again unless it became the target. Each step
// returns 0 or the errno it failed with.
class TemporaryFile {
public:
    explicit TemporaryFile(QByteArray path)
        : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (created_ && !renamed_) {
            ::unlink(path_.constData());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // One left by an earlier write cut short is replaced. Creating it anew, never opening
    // what is there, keeps a link planted under its name from sending the bytes elsewhere.
    int Create() {
        if (::unlink(path_.constData()) != 0 && errno != ENOENT) {
            return errno;
        }
        fd_ = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            return errno;
        }
        created_ = true;
        return 0;
    }

    // FAT keeps no permission bits and refuses to set them; that is no reason not to write.
    void KeepModeOf(const struct stat& existing) {
        [[maybe_unused]] const int kept = ::fchmod(fd_, existing.st_mode & 07777);
    }

    // A write may take only part of the bytes (a disk filling up, a signal): the rest is
    // written again until all are, or the system says why not.
    int Write(const QByteArray& bytes) {
        const char* next = bytes.constData();
        qsizetype left = bytes.size();
        int stalled = 0;
        while (left > 0) {
            const ssize_t written = ::write(fd_, next, static_cast<size_t>(left));
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            if (written == 0) {
                if (++stalled == kMostStalledWrites) {
                    return ENOSPC;
                }
                continue;
            }
            stalled = 0;
            next += written;
            left -= written;
        }
        return 0;
    }

    int Sync() {
#ifdef __linux__
        return ::fdatasync(fd_) == 0 ? 0 : errno;
#else
        return ::fsync(fd_) == 0 ? 0 : errno;
#endif
    }

    // Some filesystems (network ones, FUSE) report a failed write only here.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

    int RenameOver(const QByteArray& target) {
        if (::rename(path_.constData(), target.constData()) != 0) {
            return errno;
        }
        renamed_ = true;
        return 0;
    }

private:
    QByteArray path_;
    int fd_ = -1;
    bool created_ = false;
    bool renamed_ = false;
};

int Replace(const QString& path, const QByteArray& bytes) {
    const QString target = FileBehindLinks(path);
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).path());
    struct stat existing {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;

    TemporaryFile file(QFile::encodeName(TemporaryPathFor(target)));
    if (const int error = file.Create()) {
        return error;
    }
    if (exists) {
        file.KeepModeOf(existing);
    }
    if (const int error = file.Write(bytes)) {
        return error;
    }
    if (const int error = file.Sync()) {
        return error;
    }
    if (const int error = file.Close()) {
        return error;
    }
    // Synced once before the rename as well: a folder that cannot be synced then fails the
    // write while the old file is still there.
    if (const int error = SyncFolder(folder)) {
        return error;
    }
    if (const int error = file.RenameOver(targetName)) {
        return error;
    }
    // Until the folder is synced, the rename may not have reached the disk. A failure here
    // comes after the point of no return: it is reported, though the file was replaced.
    return SyncFolder(folder);
}

} // namespace

QString SaveFileAtomically(const QString& path, const QByteArray& bytes) {
    const int error = Replace(path, bytes);
    return error == 0 ? QString() : SystemReason(error);
}

} // namespace tarnwick
