// Makes the writer's own file calls fail as a failing disk makes them fail, below the
// document and Qt, for the tests of what a failed write reports and leaves behind.
// Preloaded with LD_PRELOAD; TARNWICK_WRITE_FAULT=step[:ERRNO] names the step that fails and
// how, read at every call so that one process can try each step in turn:
//
//   open                      creating the temporary file
//   write                     every write to it
//   write-short               the first write takes half the bytes, the ones after fail
//   short-writes              every write takes at most a few bytes, and none fails
//   sync                      fdatasync or fsync of the temporary file
//   close                     closing it (the file is closed all the same, as the system does)
//   rename                    renaming it over menu.lst
//   folder-sync               fsync of any folder
//   folder-sync-after-rename  fsync of a folder once the temporary file was renamed
//
// Calls on other files go through untouched. For example, to try a stick that fails while
// syncing: TARNWICK_WRITE_FAULT=sync:EIO LD_PRELOAD=.../libwrite_fault_shim.so tarnwick
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The writer's temporary files end so (see TemporaryPathFor).
const char kTemporarySuffix[] = ".tarnwick-new";
constexpr int kMostFds = 4096;
constexpr size_t kShortWrite = 7;

enum class Kind { None, Temporary, Folder };
Kind kinds[kMostFds];
bool shortened[kMostFds];
bool renamed = false;

struct ErrnoName {
    const char* name;
    int value;
};
const ErrnoName kErrnos[] = {{"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EROFS", EROFS},
                             {"EDQUOT", EDQUOT}, {"EACCES", EACCES}, {"EBUSY", EBUSY},
                             {"EINVAL", EINVAL}, {"EFBIG", EFBIG},   {"ENODEV", ENODEV}};

// Whether `step` is the one to fail; its errno (EIO unless named) in `error`.
bool Armed(const char* step, int* error = nullptr) {
    const char* fault = std::getenv("TARNWICK_WRITE_FAULT");
    const size_t length = std::strlen(step);
    if (fault == nullptr || std::strncmp(fault, step, length) != 0 ||
        (fault[length] != '\0' && fault[length] != ':')) {
        return false;
    }
    if (error != nullptr) {
        *error = EIO;
        for (const ErrnoName& name : kErrnos) {
            if (fault[length] == ':' && std::strcmp(fault + length + 1, name.name) == 0) {
                *error = name.value;
            }
        }
    }
    return true;
}

int Fail(int error) {
    errno = error;
    return -1;
}

bool IsTemporary(const char* path) {
    const size_t length = std::strlen(path);
    const size_t suffix = sizeof kTemporarySuffix - 1;
    return length >= suffix && std::strcmp(path + length - suffix, kTemporarySuffix) == 0;
}

Kind KindOf(int fd) {
    return fd >= 0 && fd < kMostFds ? kinds[fd] : Kind::None;
}

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int Opened(int fd, const char* path, int flags) {
    if (fd >= 0 && fd < kMostFds) {
        kinds[fd] = IsTemporary(path)       ? Kind::Temporary
                    : (flags & O_DIRECTORY) ? Kind::Folder
                                            : Kind::None;
        shortened[fd] = false;
        if (kinds[fd] == Kind::Temporary) {
            renamed = false;
        }
    }
    return fd;
}

template <typename RealOpen>
int OpenAt(RealOpen open, int folder, const char* path, int flags, mode_t mode) {
    int error = 0;
    if ((flags & O_CREAT) && IsTemporary(path) && Armed("open", &error)) {
        return Fail(error);
    }
    return Opened(open(folder, path, flags, mode), path, flags);
}

mode_t ModeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

} // namespace

extern "C" {

// Tells a test that the shim is in place.
int tarnwick_write_fault_shim() {
    return 1;
}

int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    return OpenAt(real, folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    static const auto real = Real<int (*)(int, const char*, int, ...)>("openat64");
    return OpenAt(real, folder, path, flags, mode);
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return openat(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return openat64(AT_FDCWD, path, flags, mode);
}

ssize_t write(int fd, const void* bytes, size_t count) {
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    int error = 0;
    if (KindOf(fd) == Kind::Temporary) {
        if (Armed("write", &error)) {
            return Fail(error);
        }
        if (Armed("write-short", &error) && count > 1) {
            if (shortened[fd]) {
                return Fail(error);
            }
            shortened[fd] = true;
            return real(fd, bytes, count / 2);
        }
        if (Armed("short-writes") && count > kShortWrite) {
            return real(fd, bytes, kShortWrite);
        }
    }
    return real(fd, bytes, count);
}

int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    int error = 0;
    if ((KindOf(fd) == Kind::Temporary && Armed("sync", &error)) ||
        (KindOf(fd) == Kind::Folder && (Armed("folder-sync", &error) ||
                                        (renamed && Armed("folder-sync-after-rename", &error))))) {
        return Fail(error);
    }
    return real(fd);
}

int fdatasync(int fd) {
    static const auto real = Real<int (*)(int)>("fdatasync");
    int error = 0;
    if (KindOf(fd) == Kind::Temporary && Armed("sync", &error)) {
        return Fail(error);
    }
    return real(fd);
}

int close(int fd) {
    static const auto real = Real<int (*)(int)>("close");
    const Kind kind = KindOf(fd);
    if (kind != Kind::None) {
        kinds[fd] = Kind::None;
    }
    const int result = real(fd);
    int error = 0;
    if (result == 0 && kind == Kind::Temporary && Armed("close", &error)) {
        return Fail(error);
    }
    return result;
}

int rename(const char* from, const char* to) {
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    int error = 0;
    if (IsTemporary(from)) {
        if (Armed("rename", &error)) {
            return Fail(error);
        }
        const int result = real(from, to);
        renamed = result == 0;
        return result;
    }
    return real(from, to);
}

} // extern "C"
