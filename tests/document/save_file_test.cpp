/*
 * Runs WriteMenuLst on real folders and checks both the WriteResult and what is on the disk
 * afterwards. The fixture starts from a folder with an earlier menu.lst and adds a table whose
 * loader is that folder. After a success the file must equal ComposeMenuLst for the same table and
 * timeout; after a failure the reason must be the system's text for the expected error code. Cases
 * that need permission bits, links or POSIX limits are built only outside Windows.
 */
#include "document/menu_writer.h"
#include "document/save_file.h"

#include "tests/document/earlier_menu_folder.h"
#include "tests/document/qt_printers.h"
#include "tests/support/file_bytes.h"
#include "tests/support/system_reason.h"
#ifndef Q_OS_WIN
#include "tests/support/write_faults.h"
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tarnwick {
namespace {

using testing_support::ReadAll;
using testing_support::SystemReasonFor;

// A loader folder holding an earlier menu.lst, and a table to write into it.
class WriteMenuLstTest : public testing_support::EarlierMenuFolder {
protected:
    void SetUp() override {
        // Creates the folder that the lines below use. A fatal failure inside it returns only from
        // the base, hence the check that follows.
        EarlierMenuFolder::SetUp();
        if (HasFatalFailure()) {
            return;
        }
#ifndef Q_OS_WIN
        // The ReadOnlyFolder case writes as another user, so the folder is opened to others here,
        // and that case narrows it again itself.
        testing_support::OpenToEveryone(folder_.path());
#endif
        // The loader folder is given with its final separator, and the result's path must come out
        // equal to menuPath().
        table_.SetLoader(folder_.path() + QLatin1Char('/'));
        table_.Append(QStringLiteral("Windows XP"),
                      QStringLiteral("find --set-root /ntldr\r\nchainloader /ntldr"));
    }

    TMenuTable table_;
};

TEST_F(WriteMenuLstTest, WritesTheComposedBytesAndReplacesTheEarlierFile) {
    WriteResult result = WriteMenuLst(table_, 0);
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(result.path, menuPath());
    EXPECT_EQ(ReadAll(menuPath()), ComposeMenuLst(table_, 0));

    // The second write has one more entry and another timeout, so a file left over from the first
    // could not pass for it.
    table_.Append(QStringLiteral("Reboot"), QStringLiteral("reboot"));
    result = WriteMenuLst(table_, 5);
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(ReadAll(menuPath()), ComposeMenuLst(table_, 5));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("menu.lst")});
}

TEST_F(WriteMenuLstTest, MissingFolderFailsWithPathAndReason) {
    // A table of its own, because table_ already has a loader and SetLoader keeps the first one it
    // was given.
    TMenuTable table;
    table.SetLoader(folder_.filePath(QStringLiteral("pulled-out")) + QLatin1Char('/'));
    table.Append(QStringLiteral("a"), QStringLiteral("b"));
    const WriteResult result = WriteMenuLst(table, 0);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.path, folder_.filePath(QStringLiteral("pulled-out/menu.lst")));
#ifdef Q_OS_WIN
    // Windows reports a missing folder on the way as "path not found", which is a different code
    // from that of a missing file; POSIX has ENOENT for both.
    EXPECT_EQ(result.reason, SystemReasonFor(ERROR_PATH_NOT_FOUND));
#else
    EXPECT_EQ(result.reason, SystemReasonFor(ENOENT));
#endif
}

// The faults are made with POSIX calls.
#ifndef Q_OS_WIN
struct WriteFault {
    const char* name;
    // Root is not held back by permission bits. A case that relies on them is skipped when the
    // test cannot act as an unprivileged user.
    bool needsPermissionBits;
    // The errno whose system text the result must carry.
    int error;
    // Runs the write while the fault holds.
    std::function<WriteResult(const TMenuTable&, const QString& folder)> writeUnderFault;
};

void PrintTo(const WriteFault& fault, std::ostream* os) {
    *os << fault.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time, as the fixture already derives from it.
class WriteMenuLstFault : public WriteMenuLstTest,
                          public testing::WithParamInterface<WriteFault> {};

// Whatever the disk does, the earlier menu.lst stays byte for byte and nothing else is left.
TEST_P(WriteMenuLstFault, LeavesTheEarlierFileAndNoTemporaryFile) {
    // Enough entries that the file cannot fit under a small size limit.
    for (int i = 0; i < 40; ++i) {
        // 40 commands of 200 characters make 8000, far above the limit of 1024 used below.
        table_.Append(QStringLiteral("entry %1").arg(i), QString(200, QLatin1Char('x')));
    }
    if (GetParam().needsPermissionBits && !testing_support::AsUnprivilegedUser::Possible()) {
        GTEST_SKIP() << "running as root and unable to act as another user";
    }
    // The fault ends when the function returns, so the folder is examined under normal conditions
    // again.
    ExpectFailedLeavingTheEarlierMenu(GetParam().writeUnderFault(table_, folder_.path()),
                                      GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Disk, WriteMenuLstFault,
    testing::Values(WriteFault{"ReadOnlyFolder", true, EACCES,
                               [](const TMenuTable& table, const QString& folder) {
                                   // Must come before the change of user, since only the owner or
                                   // root may change a folder's mode.
                                   testing_support::MakeReadOnly(folder);
                                   // Needs a name: an unnamed object would be destroyed at the end
                                   // of this statement, before the write. As a local it lasts
                                   // until the result has been built.
                                   const testing_support::AsUnprivilegedUser unprivileged;
                                   return WriteMenuLst(table, 0);
                               }},
                    WriteFault{"DiskFillsMidWrite", false, EFBIG,
                               [](const TMenuTable& table, const QString&) {
                                   // Stands in for a full disk without needing one. Writing past a
                                   // process's file size limit gives EFBIG, which is why this case
                                   // does not expect ENOSPC.
                                   const testing_support::FileSizeLimit full(1024);
                                   return WriteMenuLst(table, 0);
                               }}),
    [](const testing::TestParamInfo<WriteFault>& info) { return info.param.name; });
#endif

// A write cut short (a crash, a stick pulled out) leaves its temporary file: the next one
// replaces it instead of leaving another beside it.
TEST_F(WriteMenuLstTest, ReplacesATemporaryFileLeftBehind) {
    // TemporaryPathFor gives the name the next write will use for this menu.lst, so the leftover
    // lies exactly in its way.
    QFile left(TemporaryPathFor(menuPath()));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("half a menu");
    // Closed first, so that the bytes are out of Qt's buffer and no open handle is in the way of
    // the replacement.
    left.close();
    const WriteResult result = WriteMenuLst(table_, 0);
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(ReadAll(menuPath()), ComposeMenuLst(table_, 0));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("menu.lst")});
}

// Windows has neither permission bits nor links of this kind.
#ifndef Q_OS_WIN
TEST_F(WriteMenuLstTest, KeepsThePermissionBitsOfTheEarlierFile) {
    // Not what a new file gets: rw-r-----.
    ASSERT_TRUE(
        QFile::setPermissions(menuPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // Read back instead of reusing the constants above, because QFile::permissions also reports
    // the flags of the current user.
    const QFile::Permissions bits = QFile::permissions(menuPath());
    const WriteResult result = WriteMenuLst(table_, 0);
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(QFile::permissions(menuPath()), bits);
    EXPECT_EQ(ReadAll(menuPath()), ComposeMenuLst(table_, 0));
}

// Some keep menu.lst elsewhere and link to it; the link must stay and its file get the menu.
TEST_F(WriteMenuLstTest, ALinkCalledMenuLstStaysALinkToTheNewBytes) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("menus")));
    const QString target = folder_.filePath(QStringLiteral("menus/stick.lst"));
    ASSERT_TRUE(QFile::rename(menuPath(), target));
    // The link is relative and is resolved from the folder that holds it, not from the working
    // directory.
    ASSERT_TRUE(QFile::link(QStringLiteral("menus/stick.lst"), menuPath()));
    const WriteResult result = WriteMenuLst(table_, 0);
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_TRUE(QFileInfo(menuPath()).isSymLink());
    // symLinkTarget gives an absolute path even for a relative link, so it can be compared with
    // target.
    EXPECT_EQ(QFileInfo(menuPath()).symLinkTarget(), target);
    EXPECT_EQ(ReadAll(target), ComposeMenuLst(table_, 0));
    // A temporary file could be left beside the link or beside its target, so both folders are
    // listed.
    EXPECT_EQ(QDir(folder_.filePath(QStringLiteral("menus"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("stick.lst")});
    EXPECT_EQ(folderEntries(), (QStringList{QStringLiteral("menu.lst"), QStringLiteral("menus")}));
}
#endif

TEST_F(WriteMenuLstTest, MenuLstBeingAFolderFails) {
    ASSERT_TRUE(QFile::remove(menuPath()));
    // mkpath makes both levels. With something inside, the folder could not be cleared away by a
    // plain directory removal either.
    ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("menu.lst/inside")));
    const WriteResult result = WriteMenuLst(table_, 0);
    EXPECT_FALSE(result.ok);
#ifdef Q_OS_WIN
    // The same obstacle has a code of its own on each system: access denied on Windows, EISDIR on
    // POSIX.
    EXPECT_EQ(result.reason, SystemReasonFor(ERROR_ACCESS_DENIED));
#else
    EXPECT_EQ(result.reason, SystemReasonFor(EISDIR));
#endif
    // The failure must leave the folder in place and no temporary file next to it.
    EXPECT_TRUE(QFileInfo(menuPath()).isDir());
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("menu.lst")});
}

} // namespace
} // namespace tarnwick
