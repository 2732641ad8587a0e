#pragma once

// Programs the tests use as independent readers and builders of what the tool makes
// (xorriso, isoinfo, nasm, QEMU): found on PATH, run to the end, their output kept.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tarnwick::testing_support {

struct ToolRun {
    bool finished = false; // started and exited by itself, with exit code 0
    QByteArray output;     // standard output
    QByteArray errors;     // standard error
};

inline bool HasTool(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

inline ToolRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.errors = process.errorString().toUtf8();
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

} // namespace tarnwick::testing_support
