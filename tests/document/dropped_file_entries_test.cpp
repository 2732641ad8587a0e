/*
 * Checks how a dropped path becomes a menu entry, working on path strings alone with no file on
 * disk. LoaderDirOf cuts the loader's path down to its folder, RelativeMenuPath takes what follows
 * that folder, and MakeFileEntry turns a path and such a folder into a title and boot commands.
 * Windows and Unix paths are tested on whatever system runs this, so results may not hang on its
 * own separator. The last extension picks one of three command forms, each with its own group of
 * cases.
 */
#include "document/dropped_file_entries.h"
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Reads up to the terminating NUL, so it suits literals that have no NUL inside.
QString Text(const char16_t* text) {
    return QString::fromUtf16(text);
}

struct LoaderDirCase {
    const char16_t* path;
    const char16_t* loaderDir;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a case would print as the raw bytes of two pointers, which can change from run
// to run.
void PrintTo(const LoaderDirCase& c, std::ostream* os) {
    *os << '"' << Text(c.path).toStdString() << '"';
}

class LoaderDirOfTest : public testing::TestWithParam<LoaderDirCase> {};

// The separator has to stay because such a folder serves RelativeMenuPath as a prefix: after
// "D:\boot" without it, the rest of "D:\boot\x.iso" would begin with a backslash.
TEST_P(LoaderDirOfTest, KeepsTheFinalSeparator) {
    EXPECT_EQ(LoaderDirOf(Text(GetParam().path)), Text(GetParam().loaderDir));
}

// The cut comes after the last separator of either kind, so the dot in "v1.2" plays no part. With
// no separator the drive's colon ends the folder, "D:grldr" giving "D:", and a bare name gives an
// empty folder.
INSTANTIATE_TEST_SUITE_P(Paths, LoaderDirOfTest,
                         testing::Values(LoaderDirCase{u"D:\\grldr", u"D:\\"},
                                         LoaderDirCase{u"D:\\boot\\grldr", u"D:\\boot\\"},
                                         LoaderDirCase{u"/media/usb/grldr", u"/media/usb/"},
                                         LoaderDirCase{u"D:\\v1.2\\grldr", u"D:\\v1.2\\"},
                                         LoaderDirCase{u"D:grldr", u"D:"},
                                         LoaderDirCase{u"grldr", u""}));

TEST(RelativeMenuPath, IsThePathAfterTheLoaderDirWithForwardSlashes) {
    EXPECT_EQ(RelativeMenuPath(Text(u"D:\\boot\\ubuntu.iso"), Text(u"D:\\")),
              Text(u"boot/ubuntu.iso"));
    EXPECT_EQ(RelativeMenuPath(Text(u"D:\\My ISOs\\x.iso"), Text(u"D:\\")), Text(u"My ISOs/x.iso"));
    EXPECT_EQ(RelativeMenuPath(Text(u"/media/usb/boot/x.iso"), Text(u"/media/usb/")),
              Text(u"boot/x.iso"));
    // The path is one character shorter than the folder, 7 against 8, so nothing is left after the
    // prefix and the result has to be empty.
    EXPECT_EQ(RelativeMenuPath(Text(u"D:\\boot"), Text(u"D:\\boot\\")), QString());
}

struct EntryCase {
    const char16_t* loaderDir;
    const char16_t* path;
    const char16_t* title;
    const char16_t* command;
};

// Quoted: CTest reads the printed cases as test names, and a final backslash would join
// two of them.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << '"' << Text(c.path).toStdString() << "\" under \"" << Text(c.loaderDir).toStdString()
        << '"';
}

class MakeFileEntryTest : public testing::TestWithParam<EntryCase> {};

TEST_P(MakeFileEntryTest, TitleAndCommandsFollowTheMenuPath) {
    const EntryCase& c = GetParam();
    // The path comes first here and the folder second, the reverse of the fields in EntryCase.
    // Both are strings, so a swap would still compile.
    const _menu entry = MakeFileEntry(Text(c.path), Text(c.loaderDir));
    EXPECT_EQ(entry.title, Text(c.title));
    EXPECT_EQ(entry.command, Text(c.command));
}

// The extension counts in upper, lower or mixed case and stays as typed in the commands, while the
// title drops it. The image is mapped straight from the disk, and loaded into memory with --mem if
// that fails; map --hook has to come before chainloader, since it puts the mapping into effect.
// Escaping touches the commands alone: a space gets a backslash, and "x%y%z" gets a caret before
// its second percent sign, while "50%off", "a^b" and "%1%" stay as they are.
INSTANTIATE_TEST_SUITE_P(
    CdImages, MakeFileEntryTest,
    testing::Values(
        EntryCase{u"D:\\", u"D:\\boot\\ubuntu.iso", u"boot/ubuntu",
                  u"find --set-root /boot/ubuntu.iso\r\n"
                  u"map /boot/ubuntu.iso (0xff) || map --mem /boot/ubuntu.iso (0xff)\r\n"
                  u"map --hook\r\n"
                  u"chainloader (0xff)"},
        EntryCase{u"D:\\", u"D:\\a.Iso", u"a",
                  u"find --set-root /a.Iso\r\n"
                  u"map /a.Iso (0xff) || map --mem /a.Iso (0xff)\r\n"
                  u"map --hook\r\n"
                  u"chainloader (0xff)"},
        EntryCase{u"D:\\", u"D:\\A.ISO", u"A",
                  u"find --set-root /A.ISO\r\n"
                  u"map /A.ISO (0xff) || map --mem /A.ISO (0xff)\r\n"
                  u"map --hook\r\n"
                  u"chainloader (0xff)"},
        // Nothing but the extension: the title is empty.
        EntryCase{u"D:\\", u"D:\\.iso", u"",
                  u"find --set-root /.iso\r\n"
                  u"map /.iso (0xff) || map --mem /.iso (0xff)\r\n"
                  u"map --hook\r\n"
                  u"chainloader (0xff)"},
        EntryCase{u"D:\\", u"D:\\My ISOs\\x.iso", u"My ISOs/x",
                  u"find --set-root /My\\ ISOs/x.iso\r\n"
                  u"map /My\\ ISOs/x.iso (0xff) || map --mem /My\\ ISOs/x.iso (0xff)\r\n"
                  u"map --hook\r\n"
                  u"chainloader (0xff)"},
        EntryCase{u"D:\\", u"D:\\x%y%z.iso", u"x%y%z",
                  u"find --set-root /x%y^%z.iso\r\n"
                  u"map /x%y^%z.iso (0xff) || map --mem /x%y^%z.iso (0xff)\r\n"
                  u"map --hook\r\n"
                  u"chainloader (0xff)"},
        EntryCase{u"D:\\", u"D:\\50%off.iso", u"50%off",
                  u"find --set-root /50%off.iso\r\n"
                  u"map /50%off.iso (0xff) || map --mem /50%off.iso (0xff)\r\n"
                  u"map --hook\r\n"
                  u"chainloader (0xff)"},
        EntryCase{u"D:\\", u"D:\\a^b.iso", u"a^b",
                  u"find --set-root /a^b.iso\r\n"
                  u"map /a^b.iso (0xff) || map --mem /a^b.iso (0xff)\r\n"
                  u"map --hook\r\n"
                  u"chainloader (0xff)"},
        EntryCase{u"D:\\", u"D:\\%1%.iso", u"%1%",
                  u"find --set-root /%1%.iso\r\n"
                  u"map /%1%.iso (0xff) || map --mem /%1%.iso (0xff)\r\n"
                  u"map --hook\r\n"
                  u"chainloader (0xff)"},
        EntryCase{u"D:\\", u"D:\\My 50%off\\%cd 1%.iso", u"My 50%off/%cd 1%",
                  u"find --set-root /My\\ 50%off/^%cd\\ 1%.iso\r\n"
                  u"map /My\\ 50%off/^%cd\\ 1%.iso (0xff) || map --mem /My\\ 50%off/^%cd\\ 1%.iso "
                  u"(0xff)\r\n"
                  u"map --hook\r\n"
                  u"chainloader (0xff)"},
        EntryCase{u"/media/usb/", u"/media/usb/boot/x.iso", u"boot/x",
                  u"find --set-root /boot/x.iso\r\n"
                  u"map /boot/x.iso (0xff) || map --mem /boot/x.iso (0xff)\r\n"
                  u"map --hook\r\n"
                  u"chainloader (0xff)"},
        EntryCase{u"D:\\", u"D:\\우분투.iso", u"우분투",
                  u"find --set-root /우분투.iso\r\n"
                  u"map /우분투.iso (0xff) || map --mem /우분투.iso (0xff)\r\n"
                  u"map --hook\r\n"
                  u"chainloader (0xff)"}));

// Floppy images go to (fd0) with --mem alone, without a direct attempt first. "(fd0)+1" is the
// first sector of that drive, its boot sector. In the second case the loader's folder is itself a
// subfolder, so "boot" appears in neither the title nor the paths.
INSTANTIATE_TEST_SUITE_P(FloppyImages, MakeFileEntryTest,
                         testing::Values(EntryCase{u"D:\\", u"D:\\dos.IMG", u"dos",
                                                   u"find --set-root /dos.IMG\r\n"
                                                   u"map --mem /dos.IMG (fd0)\r\n"
                                                   u"map --hook\r\n"
                                                   u"chainloader (fd0)+1\r\n"
                                                   u"rootnoverify (fd0)"},
                                         EntryCase{u"D:\\boot\\", u"D:\\boot\\fd\\dos 6.ima",
                                                   u"fd/dos 6",
                                                   u"find --set-root /fd/dos\\ 6.ima\r\n"
                                                   u"map --mem /fd/dos\\ 6.ima (fd0)\r\n"
                                                   u"map --hook\r\n"
                                                   u"chainloader (fd0)+1\r\n"
                                                   u"rootnoverify (fd0)"},
                                         EntryCase{u"/media/usb/", u"/media/usb/a.img", u"a",
                                                   u"find --set-root /a.img\r\n"
                                                   u"map --mem /a.img (fd0)\r\n"
                                                   u"map --hook\r\n"
                                                   u"chainloader (fd0)+1\r\n"
                                                   u"rootnoverify (fd0)"}));

// Files without an image extension are chainloaded by their path, with no mapping, though the
// title still loses the last extension. The caret in "%ab^c.bin" is doubled, as it follows an open
// percent sign; in "50%off/%ab^c" the second percent sign gets the caret instead and the later one
// stays single.
INSTANTIATE_TEST_SUITE_P(ChainLoaded, MakeFileEntryTest,
                         testing::Values(
                             // No dot in the file name.
                             EntryCase{u"D:\\", u"D:\\tools\\memdisk", u"tools/memdisk",
                                       u"find --set-root /tools/memdisk\r\n"
                                       u"chainloader /tools/memdisk"},
                             // The dot belongs to a folder name, not to the file name.
                             EntryCase{u"D:\\", u"D:\\v1.2\\kernel", u"v1.2/kernel",
                                       u"find --set-root /v1.2/kernel\r\n"
                                       u"chainloader /v1.2/kernel"},
                             EntryCase{u"/media/usb/", u"/media/usb/v1.2/kernel", u"v1.2/kernel",
                                       u"find --set-root /v1.2/kernel\r\n"
                                       u"chainloader /v1.2/kernel"},
                             // Only the last extension counts.
                             EntryCase{u"D:\\", u"D:\\x\\disk.img.gz", u"x/disk.img",
                                       u"find --set-root /x/disk.img.gz\r\n"
                                       u"chainloader /x/disk.img.gz"},
                             // A dropped folder.
                             EntryCase{u"D:\\", u"D:\\menus", u"menus",
                                       u"find --set-root /menus\r\n"
                                       u"chainloader /menus"},
                             // Only a to z are upper-cased: "ı" would become "I".
                             EntryCase{u"D:\\", u"D:\\x.ıso", u"x",
                                       u"find --set-root /x.ıso\r\n"
                                       u"chainloader /x.ıso"},
                             EntryCase{u"D:\\", u"D:\\50%off\\%ab^c", u"50%off/%ab^c",
                                       u"find --set-root /50%off/^%ab^c\r\n"
                                       u"chainloader /50%off/^%ab^c"},
                             EntryCase{u"D:\\", u"D:\\%ab^c.bin", u"%ab^c",
                                       u"find --set-root /%ab^^c.bin\r\n"
                                       u"chainloader /%ab^^c.bin"},
                             EntryCase{u"D:\\", u"D:\\부팅\\grub.exe", u"부팅/grub",
                                       u"find --set-root /부팅/grub.exe\r\n"
                                       u"chainloader /부팅/grub.exe"}));

TEST(MakeFileEntry, KeepsLongPathsWhole) {
    // This name alone is longer than the usual 260-character path limit of Windows, so a fixed
    // buffer of that size would show as a cut title or command.
    const QString folder(300, u'f');
    const _menu entry = MakeFileEntry(Text(u"D:\\") + folder + Text(u"\\x.iso"), Text(u"D:\\"));
    EXPECT_EQ(entry.title, folder + Text(u"/x"));
    // The CRLF ends the compared part, so it also proves that nothing was cut from the end of the
    // name.
    EXPECT_TRUE(
        entry.command.startsWith(Text(u"find --set-root /") + folder + Text(u"/x.iso\r\n")));
}

} // namespace
} // namespace tarnwick
