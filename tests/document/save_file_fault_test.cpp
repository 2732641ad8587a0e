// Each step of a write made to fail below the document, by the fault shim: whatever step
// fails, the write says so in the system's words, the earlier menu.lst stays byte for
// byte, and no temporary file is left.
#include "document/menu_writer.h"

#include "tests/document/earlier_menu_folder.h"
#include "tests/document/qt_printers.h"
#include "tests/support/file_bytes.h"
#include "tests/support/system_reason.h"
#include "tests/support/write_faults.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tarnwick {
namespace {

using testing_support::InjectedWriteFault;
using testing_support::ReadAll;
using testing_support::SystemReasonFor;

class InjectedFaultTest : public testing_support::EarlierMenuFolder {
protected:
    void SetUp() override {
        ASSERT_TRUE(InjectedWriteFault::ShimLoaded()) << "the fault shim is not preloaded";
        EarlierMenuFolder::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        table_.SetLoader(folder_.path() + QLatin1Char('/'));
        for (int i = 0; i < 20; ++i) {
            table_.Append(QStringLiteral("entry %1").arg(i), QString(100, QLatin1Char('x')));
        }
    }

    WriteResult WriteUnder(const char* fault) {
        const InjectedWriteFault injected(fault);
        return WriteMenuLst(table_, 3);
    }

    TMenuTable table_;
};

struct StepFault {
    const char* name;
    const char* fault;
    int error;
};

void PrintTo(const StepFault& step, std::ostream* os) {
    *os << step.name << " (" << step.fault << ')';
}

class FailedStep : public InjectedFaultTest, public testing::WithParamInterface<StepFault> {};

TEST_P(FailedStep, ReportsTheSystemsReasonAndChangesNothing) {
    ExpectFailedLeavingTheEarlierMenu(WriteUnder(GetParam().fault), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Shim, FailedStep,
    testing::Values(StepFault{"Open", "open:EROFS", EROFS}, StepFault{"Write", "write:EIO", EIO},
                    StepFault{"ShortWriteThenFull", "write-short:ENOSPC", ENOSPC},
                    StepFault{"Sync", "sync:EIO", EIO}, StepFault{"Close", "close:EDQUOT", EDQUOT},
                    StepFault{"Rename", "rename:EACCES", EACCES},
                    StepFault{"FolderSync", "folder-sync:EIO", EIO}),
    [](const testing::TestParamInfo<StepFault>& info) { return info.param.name; });

// What the system may do without anything failing: take a few bytes a write, or have no
// way to sync a folder.
class HarmlessQuirk : public InjectedFaultTest, public testing::WithParamInterface<StepFault> {};

TEST_P(HarmlessQuirk, WritesTheWholeFile) {
    const WriteResult result = WriteUnder(GetParam().fault);
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(ReadAll(menuPath()), ComposeMenuLst(table_, 3));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("menu.lst")});
}

INSTANTIATE_TEST_SUITE_P(
    Shim, HarmlessQuirk,
    testing::Values(StepFault{"ShortWrites", "short-writes", 0},
                    StepFault{"FolderCannotBeSynced", "folder-sync:EINVAL", 0}),
    [](const testing::TestParamInfo<StepFault>& info) { return info.param.name; });

// Once renamed, the old file cannot come back; a folder sync failing then still means the
// new one may not be on the disk, and the write must not be reported as done.
TEST_F(InjectedFaultTest, FolderSyncFailingAfterTheRenameIsReported) {
    const WriteResult result = WriteUnder("folder-sync-after-rename:EIO");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, SystemReasonFor(EIO));
    EXPECT_EQ(ReadAll(menuPath()), ComposeMenuLst(table_, 3));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("menu.lst")});
}

} // namespace
} // namespace tarnwick

int main(int argc, char** argv) {
    tarnwick::testing_support::RestartWithWriteFaultShim(argv, TARNWICK_WRITE_FAULT_SHIM);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
