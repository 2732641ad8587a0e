/*
 * Checks when a LoaderFile still counts its file as there: it must be the same file at the same
 * path, not just some file of that name. The parameterized test makes stick/grldr in a temporary
 * folder, builds a LoaderFile on it, applies one change and compares the answer with the one
 * expected. The changes rewrite, move, remove or replace the file. A plain test at the end covers
 * an object made without a path and one made before its file existed.
 */
#include "document/loader_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tarnwick {
namespace {

// WriteOnly truncates an existing file in place, so a second call on the same path rewrites that
// file instead of making a new one. Five is the length of "grldr".
bool MakeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("grldr") == 5;
}

struct LoaderChange {
    const char* name;
    // Changes what is at stick/grldr under `root`.
    std::function<bool(QDir root)> change;
    // The answer expected after the change; before it, the test requires true in each case.
    bool stillThere;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoaderChange.
void PrintTo(const LoaderChange& change, std::ostream* os) {
    *os << change.name << (change.stillThere ? " (still there)" : " (gone)");
}

class LoaderFileTest : public testing::TestWithParam<LoaderChange> {};

TEST_P(LoaderFileTest, IsStillThereOnlyAsTheSameFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir root(folder.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("stick")));
    ASSERT_TRUE(MakeFile(root.filePath(QStringLiteral("stick/grldr"))));
    const LoaderFile loader(QDir::toNativeSeparators(root.filePath(QStringLiteral("stick/grldr"))));
    ASSERT_TRUE(loader.IsStillThere());

    // A change that failed halfway would test something else, so its own result is required first.
    ASSERT_TRUE(GetParam().change(root));
    EXPECT_EQ(loader.IsStillThere(), GetParam().stillThere);
}

// An unmounted stick's files are moved aside rather than deleted, as they are still on the
// stick: a new file then cannot take the old one's inode.
INSTANTIATE_TEST_SUITE_P(
    Changes, LoaderFileTest,
    testing::Values(
        LoaderChange{"Untouched", [](QDir) { return true; }, true},
        LoaderChange{
            "WrittenAgain",
            [](QDir root) { return MakeFile(root.filePath(QStringLiteral("stick/grldr"))); }, true},
        LoaderChange{"UnmountedAndMountedAgain",
                     [](QDir root) {
                         // Moving the folder away and back leaves grldr the same file at the same
                         // path.
                         return root.rename(QStringLiteral("stick"), QStringLiteral("away")) &&
                                root.rename(QStringLiteral("away"), QStringLiteral("stick"));
                     },
                     true},
        LoaderChange{"FolderRemoved",
                     [](QDir root) {
                         return QDir(root.filePath(QStringLiteral("stick"))).removeRecursively();
                     },
                     false},
        LoaderChange{"MountPointLeftEmpty",
                     [](QDir root) {
                         return root.rename(QStringLiteral("stick"), QStringLiteral("away")) &&
                                root.mkdir(QStringLiteral("stick"));
                     },
                     false},
        LoaderChange{"FolderMadeAgainWithAnotherLoader",
                     [](QDir root) {
                         return root.rename(QStringLiteral("stick"), QStringLiteral("away")) &&
                                root.mkdir(QStringLiteral("stick")) &&
                                MakeFile(root.filePath(QStringLiteral("stick/grldr")));
                     },
                     false},
        LoaderChange{"ReplacedByAnotherFile",
                     [](QDir root) {
                         // "other" is made while the old grldr still exists, so the two cannot
                         // have the same inode. The old file goes before the rename, as QDir does
                         // not rename onto an existing file.
                         return MakeFile(root.filePath(QStringLiteral("other"))) &&
                                root.remove(QStringLiteral("stick/grldr")) &&
                                root.rename(QStringLiteral("other"), QStringLiteral("stick/grldr"));
                     },
                     false}),
    [](const testing::TestParamInfo<LoaderChange>& info) { return info.param.name; });

TEST(LoaderFile, NeverThereWhenNoneOrNoFileWasChosen) {
    EXPECT_FALSE(LoaderFile().IsStillThere());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("grldr"));
    const LoaderFile missing(path);
    // The file appears only after the object was built, so it is not the one the object was made
    // for.
    ASSERT_TRUE(MakeFile(path));
    EXPECT_FALSE(missing.IsStillThere());
}

} // namespace
} // namespace tarnwick
