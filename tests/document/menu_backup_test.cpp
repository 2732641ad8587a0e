/*
 * Checks KeepBackupBeforeReplacing, which copies a file about to be replaced to a free name beside
 * it, unless there is no file or its bytes are the ones passed as known. The result names the
 * copy, or gives a reason when none could be made. Each test fills its own temporary folder, calls
 * the function and checks the result, in most cases together with what is then on the disk.
 */
#include "document/menu_backup.h"

#include "tests/document/qt_printers.h"
#ifndef Q_OS_WIN
#include "tests/support/write_faults.h"
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

class KeepBackupBeforeReplacingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString Path(const QString& name) const { return folder_.filePath(name); }

    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // "(none)" stands for a file that cannot be opened, so a missing copy does not compare equal
    // to an empty one.
    QByteArray Read(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    // Folders are listed too, since a folder can occupy a backup name.
    QStringList Names() const {
        return QDir(folder_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder_;
};

TEST_F(KeepBackupBeforeReplacingTest, KeepsNothingWithoutAFileOrForBytesThisRunKnows) {
    EXPECT_EQ(KeepBackupBeforeReplacing(Path("menu.lst"), std::nullopt).copyPath, QString());
    Write("menu.lst", "title mine\r\nreboot\r\n");
    const BackupResult known =
        KeepBackupBeforeReplacing(Path("menu.lst"), QByteArray("title mine\r\nreboot\r\n"));
    EXPECT_EQ(known.copyPath, QString());
    // An empty path with an empty reason means that nothing had to be kept, not that keeping it
    // failed.
    EXPECT_EQ(known.reason, QString());
    EXPECT_EQ(Names(), QStringList{"menu.lst"});
}

TEST_F(KeepBackupBeforeReplacingTest, KeepsAForeignFileByteForByte) {
    // The length is 15 + 1 + 12 + 2 + 2 = 32 bytes. Mixed line ends and two bytes that are not
    // UTF-8 would show a copy made through text conversion.
    const QByteArray old("title hand-made\nroot (hd0,0)\r\n\xBC\xB3", 32);
    Write("menu.lst", old);
    // Bytes this run knows, but no longer those on the disk.
    const BackupResult result =
        KeepBackupBeforeReplacing(Path("menu.lst"), QByteArray("something else"));
    EXPECT_EQ(result.reason, QString());
    EXPECT_EQ(result.copyPath, Path("menu.lst.bak"));
    EXPECT_EQ(Read("menu.lst.bak"), old);
    EXPECT_EQ(Read("menu.lst"), old);
}

TEST_F(KeepBackupBeforeReplacingTest, NeverOverwritesAnotherFileOfTheName) {
    Write("menu.lst", "new");
    Write("menu.lst.bak", "older");
    // With .bak a file and .bak.1 a folder, the next free name is .bak.2.
    QDir(folder_.path()).mkdir("menu.lst.bak.1");
    const BackupResult next = KeepBackupBeforeReplacing(Path("menu.lst"), std::nullopt);
    EXPECT_EQ(next.copyPath, Path("menu.lst.bak.2"));
    EXPECT_EQ(Read("menu.lst.bak"), QByteArray("older"));
    EXPECT_EQ(Read("menu.lst.bak.2"), QByteArray("new"));

    // The same old bytes again: the copy that holds them is named, none is added.
    const BackupResult again = KeepBackupBeforeReplacing(Path("menu.lst"), std::nullopt);
    EXPECT_EQ(again.copyPath, Path("menu.lst.bak.2"));
    // The four are menu.lst, .bak, .bak.1 and .bak.2.
    EXPECT_EQ(Names().size(), 4);
}

// Permission bits, as another user: POSIX only.
#ifndef Q_OS_WIN
TEST_F(KeepBackupBeforeReplacingTest, SaysWhyWhenTheOldFileCannotBeKept) {
    if (!testing_support::AsUnprivilegedUser::Possible()) {
        GTEST_SKIP() << "permission bits cannot be made to apply here";
    }
    Write("menu.lst", "old");
    testing_support::OpenToEveryone(folder_.path());
    // The old file stays readable to others, so that the failure comes from making the copy.
    QFile::setPermissions(Path("menu.lst"), QFileDevice::ReadOther | QFileDevice::ReadOwner);
    testing_support::MakeReadOnly(folder_.path());
    // Comes after the permissions are set, as only the owner or root may change them.
    const testing_support::AsUnprivilegedUser nobody;
    const BackupResult result = KeepBackupBeforeReplacing(Path("menu.lst"), std::nullopt);
    EXPECT_EQ(result.copyPath, QString());
    EXPECT_FALSE(result.reason.isEmpty());
}
#endif

} // namespace
} // namespace tarnwick
