/*
 * Ties a path to the file it led to at construction by a pair of volume and file numbers, then
 * looks the pair up afresh on each check. Either platform's lookup leaves known false when it
 * fails.
 */
#include "document/loader_file.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace tarnwick {

LoaderFile::LoaderFile(const QString& path)
    : path_(path)
    , identity_(IdentityOf(path)) {}

bool LoaderFile::IsStillThere() const {
    const Identity now = IdentityOf(path_);
    // Both lookups must have succeeded: two failed ones hold equal zeros and would otherwise pass
    // as the same file.
    return identity_.known && now.known && now.volume == identity_.volume &&
           now.file == identity_.file;
}

#ifdef Q_OS_WIN

LoaderFile::Identity LoaderFile::IdentityOf(const QString& path) {
    Identity identity;
    // Backup semantics let a folder be opened too; no access is asked for, so a file
    // another program holds open is still identified.
    const HANDLE handle = CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return identity;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(handle, &info)) {
        identity.known = true;
        identity.volume = info.dwVolumeSerialNumber;
        // Widening comes before the shift, since a 32-bit value cannot be shifted by 32; high 1
        // and low 5 give 0x100000005.
        identity.file =
            (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    }
    CloseHandle(handle);
    return identity;
}

#else

LoaderFile::Identity LoaderFile::IdentityOf(const QString& path) {
    Identity identity;
    struct stat info {};
    // stat follows links, so a link is identified by its target.
    if (!path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0) {
        identity.known = true;
        identity.volume = info.st_dev;
        identity.file = info.st_ino;
    }
    return identity;
}

#endif

} // namespace tarnwick
