/*
 * Starts a program through the shell's "runas" verb and reports its exit code once it ends. Start
 * keeps the process handle in process_ and puts a notifier on it; when the program exits, the
 * event loop runs the notifier's handler, which reads the code, closes the handle and emits
 * finished. If the object is destroyed first, the handle is closed and finished is never emitted.
 */
#include "ui/elevated_process.h"

#include "document/test_boot_plan.h"

#include <QDir>
#include <QWinEventNotifier>

#include <qt_windows.h>
#include <shellapi.h>

namespace tarnwick {

namespace {

QString SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // System messages end in a line break, which trimmed() takes off; an error the system has no
    // text for is given as its number.
    const QString reason = text ? QString::fromWCharArray(text).trimmed() : QString::number(error);
    LocalFree(text);
    return reason;
}

} // namespace

ElevatedProcess::ElevatedProcess(QObject* parent)
    : QObject(parent) {}

ElevatedProcess::~ElevatedProcess() {
    // The program goes on by itself: an elevated QEMU is the user's to close.
    if (process_) {
        CloseHandle(static_cast<HANDLE>(process_));
    }
}

bool ElevatedProcess::Start(const QString& program, const QStringList& arguments, QString* reason) {
    const std::wstring file = QDir::toNativeSeparators(program).toStdWString();
    const std::wstring parameters = WindowsCommandLine(arguments).toStdWString();
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    // Without SEE_MASK_NOCLOSEPROCESS the shell hands back no process handle, and there would be
    // no exit to wait for.
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    execute.lpVerb = L"runas";
    execute.lpFile = file.c_str();
    execute.lpParameters = parameters.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&execute) || !execute.hProcess) {
        *reason = SystemReason(GetLastError());
        return false;
    }
    process_ = execute.hProcess;
    auto* notifier = new QWinEventNotifier(execute.hProcess, this);
    connect(notifier, &QWinEventNotifier::activated, this, [this, notifier] {
        // A process handle stays signalled after the exit, so the notifier is turned off before
        // the handle is closed.
        notifier->setEnabled(false);
        DWORD exitCode = 0;
        GetExitCodeProcess(static_cast<HANDLE>(process_), &exitCode);
        CloseHandle(static_cast<HANDLE>(process_));
        // Cleared before the signal, so that neither a slot nor the destructor meets a closed
        // handle.
        process_ = nullptr;
        emit finished(static_cast<int>(exitCode));
    });
    return true;
}

bool ElevatedProcess::RunsElevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return false;
    }
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool elevated =
        GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
        elevation.TokenIsElevated;
    CloseHandle(token);
    return elevated;
}

} // namespace tarnwick
