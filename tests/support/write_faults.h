#pragma once

// Ways to make a write fail the way a real disk does, for the tests of what a failed write
// leaves behind. POSIX only.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tarnwick::testing_support {

// Root ignores permission bits, and the tests run as root in CI: while this lives, the
// process acts as "nobody" for file access, so a read-only folder is read-only again.
class AsUnprivilegedUser {
public:
    AsUnprivilegedUser()
        : wasRoot_(geteuid() == 0) {
        if (wasRoot_ && seteuid(kNobody) != 0) {
            wasRoot_ = false;
        }
    }
    ~AsUnprivilegedUser() {
        if (wasRoot_) {
            [[maybe_unused]] const int restored = seteuid(0);
        }
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

    // Whether permission bits can be made to apply: always for an ordinary user, and for
    // root when it may act as another user (not in every container).
    static bool Possible() {
        if (geteuid() != 0) {
            return true;
        }
        const AsUnprivilegedUser probe;
        return geteuid() != 0;
    }

private:
    static constexpr uid_t kNobody = 65534;
    bool wasRoot_;
};

// While this lives, no file may grow past `bytes`: a full disk, as a write sees it.
// SIGXFSZ is ignored so that the write fails with EFBIG instead of killing the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int);
};

// Lets "nobody" reach a folder that QTemporaryDir made for root alone.
inline void OpenToEveryone(const QString& folder) {
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::ExeOther);
}

inline void MakeReadOnly(const QString& folder) {
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// While this lives, the fault shim (tests/support/write_fault_shim.cpp) makes one step of
// the writer fail: `fault` is step[:ERRNO], as the shim reads it.
class InjectedWriteFault {
public:
    explicit InjectedWriteFault(const char* fault) { setenv(kVariable, fault, 1); }
    ~InjectedWriteFault() { unsetenv(kVariable); }
    InjectedWriteFault(const InjectedWriteFault&) = delete;
    InjectedWriteFault& operator=(const InjectedWriteFault&) = delete;

    static bool ShimLoaded() { return dlsym(RTLD_DEFAULT, "tarnwick_write_fault_shim") != nullptr; }

private:
    static constexpr const char* kVariable = "TARNWICK_WRITE_FAULT";
};

// Starts this program again with the fault shim preloaded, unless it already is; returns
// only when it is, or when the program cannot be started again. ASan wants its runtime
// first among the libraries and is told that the shim may come before it.
inline void RestartWithWriteFaultShim(char** argv, const char* shim) {
    if (InjectedWriteFault::ShimLoaded()) {
        return;
    }
    setenv("LD_PRELOAD", shim, 1);
    QByteArray asan = qgetenv("ASAN_OPTIONS");
    asan += asan.isEmpty() ? "verify_asan_link_order=0" : ":verify_asan_link_order=0";
    setenv("ASAN_OPTIONS", asan.constData(), 1);
    execv("/proc/self/exe", argv);
}

} // namespace tarnwick::testing_support
