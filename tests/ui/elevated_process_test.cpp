/*
 * Runs ElevatedProcess against the real system: one program ends with a known exit code that must
 * come back through the finished signal, the other does not exist, so Start must return false and
 * fill in a reason.
 */
#include "ui/elevated_process.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <qt_windows.h>

using tarnwick::ElevatedProcess;

// Windows only: the way QEMU is started when it must read a stick with the administrator's
// rights. The test starts the system's own command interpreter.
class ElevatedProcessTest : public QObject {
    Q_OBJECT

private slots:
    void reportsTheExitCodeOnceTheProgramEnds();
    void aProgramThatIsNotThereSaysWhy();
};

// Builds a full path from the system directory, so the search path plays no part.
QString CommandInterpreter() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return QString::fromWCharArray(folder) + QStringLiteral("\\cmd.exe");
}

void ElevatedProcessTest::reportsTheExitCodeOnceTheProgramEnds() {
    ElevatedProcess process(nullptr);
    // Attached before Start, so even a program that ends at once is counted.
    QSignalSpy finished(&process, &ElevatedProcess::finished);
    QString reason;
    QVERIFY2(process.Start(CommandInterpreter(),
                           {QStringLiteral("/c"), QStringLiteral("exit"), QStringLiteral("3")},
                           &reason),
             qPrintable(reason));
    // Events are processed during the wait; `cmd.exe /c exit 3` must then deliver 3.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(finished.first().first().toInt(), 3);
}

void ElevatedProcessTest::aProgramThatIsNotThereSaysWhy() {
    ElevatedProcess process(nullptr);
    QString reason;
    QVERIFY(!process.Start(QDir::tempPath() + QStringLiteral("\\no such qemu.exe"), {}, &reason));
    QVERIFY2(!reason.isEmpty(), "no reason given");
}

QTEST_GUILESS_MAIN(ElevatedProcessTest)
#include "elevated_process_test.moc"
