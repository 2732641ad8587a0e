/*
 * Checks two path functions purely as text, so none of these paths has to exist. CleanPath drops
 * "." and empty names and lets ".." cancel the name before it; LiesInside tells whether a path is
 * below a folder under a given case rule. Windows and POSIX forms run in the same program, so the
 * shape of the path itself decides whether a backslash separates names.
 */
#include "document/path_containment.h"
#include "tests/document/qt_printers.h"
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// fromUtf16 without a length reads up to the terminating zero, so the argument must be a
// terminated string such as the u"" literals here.
QString Text(const char16_t* text) {
    return QString::fromUtf16(text);
}

// The pointers refer to string literals, which live as long as the program, so cases can be copied
// freely.
struct CleanCase {
    const char16_t* path;
    const char16_t* cleaned;
};

// Quoted: CTest reads the printed cases as test names, and a final backslash would join
// two of them.
void PrintTo(const CleanCase& c, std::ostream* os) {
    *os << '"' << Text(c.path).toStdString() << '"';
}

class CleanPathTest : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanPathTest, DropsDotsAndEmptyNamesAndKeepsTheRoot) {
    EXPECT_EQ(CleanPath(Text(GetParam().path)), Text(GetParam().cleaned));
}

// In D:\boot\..\..\x.iso the first ".." cancels boot; the second finds no name left and is kept,
// giving D:\..\x.iso. D:grldr has a drive but no root, so no backslash may be added after the
// colon. The double backslash of a server path stays, and names such as "..." or ".boot" are
// ordinary ones.
INSTANTIATE_TEST_SUITE_P(
    WindowsPaths, CleanPathTest,
    testing::Values(CleanCase{u"D:\\boot\\x.iso", u"D:\\boot\\x.iso"},
                    CleanCase{u"D:\\boot\\.\\x.iso", u"D:\\boot\\x.iso"},
                    CleanCase{u"D:\\boot\\sub\\..\\x.iso", u"D:\\boot\\x.iso"},
                    CleanCase{u"D:\\boot\\..\\..\\x.iso", u"D:\\..\\x.iso"},
                    CleanCase{u"D:/boot//x.iso", u"D:\\boot\\x.iso"},
                    CleanCase{u"D:\\boot\\", u"D:\\boot"}, CleanCase{u"D:\\boot\\.", u"D:\\boot"},
                    CleanCase{u"D:\\", u"D:\\"}, CleanCase{u"D:grldr", u"D:grldr"},
                    CleanCase{u"D:..\\x", u"D:..\\x"},
                    CleanCase{u"\\\\server\\share\\..\\share\\x", u"\\\\server\\share\\x"},
                    CleanCase{u"\\boot\\..\\x", u"\\x"}, CleanCase{u"./x", u"x"},
                    CleanCase{u"a\\..\\..\\x", u"..\\x"}, CleanCase{u"..\\..\\x", u"..\\..\\x"},
                    CleanCase{u"...\\x..", u"...\\x.."}, CleanCase{u"", u""},
                    // One "/" among "\" separators, a root written with "/".
                    CleanCase{u"D:\\boot/x.iso", u"D:\\boot\\x.iso"},
                    CleanCase{u"D:/x.iso", u"D:\\x.iso"}, CleanCase{u"D:", u"D:"},
                    CleanCase{u"D:\\.boot\\..x\\x", u"D:\\.boot\\..x\\x"}));

// /stick/../../etc/passwd becomes /../etc/passwd: one ".." cancels stick and the other stays
// visible. Leading slashes shrink to one, and a final slash goes unless it is the root itself.
INSTANTIATE_TEST_SUITE_P(
    PosixPaths, CleanPathTest,
    testing::Values(CleanCase{u"/media/usb/x.iso", u"/media/usb/x.iso"},
                    CleanCase{u"/media/usb/./x.iso", u"/media/usb/x.iso"},
                    CleanCase{u"/stick/../../etc/passwd", u"/../etc/passwd"},
                    CleanCase{u"//media///usb/", u"/media/usb"}, CleanCase{u"/", u"/"},
                    CleanCase{u"/..", u"/.."},
                    // "\" is a character of a name there, ".\" and "..\" names like others.
                    CleanCase{u"/media/a\\..\\b", u"/media/a\\..\\b"},
                    CleanCase{u"/media/..\\x", u"/media/..\\x"},
                    CleanCase{u"/media/usb/.", u"/media/usb"}, CleanCase{u"//x", u"/x"}));

struct InsideCase {
    const char16_t* path;
    const char16_t* dir;
    Qt::CaseSensitivity nameCase;
    bool inside;
};

// The case rule is printed too, because some cases differ in nothing else.
void PrintTo(const InsideCase& c, std::ostream* os) {
    *os << '"' << Text(c.path).toStdString() << "\" in \"" << Text(c.dir).toStdString() << '"'
        << (c.nameCase == Qt::CaseInsensitive ? " ignoring case" : " with case");
}

class LiesInsideTest : public testing::TestWithParam<InsideCase> {};

TEST_P(LiesInsideTest, ComparesNamesByTheGivenCaseRule) {
    const InsideCase& c = GetParam();
    EXPECT_EQ(LiesInside(Text(c.path), Text(c.dir), c.nameCase), c.inside);
}

// The folder itself does not count as inside, with or without its final separator. For D:..\x in
// D: the rest after the folder is ..\x, which climbs out, whereas ..x is just a name that starts
// with dots.
INSTANTIATE_TEST_SUITE_P(
    Paths, LiesInsideTest,
    testing::Values(InsideCase{u"d:\\BOOT\\x.iso", u"D:\\boot\\", Qt::CaseInsensitive, true},
                    InsideCase{u"d:\\BOOT\\x.iso", u"D:\\boot\\", Qt::CaseSensitive, false},
                    InsideCase{u"D:\\BOOT\\", u"D:\\boot\\", Qt::CaseInsensitive, false},
                    InsideCase{u"D:\\Boot", u"D:\\boot\\", Qt::CaseInsensitive, false},
                    InsideCase{u"/media/usb/a", u"/media/usb/", Qt::CaseSensitive, true},
                    InsideCase{u"/media/USB/a", u"/media/usb/", Qt::CaseSensitive, false},
                    // Cleaned paths keep a ".." only where it climbs out of where they start.
                    InsideCase{u"../x", u"", Qt::CaseSensitive, false},
                    InsideCase{u"..", u"", Qt::CaseSensitive, false},
                    InsideCase{u"D:..\\x", u"D:", Qt::CaseSensitive, false},
                    InsideCase{u"..x", u"", Qt::CaseSensitive, true},
                    InsideCase{u"x", u"", Qt::CaseSensitive, true}));

} // namespace
} // namespace tarnwick
