#include "document/save_file.h"

#include <QDir>

#include <windows.h>

#include <algorithm>
#include <string>

namespace tarnwick {

namespace {

// A write that takes no byte twice in a row has hit a full disk that reports nothing else.
constexpr int kMostStalledWrites = 2;

// WriteFile takes a 32-bit count.
constexpr qsizetype kMostBytesAWrite = 1 << 30;

// In the user's language, as Explorer would say it.
QString SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString reason = QString::fromWCharArray(text, static_cast<int>(length)).trimmed();
    LocalFree(text);
    // One line of a box, as strerror's texts are: without the table's final full stop.
    if (reason.endsWith(u'.')) {
        reason.chop(1);
    }
    // A code the system has no text for is still the system's own reason.
    return reason.isEmpty() ? QStringLiteral("Windows error %1").arg(error) : reason;
}

std::wstring NativePath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// The temporary file of one write, removed again unless it became the target. Each step
// returns 0 or the error it failed with.
class TemporaryFile {
public:
    explicit TemporaryFile(std::wstring path)
        : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
        if (created_ && !renamed_) {
            DeleteFileW(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // One left by an earlier write cut short is replaced.
    DWORD Create() {
        if (!DeleteFileW(path_.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
            return GetLastError();
        }
        handle_ = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            return GetLastError();
        }
        created_ = true;
        return ERROR_SUCCESS;
    }

    // A write may take only part of the bytes: the rest is written again until all are, or
    // the system says why not.
    DWORD Write(const QByteArray& bytes) {
        const char* next = bytes.constData();
        qsizetype left = bytes.size();
        int stalled = 0;
        while (left > 0) {
            DWORD written = 0;
            const DWORD count = static_cast<DWORD>(std::min(left, kMostBytesAWrite));
            if (!WriteFile(handle_, next, count, &written, nullptr)) {
                return GetLastError();
            }
            if (written == 0) {
                if (++stalled == kMostStalledWrites) {
                    return ERROR_DISK_FULL;
                }
                continue;
            }
            stalled = 0;
            next += written;
            left -= written;
        }
        return ERROR_SUCCESS;
    }

    DWORD Sync() { return FlushFileBuffers(handle_) ? ERROR_SUCCESS : GetLastError(); }

    DWORD Close() {
        const BOOL closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed ? ERROR_SUCCESS : GetLastError();
    }

    // Writing through makes the rename reach the disk before this returns; Windows has no
    // folder sync of its own for an ordinary user.
    DWORD RenameOver(const std::wstring& target) {
        if (!MoveFileExW(path_.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return GetLastError();
        }
        renamed_ = true;
        return ERROR_SUCCESS;
    }

private:
    std::wstring path_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool created_ = false;
    bool renamed_ = false;
};

DWORD Replace(const QString& path, const QByteArray& bytes) {
    TemporaryFile file(NativePath(TemporaryPathFor(path)));
    if (const DWORD error = file.Create()) {
        return error;
    }
    if (const DWORD error = file.Write(bytes)) {
        return error;
    }
    if (const DWORD error = file.Sync()) {
        return error;
    }
    if (const DWORD error = file.Close()) {
        return error;
    }
    return file.RenameOver(NativePath(path));
}

} // namespace

QString SaveFileAtomically(const QString& path, const QByteArray& bytes) {
    const DWORD error = Replace(path, bytes);
    return error == ERROR_SUCCESS ? QString() : SystemReason(error);
}

} // namespace tarnwick
