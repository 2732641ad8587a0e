#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace tarnwick {

// The test boot: the menu being built, booted in QEMU with the user's own loader and the
// stick's files, before the stick goes to another machine. QEMU runs as a process of its
// own with its own window, so the tool stays usable; each run's temporary folder goes when
// its QEMU ends. Nothing is written to the stick.
class TestBoot : public QObject {
    Q_OBJECT

public:
    explicit TestBoot(QObject* parent);
    ~TestBoot() override;

    // Builds a boot CD of the loader and menuLst and starts QEMU on it, the loader's folder
    // as the stick. A box says why it cannot, and what would make it possible.
    void Start(const QString& loaderPath, const QByteArray& menuLst);

    // A test option: QEMU without a window, its machine protocol on a local socket that
    // qemuStarted names.
    void SetHeadless(bool headless);

    // From qemuStarted to qemuEnded: a second QEMU on the same stick is a key pressed once
    // too often (or held), not a second test, and each would take its own gigabyte.
    bool Running() const { return running_; }

signals:
    void qemuStarted(const QString& qmpSocket);
    // QEMU has exited and its temporary folder is gone.
    void qemuEnded();

private:
    void Started(const QString& qmpSocket);
    void Ended();
    void ReportLater(const QString& error);
#ifdef Q_OS_WIN
    // QEMU with the administrator's rights, for a disk only they may read.
    void StartElevated(const QString& qemu, const QStringList& arguments,
                       std::unique_ptr<QTemporaryDir> folder);
#endif

    bool headless_ = false;
    bool running_ = false;
};

} // namespace tarnwick
