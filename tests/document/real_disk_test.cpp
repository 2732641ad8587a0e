// Writes on real filesystems, cut short the hard way: a writer killed at random moments,
// and a FAT stick image that fills up.
#include "document/menu_writer.h"
#include "document/save_file.h"

#include "tests/document/qt_printers.h"
#include "tests/support/fat_image.h"
#include "tests/support/file_bytes.h"
#include "tests/support/system_reason.h"
#include "tests/support/writer_menu.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <random>
#include <thread>
#include <unistd.h>

namespace tarnwick {
namespace {

using testing_support::FatImage;
using testing_support::ReadAll;
using testing_support::SystemReasonFor;

// Returns void because ASSERT_TRUE needs it. A failure ends only this helper, and fewer bytes
// written than given counts as one.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        << path.toStdString();
}

// Hidden and system entries are listed too, so that a leftover temporary file cannot escape the
// checks. entryList sorts by name, which lets the tests compare with fixed lists.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// A loader folder on the machine's own disk, or on a FAT image of its own.
class OnDisk : public testing::TestWithParam<bool> {
protected:
    // The parameter false gives a plain folder under root_, true a mounted FAT image. Both leave
    // the folder to write into in folder_, so the tests need not know which one they run on.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        if (!GetParam()) {
            folder_ = root_.filePath(QStringLiteral("stick"));
            ASSERT_TRUE(QDir().mkpath(folder_));
            return;
        }
        // An empty text means that an image can be mounted. Otherwise it holds the reason, and the
        // test is skipped, not failed.
        const QString missing = FatImage::Missing();
        if (!missing.isEmpty()) {
            GTEST_SKIP() << "no FAT filesystem can be mounted here: " << missing.toStdString();
        }
        image_ = std::make_unique<FatImage>(root_.path(), kImageKilobytes);
        ASSERT_TRUE(image_->Mount()) << "fusefat did not mount the image";
        folder_ = image_->mountPoint();
    }

    QString menuPath() const { return folder_ + QStringLiteral("/menu.lst"); }

    static constexpr int kImageKilobytes = 1024;
    // Declared before image_ and so destroyed after it: the directory outlives the object that has
    // its image there.
    QTemporaryDir root_;
    std::unique_ptr<FatImage> image_;
    QString folder_;
};

// Bounded in count and time, so that a slow disk makes the test shorter, not hang.
constexpr int kMostKills = 150;
// The loop ends at whichever bound comes first. The time is looked at between kills, so a round
// already begun is finished.
constexpr auto kMostTime = std::chrono::seconds(15);
// From before the writer has started to several writes into it.
constexpr int kLongestLifeMicroseconds = 40000;

using KilledWriter = OnDisk;

// Each round starts a separate writer process, kills it after a random delay and looks at the
// folder. menu.lst must then equal one of the two complete files, whatever the moment of the kill.
TEST_P(KilledWriter, LeavesTheOldOrTheNewFileAndAtMostOneTemporaryFile) {
    const QString loaderDir = folder_ + QLatin1Char('/');
    const TMenuTable table = testing_support::WriterMenu(loaderDir);
    const QByteArray files[] = {ComposeMenuLst(table, testing_support::kWriterTimeouts[0]),
                                ComposeMenuLst(table, testing_support::kWriterTimeouts[1])};
    const QStringList clean = {QStringLiteral("menu.lst")};
    // The comparison depends on order, so this list fits only while the temporary file's name
    // sorts after menu.lst.
    const QStringList cutShort = {QStringLiteral("menu.lst"),
                                  QFileInfo(TemporaryPathFor(menuPath())).fileName()};
    // A complete file has to be there before the first round, since a writer may be killed before
    // it has written anything.
    ASSERT_TRUE(WriteMenuLst(table, testing_support::kWriterTimeouts[0]).ok);

    // The seed goes into the failure messages. It repeats the sequence of delays, but not the
    // exact point each kill hits, which also depends on scheduling.
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> life(0, kLongestLifeMicroseconds);
    const auto start = std::chrono::steady_clock::now();
    int kills = 0;
    int leftBehind = 0;
    for (; kills < kMostKills && std::chrono::steady_clock::now() - start < kMostTime; ++kills) {
        QProcess writer;
        writer.start(QStringLiteral(TARNWICK_MENU_LST_WRITER), {loaderDir});
        ASSERT_TRUE(writer.waitForStarted()) << writer.errorString().toStdString();
        std::this_thread::sleep_for(std::chrono::microseconds(life(random)));
        // On Unix this is SIGKILL, which a process cannot catch, so the writer gets no chance to
        // tidy up.
        writer.kill();
        // The folder may be looked at only once the process is gone, or it could still change
        // between the checks.
        ASSERT_TRUE(writer.waitForFinished());
        // Qt reports a killed process as CrashExit. A normal exit means that the writer ended
        // before the kill, and the round would say nothing about an interrupted write.
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit)
            << "the writer stopped by itself: " << writer.readAllStandardError().toStdString();

        const QByteArray now = ReadAll(menuPath());
        ASSERT_TRUE(now == files[0] || now == files[1])
            << "seed " << seed << ", kill " << kills << ": menu.lst holds " << now.size()
            << " bytes, neither file";
        const QStringList entries = Entries(folder_);
        ASSERT_TRUE(entries == clean || entries == cutShort)
            << "seed " << seed << ", kill " << kills << ": the folder holds "
            << entries.join(QStringLiteral(", ")).toStdString();
        leftBehind += entries == cutShort;
    }
    std::printf("%d kills, %d in the middle of a write (seed %u)\n", kills, leftBehind, seed);

    // The next write removes what a kill left.
    ASSERT_TRUE(WriteMenuLst(table, testing_support::kWriterTimeouts[1]).ok);
    EXPECT_EQ(Entries(folder_), clean);
    EXPECT_EQ(ReadAll(menuPath()), files[1]);
}

INSTANTIATE_TEST_SUITE_P(Disks, KilledWriter, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "FatImage" : "TemporaryFolder";
                         });

// Differs from what ComposeMenuLst makes of table_, so the bytes found later tell a kept file from
// a replaced one.
const QByteArray kOldMenu = "the menu on the stick\r\n";

class FatStick : public OnDisk {
protected:
    void SetUp() override {
        // The base must run first because it sets folder_. A skip or fatal failure there returns
        // only from the base, so both are checked before the folder is used.
        OnDisk::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        WriteFile(menuPath(), kOldMenu);
        table_.SetLoader(folder_ + QLatin1Char('/'));
        // The commands alone come to 40 times 400, or 16000 characters, so the menu is larger than
        // one 4096-byte block.
        for (int i = 0; i < 40; ++i) {
            table_.Append(QStringLiteral("entry %1").arg(i), QString(400, QLatin1Char('x')));
        }
    }

    // Mounted again, the image shows what really reached it.
    void Remount() {
        ASSERT_TRUE(image_->Unmount());
        ASSERT_TRUE(image_->Mount());
    }

    TMenuTable table_;
};

TEST_P(FatStick, AWriteReachesTheStick) {
    const WriteResult result = WriteMenuLst(table_, 5);
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    Remount();
    EXPECT_EQ(ReadAll(menuPath()), ComposeMenuLst(table_, 5));
    EXPECT_EQ(Entries(folder_), QStringList{QStringLiteral("menu.lst")});
}

// The stick is filled with a plain write first, which learns the reason this filesystem
// gives for a full disk.
TEST_P(FatStick, AFullStickFailsWithItsOwnReasonAndKeepsTheOldMenu) {
    // open() takes bytes, and encodeName gives the path in the encoding Qt uses for file names.
    const QByteArray filler = QFile::encodeName(folder_ + QStringLiteral("/filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const QByteArray block(4096, 'f');
    // A partly written block still returns a positive count, so the loop goes on until not even
    // one more byte is taken.
    while (::write(fd, block.constData(), block.size()) > 0) {
    }
    // Saved before close(), which may set errno itself.
    const int full = errno;
    ::close(fd);

    // The write must fail with the same error the plain write met. After remounting, the old menu
    // has to be intact, with only the filler beside it.
    const WriteResult result = WriteMenuLst(table_, 5);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, SystemReasonFor(full));
    Remount();
    EXPECT_EQ(ReadAll(menuPath()), kOldMenu);
    EXPECT_EQ(Entries(folder_),
              (QStringList{QStringLiteral("filler"), QStringLiteral("menu.lst")}));
}

// Only true: these tests call Remount, which needs image_, and that stays null for the plain
// folder.
INSTANTIATE_TEST_SUITE_P(Fat, FatStick, testing::Values(true),
                         [](const testing::TestParamInfo<bool>&) { return "FatImage"; });

} // namespace
} // namespace tarnwick
