/*
 * Drops real folders from a temporary directory on a menu table and checks which images become
 * entries and which paths are refused. The fixture first drops a loader, because a table without
 * one takes the first path as its loader; after that ApplyDrop walks a dropped folder and adds the
 * images it finds. The tests read the result from the table's titles and from the returned
 * outcome, which holds the new row indexes and the refused paths with their reasons.
 */
#include "document/dropped_file_entries.h"
#include "tests/document/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarnwick {

// From apply_drop_test.cpp.
bool operator==(const RefusedPath& a, const RefusedPath& b);
// Both declarations stay outside the unnamed namespace so that they name the definitions in the
// other test file, which has to be linked into the same program.
void PrintTo(const RefusedPath& refused, std::ostream* os);

namespace {

// A loader folder on the disk, with the loader chosen: names are written with "/" and
// created as empty files, or as folders when they end with "/".
class FolderDropTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        // The loader takes no row of its own, which is why the indexes in the tests start at 0.
        ApplyDrop(table_, {Make(QStringLiteral("grldr"))});
        ASSERT_TRUE(table_.loaderSet());
    }

    QString Path(const QString& name) const {
        return QDir::toNativeSeparators(root_.filePath(name));
    }

    QString Make(const QString& name) const {
        const QString path = root_.filePath(name);
        if (name.endsWith(u'/')) {
            // The ASSERT macros need a function that returns void, so a failure here is recorded
            // and the helper goes on.
            EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
        } else {
            EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        }
        return Path(name);
    }

    void MakeAll(const QStringList& names) const {
        for (const QString& name : names) {
            Make(name);
        }
    }

    QStringList Titles() const {
        QStringList titles;
        for (int i = 0; i < table_.count(); ++i) {
            titles.append(table_.At(i).title);
        }
        return titles;
    }

    // Deleted with its contents along with the fixture, which GoogleTest builds anew for each
    // test, so no files or rows carry over.
    QTemporaryDir root_;
    TMenuTable table_;
};

// Files and subfolders sort together, without regard to case: "a b.iso" comes before "a.iso"
// because a space sorts before a dot, and "Zeta" comes last. "folder.iso" is a folder and is
// walked, not taken as an image. Files that are not images are passed over without a refusal.
TEST_F(FolderDropTest, AddsTheImagesOfItsSubfoldersInNameOrder) {
    MakeAll({"isos/Zeta.iso", "isos/b.ISO", "isos/a.iso", "isos/a b.iso", "isos/B2.Img",
             "isos/sub/z.ima", "isos/sub/readme.txt", "isos/c/x.img.gz", "isos/c/deeper/dos.IMA",
             "isos/notes", "isos/empty/", "isos/folder.iso/inside.img"});

    const DropOutcome outcome = ApplyDrop(table_, {Path("isos")});

    EXPECT_EQ(Titles(), (QStringList{"isos/a b", "isos/a", "isos/b", "isos/B2", "isos/c/deeper/dos",
                                     "isos/folder.iso/inside", "isos/sub/z", "isos/Zeta"}));
    EXPECT_EQ(outcome.appended, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(outcome.refused.isEmpty());
    EXPECT_EQ(table_.At(2).command, "find --set-root /isos/b.ISO\r\n"
                                    "map /isos/b.ISO (0xff) || map --mem /isos/b.ISO (0xff)\r\n"
                                    "map --hook\r\n"
                                    "chainloader (0xff)");
    EXPECT_TRUE(table_.At(6).command.startsWith("find --set-root /isos/sub/z.ima\r\nmap --mem"));
}

// "last" has no image extension and still gets an entry: the image filter is for files found
// inside a folder, not for those dropped by themselves.
TEST_F(FolderDropTest, TakesAFolderInItsPlaceAmongTheOtherPaths) {
    MakeAll({"first.bin", "isos/one.iso", "isos/two.img", "last"});

    const DropOutcome outcome = ApplyDrop(table_, {Path("first.bin"), Path("isos/"), Path("last")});

    EXPECT_EQ(Titles(), (QStringList{"first", "isos/one", "isos/two", "last"}));
    EXPECT_EQ(outcome.appended, (QList<int>{0, 1, 2, 3}));
}

// A refusal names the dropped folder, once, not the files in it, and does not stop the drop:
// "fine" comes last and is still added.
TEST_F(FolderDropTest, AFolderWithoutImagesIsRefused) {
    MakeAll({"empty/", "texts/readme.txt", "texts/x.img.gz", "nested/a/b/", "fine/x.iso"});

    const QStringList paths{Path("empty"), Path("texts"), Path("nested"), Path("fine")};
    const DropOutcome outcome = ApplyDrop(table_, paths);

    EXPECT_EQ(Titles(), QStringList{"fine/x"});
    EXPECT_EQ(outcome.refused,
              (QList<RefusedPath>{RefusedPath{paths[0], DropRefusal::FolderWithoutImages},
                                  RefusedPath{paths[1], DropRefusal::FolderWithoutImages},
                                  RefusedPath{paths[2], DropRefusal::FolderWithoutImages}}));
}

TEST_F(FolderDropTest, ImagesBeyondTheLimitAreRefusedAsFilesAre) {
    QStringList names;
    // Created from 119 down to 0, so that the order of creation cannot pass for name order. The
    // numbers are padded to three digits, 7 becoming "007".
    for (int i = 119; i >= 0; --i) {
        names.append(QStringLiteral("many/img%1.iso").arg(i, 3, 10, QChar(u'0')));
    }
    MakeAll(names);
    ApplyDrop(table_, {Make("before.iso")});

    const DropOutcome outcome = ApplyDrop(table_, {Path("many"), Path("before.iso")});

    ASSERT_EQ(table_.count(), kMaxMenus);
    EXPECT_EQ(table_.At(1).title, "many/img000");
    EXPECT_EQ(table_.At(kMaxMenus - 1).title, "many/img097");
    EXPECT_EQ(outcome.appended.size(), kMaxMenus - 1);
    // "before.iso" already holds row 0, so the folder fills the other kMaxMenus - 1 rows, img000
    // to img097, which is 98 images. The remaining 22, img098 to img119, are refused one by one,
    // and the second "before.iso" makes 23.
    ASSERT_EQ(outcome.refused.size(), 120 - (kMaxMenus - 1) + 1);
    EXPECT_EQ(outcome.refused.first(),
              (RefusedPath{Path("many/img098.iso"), DropRefusal::MenuFull}));
    EXPECT_EQ(outcome.refused.last(), (RefusedPath{Path("before.iso"), DropRefusal::MenuFull}));
}

// U+2028 and U+0085 are refused in file names, although CheckEntryText accepts both in typed text.
// Each refusal names the image itself, not the dropped folder.
TEST_F(FolderDropTest, ImagesWithBadNamesAreRefusedAndTheRestAdded) {
    MakeAll({QString::fromUtf16(u"isos/x\u2028reboot.iso"), "isos/fine.iso",
             QString::fromUtf16(u"isos/y\u0085z.img")});

    const DropOutcome outcome = ApplyDrop(table_, {Path("isos")});

    EXPECT_EQ(Titles(), QStringList{"isos/fine"});
    EXPECT_EQ(outcome.refused,
              (QList<RefusedPath>{RefusedPath{Path(QString::fromUtf16(u"isos/x\u2028reboot.iso")),
                                              DropRefusal::ControlCharacter},
                                  RefusedPath{Path(QString::fromUtf16(u"isos/y\u0085z.img")),
                                              DropRefusal::ControlCharacter}}));
}

#ifndef Q_OS_WIN
// Outside Windows a backslash can be part of a file name. The menu path turns backslashes into
// "/", so this entry would point to "b.iso" in a folder "a".
TEST_F(FolderDropTest, AnImageWithABackslashInItsNameIsRefused) {
    MakeAll({"isos/a\\b.iso", "isos/c.iso"});

    const DropOutcome outcome = ApplyDrop(table_, {Path("isos")});

    EXPECT_EQ(Titles(), QStringList{"isos/c"});
    EXPECT_EQ(outcome.refused, (QList<RefusedPath>{RefusedPath{Path("isos/a\\b.iso"),
                                                               DropRefusal::BackslashInName}}));
}

// A link back up would walk the same folders for ever, and one to elsewhere leaves the
// loader's folder.
TEST_F(FolderDropTest, LinkedSubfoldersAreNotWalked) {
    MakeAll({"isos/a.iso", "elsewhere/b.iso"});
    ASSERT_TRUE(QFile::link(root_.path(), root_.filePath("isos/loop")));
    // The target lies under the loader's folder too, so "b.iso" could appear as "isos/out/b" if
    // the link were followed.
    ASSERT_TRUE(QFile::link(root_.filePath("elsewhere"), root_.filePath("isos/out")));

    ApplyDrop(table_, {Path("isos")});

    EXPECT_EQ(Titles(), QStringList{"isos/a"});
}
#endif

TEST_F(FolderDropTest, AFolderOutsideTheLoaderFolderIsNotWalked) {
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    // With an image inside, the folder cannot be refused for having none, so the reason has to be
    // its place.
    QFile image(other.filePath("x.iso"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    const QString outside = QDir::toNativeSeparators(other.path());

    const DropOutcome outcome = ApplyDrop(table_, {outside});

    EXPECT_EQ(table_.count(), 0);
    EXPECT_EQ(outcome.refused,
              (QList<RefusedPath>{RefusedPath{outside, DropRefusal::OutsideLoaderDir}}));
}

// The loader is a file: a folder as the first drop would put menu.lst in its parent.
TEST(FolderAsLoader, IsRefusedAndTheNextDropChoosesAgain) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkdir("stick"));
    const QString folder = QDir::toNativeSeparators(root.filePath("stick"));
    // This file is not created: a path is refused as a loader for being an existing folder, not
    // for being absent.
    const QString loader = QDir::toNativeSeparators(root.filePath("stick/grldr"));
    TMenuTable table;

    // The refused folder ends the whole drop: the loader behind it is neither chosen nor listed as
    // refused, and the table stays ready for another try.
    const DropOutcome refused = ApplyDrop(table, {folder, loader});

    EXPECT_FALSE(table.loaderSet());
    EXPECT_TRUE(refused.loaderPath.isEmpty());
    EXPECT_EQ(refused.refused,
              (QList<RefusedPath>{RefusedPath{folder, DropRefusal::FolderAsLoader}}));

    const DropOutcome chosen = ApplyDrop(table, {loader});
    EXPECT_EQ(chosen.loaderPath, loader);
    EXPECT_EQ(table.loaderDir(), folder + QDir::separator());
}

} // namespace
} // namespace tarnwick
