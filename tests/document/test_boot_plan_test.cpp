/*
 * Checks how a boot of the menu under QEMU is prepared, comparing returned values without starting
 * a machine: where the program is looked for, how the stick is attached, the argument list, and
 * that list as one Windows command line. The searches and arguments run as parameterized cases,
 * with Launch filling in the CD path that the argument cases share. The host system is an input of
 * the search, so both sets of PATH rules are checked on any host. Only the size test needs files,
 * which it makes in a temporary folder.
 */
#include "document/test_boot_plan.h"

#include "tests/document/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace tarnwick {
namespace {

// One search and the exact list it must give. The posix case fills in programFiles as well, to
// show that it adds no folder there.
struct CandidatesCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in its suite.
    const char* name;
    HostSystem system;
    QString path;
    QString programFiles;
    QStringList expected;
};

// GoogleTest finds this by the argument's type, so it has to stay in the type's namespace; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const CandidatesCase& c, std::ostream* os) {
    *os << c.name;
}

class QemuCandidatesTest : public testing::TestWithParam<CandidatesCase> {};

TEST_P(QemuCandidatesTest, EveryFolderOfPathThenTheInstallFolder) {
    const CandidatesCase& c = GetParam();
    // List equality makes order and duplicates count. For "/usr/local/bin::/usr/bin/" the empty
    // middle entry drops out, and two folders times two program names give four candidates, both
    // x86_64 ones first. The windows case has three PATH folders and the install folder, so eight;
    // its quoted ";" does not split the entry.
    EXPECT_EQ(QemuCandidates(c.system, c.path, c.programFiles), c.expected);
}

// The 64-bit QEMU is preferred wherever it is; empty PATH entries are not the current
// folder; on Windows a quoted folder and a trailing separator are as good as any.
INSTANTIATE_TEST_SUITE_P(
    Cases, QemuCandidatesTest,
    testing::Values(
        CandidatesCase{"posix",
                       HostSystem::Posix,
                       QStringLiteral("/usr/local/bin::/usr/bin/"),
                       QStringLiteral("C:\\Program Files"),
                       {QStringLiteral("/usr/local/bin/qemu-system-x86_64"),
                        QStringLiteral("/usr/bin/qemu-system-x86_64"),
                        QStringLiteral("/usr/local/bin/qemu-system-i386"),
                        QStringLiteral("/usr/bin/qemu-system-i386")}},
        CandidatesCase{"posix_without_path", HostSystem::Posix, QString(), QString(), {}},
        CandidatesCase{"windows",
                       HostSystem::Windows,
                       QStringLiteral("C:\\Windows\\system32;\"D:\\my tools;x\";E:\\qemu\\"),
                       QStringLiteral("C:\\Program Files"),
                       {QStringLiteral("C:\\Windows\\system32\\qemu-system-x86_64.exe"),
                        QStringLiteral("D:\\my tools;x\\qemu-system-x86_64.exe"),
                        QStringLiteral("E:\\qemu\\qemu-system-x86_64.exe"),
                        QStringLiteral("C:\\Program Files\\qemu\\qemu-system-x86_64.exe"),
                        QStringLiteral("C:\\Windows\\system32\\qemu-system-i386.exe"),
                        QStringLiteral("D:\\my tools;x\\qemu-system-i386.exe"),
                        QStringLiteral("E:\\qemu\\qemu-system-i386.exe"),
                        QStringLiteral("C:\\Program Files\\qemu\\qemu-system-i386.exe")}},
        CandidatesCase{"windows_install_folder_already_on_path",
                       HostSystem::Windows,
                       QStringLiteral("C:\\Program Files\\qemu"),
                       QStringLiteral("C:\\Program Files\\"),
                       {QStringLiteral("C:\\Program Files\\qemu\\qemu-system-x86_64.exe"),
                        QStringLiteral("C:\\Program Files\\qemu\\qemu-system-i386.exe")}}),
    [](const testing::TestParamInfo<CandidatesCase>& info) {
        return std::string(info.param.name);
    });

// Where the Windows build runs, its own PATH rules are the Windows ones.
TEST(ThisHostSystemTest, IsTheSystemBuiltFor) {
#ifdef Q_OS_WIN
    EXPECT_EQ(ThisHostSystem(), HostSystem::Windows);
#else
    EXPECT_EQ(ThisHostSystem(), HostSystem::Posix);
#endif
}

// The expected sum is in clusters of 8192 bytes: a file's size is rounded up, and a folder counts
// as one cluster even when it is empty.
TEST(VirtualFatBytesTest, FilesTakeWholeClustersAndFoldersOneEach) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Makes both folders in one call; the files below need them to exist before they can be
    // opened.
    QDir(folder.path()).mkpath(QStringLiteral("My ISOs/empty"));
    // A failed ASSERT leaves only this lambda, not the test: the failure is recorded, and the
    // remaining files are still made.
    const auto make = [&](const QString& name, qint64 size) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sets the length without writing content, as only the size matters here.
        ASSERT_TRUE(file.resize(size));
    };
    make(QStringLiteral("grldr"), 1);                    // one cluster
    make(QStringLiteral("My ISOs/live cd.iso"), 8193);   // two
    // Exactly one cluster, so rounding must not add a second. The leading dot makes the file
    // hidden on POSIX systems, and it must be counted all the same.
    make(QStringLiteral("My ISOs/empty/.hidden"), 8192); // one
    make(QStringLiteral("zero"), 0);                     // none
    // The root, two folders and four clusters of files.
    EXPECT_EQ(VirtualFatBytes(folder.path()), 7 * 8192);
}

TEST(ChooseStickRouteTest, DeviceFirstThenAFolderThatFits) {
    struct Case {
        bool deviceOpened;
        qint64 folderBytes;
        StickRoute expected;
    };
    // An opened device wins whatever the folder's size, even -1. Without one, the limit itself
    // still fits and one byte more does not, while -1 gives None rather than passing for a small
    // folder. The qint64 keeps the product of 4,000,000,000 from overflowing an int.
    for (const Case& c : {Case{true, qint64{4} * 1000 * 1000 * 1000, StickRoute::Device},
                          Case{true, -1, StickRoute::Device},
                          Case{false, kVirtualFatLimitBytes, StickRoute::VirtualFat},
                          Case{false, 8192, StickRoute::VirtualFat},
                          Case{false, kVirtualFatLimitBytes + 1, StickRoute::None},
                          Case{false, -1, StickRoute::None}}) {
        EXPECT_EQ(ChooseStickRoute(c.deviceOpened, c.folderBytes), c.expected)
            << c.deviceOpened << " " << c.folderBytes;
    }
}

struct ArgumentsCase {
    const char* name;
    QemuLaunch launch;
    QStringList expectedTail; // after the machine and the CD
};

void PrintTo(const ArgumentsCase& c, std::ostream* os) {
    *os << c.name;
}

class QemuArgumentsTest : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(QemuArgumentsTest, AMachineWithoutNetworkBootingTheCdBesideTheStick) {
    const ArgumentsCase& c = GetParam();
    // The part that the cases have in common. The CD takes IDE index 2, which leaves index 0 to
    // the stick, and "order=d" boots from the CD although the stick is the first disk.
    const QStringList machine = {
        QStringLiteral("-m"), QStringLiteral("1024"), QStringLiteral("-nic"),
        QStringLiteral("none"), QStringLiteral("-boot"), QStringLiteral("order=d"),
        QStringLiteral("-drive"),
        // The CD of every case (Launch below), its comma doubled.
        QStringLiteral("file=/tmp/tarnwick-test-boot-1,,x/boot.iso,format=raw,media=cdrom,"
                       "readonly=on,if=ide,index=2")};
    // Compares the order too, so the stick's arguments must follow the CD's, and the display and
    // QMP ones come last. The stick's drive has snapshot=on in each case that has a stick, which
    // makes QEMU keep the guest's writes in a temporary file instead of on the stick.
    EXPECT_EQ(QemuArguments(c.launch), machine + c.expectedTail);
}

// Fills in a launch with the fixed CD path. An empty qmp leaves out both "-display none" and the
// QMP socket.
QemuLaunch Launch(StickRoute stick, const QString& folder, const QString& device, int descriptor,
                  const QString& qmp = QString()) {
    QemuLaunch launch;
    launch.cdImage = QStringLiteral("/tmp/tarnwick-test-boot-1,x/boot.iso");
    launch.stick = stick;
    launch.stickFolder = folder;
    launch.stickDevice = device;
    // With the Device route, -1 means that the drive is named by stickDevice. A real descriptor is
    // handed over through an fd set instead, and its own number does not appear: 7 here still
    // gives "fd=3" in the arguments.
    launch.stickDescriptor = descriptor;
    launch.qmpSocket = qmp;
    return launch;
}

// Commas in paths are doubled, or QEMU would read the rest as options of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, QemuArgumentsTest,
    testing::Values(
        ArgumentsCase{
            "virtual_fat_folder",
            Launch(StickRoute::VirtualFat, QStringLiteral("/media/u/USB, stick"), QString(), -1),
            {QStringLiteral("-drive"),
             QStringLiteral("driver=vvfat,fat-type=16,dir=/media/u/USB,, stick,if=ide,"
                            "index=0,media=disk,snapshot=on")}},
        ArgumentsCase{"inherited_device",
                      Launch(StickRoute::Device, QString(), QString(), 7),
                      {QStringLiteral("-add-fd"), QStringLiteral("fd=3,set=1,opaque=stick"),
                       QStringLiteral("-drive"),
                       QStringLiteral("file.driver=host_device,file.filename=/dev/fdset/1,"
                                      "format=raw,if=ide,index=0,media=disk,snapshot=on")}},
        ArgumentsCase{
            "windows_physical_drive",
            Launch(StickRoute::Device, QString(), QStringLiteral("\\\\.\\PhysicalDrive2"), -1),
            {QStringLiteral("-drive"),
             QStringLiteral("file=\\\\.\\PhysicalDrive2,format=raw,if=ide,index=0,"
                            "media=disk,snapshot=on")}},
        ArgumentsCase{"headless_for_tests",
                      Launch(StickRoute::VirtualFat, QStringLiteral("/s"), QString(), -1,
                             QStringLiteral("/tmp/t,1/qmp")),
                      {QStringLiteral("-drive"),
                       QStringLiteral("driver=vvfat,fat-type=16,dir=/s,if=ide,index=0,media=disk,"
                                      "snapshot=on"),
                       QStringLiteral("-display"), QStringLiteral("none"), QStringLiteral("-qmp"),
                       QStringLiteral("unix:/tmp/t,,1/qmp,server=on,wait=off")}},
        ArgumentsCase{"no_stick", Launch(StickRoute::None, QString(), QString(), -1), {}}),
    [](const testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

// The C runtime's rules: quotes only where needed, a quote escaped, backslashes doubled only
// before a quote (also the closing one). On Windows the system splits each line back.
TEST(WindowsCommandLineTest, EachArgumentComesBackWhole) {
    struct Case {
        QStringList arguments;
        QString expected;
    };
    // In the "dir=" case the space calls for quotes, so the last backslash is doubled; single, it
    // would escape the closing quote. For a\"b the backslash before the quote becomes two and the
    // quote gets its own, three in a row. An empty argument must become "" or it would vanish from
    // the line.
    for (const Case& c : {
             Case{{QStringLiteral("-m"), QStringLiteral("1024")}, QStringLiteral("-m 1024")},
             Case{{QStringLiteral("file=C:\\Users\\me\\AppData\\boot.iso,format=raw")},
                  QStringLiteral("file=C:\\Users\\me\\AppData\\boot.iso,format=raw")},
             Case{{QStringLiteral("dir=E:\\My ISOs\\")}, QStringLiteral("\"dir=E:\\My ISOs\\\\\"")},
             Case{{QStringLiteral("say \"hi\"")}, QStringLiteral("\"say \\\"hi\\\"\"")},
             Case{{QStringLiteral("a\\\"b")}, QStringLiteral("\"a\\\\\\\"b\"")},
             Case{{QString(), QStringLiteral("x")}, QStringLiteral("\"\" x")},
             Case{{QStringLiteral("tab\there")}, QStringLiteral("\"tab\there\"")},
         }) {
        const QString line = WindowsCommandLine(c.arguments);
        EXPECT_EQ(line, c.expected);
#ifdef Q_OS_WIN
        int count = 0;
        // The system reads the first word as the program's name, by simpler rules than the
        // arguments, so a name is put in front and the loop below starts at 1.
        wchar_t** split =
            CommandLineToArgvW((QStringLiteral("qemu.exe ") + line).toStdWString().c_str(), &count);
        // Ends the test on a failed split, before the null pointer could be read.
        ASSERT_NE(split, nullptr);
        QStringList back;
        for (int i = 1; i < count; ++i) {
            back.append(QString::fromWCharArray(split[i]));
        }
        // The array and its strings are one block, freed by one call, and only after the strings
        // have been copied into back.
        LocalFree(split);
        // The text compared above could be wrong in the same way as the code; this asks the system
        // itself whether the arguments survive.
        EXPECT_EQ(back, c.arguments) << line.toStdString();
#endif
    }
}

} // namespace
} // namespace tarnwick
