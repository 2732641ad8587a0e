// A file-size limit (ulimit -f) that a write runs into must fail that write with its reason,
// not end the tool with its menu unwritten: checked through the tool's own start-up.
#include "tests/support/system_reason.h"
#include "tests/ui/controls.h"
#include "tests/ui/message_box_recorder.h"
#include "ui/Main.h"
#include "ui/run_tarnwick.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <sys/resource.h>

using tarnwick::testing_support::FindControl;
using tarnwick::testing_support::SystemReasonFor;

class FileSizeLimitTest : public QObject {
    Q_OBJECT

public:
    explicit FileSizeLimitTest(tarnwick::TfrmMain& window)
        : window_(window) {}

private slots:
    void writeIntoTheLimitFailsWithItsReason();

private:
    tarnwick::TfrmMain& window_;
};

void FileSizeLimitTest::writeIntoTheLimitFailsWithItsReason() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString loader = folder.filePath(QStringLiteral("grldr"));
    QVERIFY(QFile(loader).open(QIODevice::WriteOnly));
    window_.FilesDropped({QDir::toNativeSeparators(loader)});
    window_.FilesDropped({QDir::toNativeSeparators(folder.filePath(QStringLiteral("a.iso")))});
    const tarnwick::testing_support::MessageBoxRecorder boxes;

    // The signal the limit raises is left as the system has it: the tool must deal with it.
    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    rlimit limit = saved;
    limit.rlim_cur = 16;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    QTest::mouseClick(FindControl<QPushButton>(&window_, "btnMake"), Qt::LeftButton);
    setrlimit(RLIMIT_FSIZE, &saved);

    QVERIFY2(boxes.boxes().size() == 1 && boxes.boxes().first().kind == tarnwick::BoxKind::Error,
             qPrintable(boxes.describe()));
    QVERIFY2(boxes.boxes().first().text.endsWith(SystemReasonFor(EFBIG)),
             qPrintable(boxes.describe()));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("grldr")});
    // Closing would ask about the menu that was not written.
    window_.FormCreate();
}

int main(int argc, char* argv[]) {
    int failures = 1;
    tarnwick::RunTarnwick(argc, argv, [&](tarnwick::TfrmMain& window) {
        QTimer::singleShot(0, &window, [&] {
            FileSizeLimitTest test(window);
            failures = QTest::qExec(&test, argc, argv);
            window.close();
        });
    });
    return failures;
}

#include "file_size_limit_test.moc"
