#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace tarnwick {

// Windows: a program started with the administrator's rights, after the system's own
// question (User Account Control). The program's standard streams are not the caller's.
class ElevatedProcess : public QObject {
    Q_OBJECT

public:
    explicit ElevatedProcess(QObject* parent);
    ~ElevatedProcess() override;
    ElevatedProcess(const ElevatedProcess&) = delete;
    ElevatedProcess& operator=(const ElevatedProcess&) = delete;

    // False with the system's reason when it did not start (the question declined included).
    bool Start(const QString& program, const QStringList& arguments, QString* reason);

    // Whether this process already has the administrator's rights, so that a program it
    // starts has them too without asking.
    static bool RunsElevated();

signals:
    void finished(int exitCode);

private:
    void* process_ = nullptr; // the program's process handle, while it runs
};

} // namespace tarnwick
