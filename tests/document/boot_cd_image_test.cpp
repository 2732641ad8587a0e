/*
 * Writes boot CDs with ComposeBootCd and has two independent programs, isoinfo and xorriso, read
 * them back. For each case SetUp stores a fresh image in a temporary folder; one test then
 * compares the files and descriptors through isoinfo, the other follows the boot catalog to the
 * boot image and extracts the whole tree with xorriso. Without both tools the tests are skipped.
 */
#include "document/boot_cd_image.h"

#include "tests/document/qt_printers.h"
#include "tests/support/external_tool.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using testing_support::HasTool;
using testing_support::RunTool;
using testing_support::ToolRun;

// The term i * 7 alone repeats every 256 bytes, so all full sectors would look alike; i / 251
// shifts each one, and a sector put in the wrong place shows up. Different seeds keep the files of
// a case apart.
QByteArray Pattern(qsizetype size, char seed) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
    }
    return bytes;
}

// One CD to compose. The boot image is kept apart from the other files because ComposeBootCd takes
// it separately.
struct CdCase {
    const char* name;
    CdFile bootImage;
    QList<CdFile> otherFiles;
};

// Sizes on both sides of a sector, an empty file, names with and without an extension and
// in any case, and files given out of the order the root lists them in.
const CdCase kCases[] = {
    {"loader_and_menu",
     {"grldr", Pattern(344969, 1)},
     {{"menu.lst", "timeout 5\r\n\r\ntitle x\r\nchainloader /x\r\n"}}},
    {"one_sector_exactly", {"BOOT.BIN", Pattern(2048, 2)}, {{"TWO.SEC", Pattern(4096, 3)}}},
    {"one_byte_past_a_sector", {"grldr", Pattern(2049, 4)}, {{"menu.lst", Pattern(2047, 5)}}},
    {"tiny_and_empty", {"b", QByteArray(1, 'x')}, {{"empty.txt", QByteArray()}}},
    {"root_order_differs_from_given",
     {"zz_boot", Pattern(5000, 6)},
     {{"menu.lst", Pattern(10, 7)}, {"a1.txt", Pattern(3000, 8)}, {"grldr", Pattern(700, 9)}}},
};

// The name as xorriso shows it: upper case, without the standard's dot and version.
QString Plain(const QByteArray& name) {
    return QString::fromLatin1(name).toUpper();
}

// The name as isoinfo lists it: the standard's identifier, a dot and version 1 always.
QString OnCd(const QByteArray& name) {
    // grldr becomes GRLDR.;1 and menu.lst becomes MENU.LST;1.
    return Plain(name) + (name.contains('.') ? "" : ".") + QStringLiteral(";1");
}

void PrintTo(const CdCase& cdCase, std::ostream* out) {
    *out << cdCase.name;
}

// Each test gets its own folder and image, and the folder is removed with the fixture.
class BootCdImageTest : public testing::TestWithParam<CdCase> {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests need not check for
        // the tools again.
        if (!HasTool(QStringLiteral("isoinfo")) || !HasTool(QStringLiteral("xorriso"))) {
            GTEST_SKIP() << "isoinfo (genisoimage) and xorriso read the CD back; install them";
        }
        ASSERT_TRUE(folder_.isValid());
        image_ = folder_.filePath(QStringLiteral("test boot.iso"));
        QFile file(image_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when SetUp returns, which flushes it before a tool opens the image.
        file.write(ComposeBootCd(GetParam().bootImage, GetParam().otherFiles));
    }

    // Boot image first, then the others in the order given; it is a file in the root like them.
    QList<CdFile> allFiles() const {
        return QList<CdFile>{GetParam().bootImage} + GetParam().otherFiles;
    }

    QTemporaryDir folder_;
    QString image_;
};

TEST_P(BootCdImageTest, IsoinfoReadsEveryFileBack) {
    const ToolRun listing =
        RunTool(QStringLiteral("isoinfo"), {QStringLiteral("-l"), QStringLiteral("-i"), image_});
    ASSERT_TRUE(listing.finished) << listing.errors.toStdString();
    for (const CdFile& file : allFiles()) {
        EXPECT_TRUE(listing.output.contains(OnCd(file.name).toLatin1()))
            << OnCd(file.name).toStdString() << " not in\n"
            << listing.output.toStdString();
        // With -x isoinfo writes the file's contents to its standard output, so the output can be
        // compared byte for byte, also for the empty file.
        const ToolRun extracted =
            RunTool(QStringLiteral("isoinfo"), {QStringLiteral("-i"), image_, QStringLiteral("-x"),
                                                QStringLiteral("/") + OnCd(file.name)});
        ASSERT_TRUE(extracted.finished) << extracted.errors.toStdString();
        EXPECT_EQ(extracted.output, file.bytes) << file.name.toStdString();
    }
    // isoinfo's own checks of the descriptors and the boot catalog.
    const ToolRun descriptor =
        RunTool(QStringLiteral("isoinfo"), {QStringLiteral("-d"), QStringLiteral("-i"), image_});
    ASSERT_TRUE(descriptor.finished) << descriptor.errors.toStdString();
    const QString text = QString::fromLatin1(descriptor.output);
    EXPECT_TRUE(text.contains(QStringLiteral("Logical block size is: 2048"))) << text.toStdString();
    // The size recorded in the descriptor, in sectors of 2048 bytes, must agree with the real
    // length of the image.
    EXPECT_TRUE(
        text.contains(QStringLiteral("Volume size is: %1").arg(QFile(image_).size() / 2048)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Boot media 0 (No Emulation Boot)")))
        << text.toStdString();
    // Four sectors of 512 bytes, which is one CD sector of 2048.
    EXPECT_TRUE(text.contains(QStringLiteral("Nsect 4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Key 55 AA"))) << text.toStdString();
}

TEST_P(BootCdImageTest, XorrisoFindsTheBootImageAndExtractsTheFiles) {
    const ToolRun report = RunTool(QStringLiteral("xorriso"),
                                   {QStringLiteral("-indev"), image_,
                                    QStringLiteral("-report_el_torito"), QStringLiteral("plain")});
    ASSERT_TRUE(report.finished) << report.errors.toStdString();
    const QString text = QString::fromLatin1(report.output);
    // N, platform, bootable, emulation, load segment, header, load size, LBA.
    const QRegularExpression bootImage(
        QStringLiteral("El Torito boot img :\\s+1\\s+BIOS\\s+y\\s+none\\s+0x0000\\s+0x00\\s+4\\s+"
                       "(\\d+)"));
    const QRegularExpressionMatch match = bootImage.match(text);
    // Without a match there is no LBA to seek to, so the test ends here.
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("El Torito img path :   1  /") +
                              Plain(GetParam().bootImage.name)))
        << text.toStdString();

    // The boot image's first sector at the LBA the catalog names.
    QFile file(image_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The LBA counts CD sectors of 2048 bytes, while the load size below counts sectors of 512.
    ASSERT_TRUE(file.seek(match.captured(1).toLongLong() * 2048));
    const QByteArray loaded = file.read(kBootLoadSectors * 512);
    // Both sides are cut to the shorter of the boot image and the loaded part. Of a 1-byte image
    // only that byte is compared, as the read runs on past its end; of one with 344969 bytes only
    // the loaded beginning.
    EXPECT_EQ(loaded.left(GetParam().bootImage.bytes.size()),
              GetParam().bootImage.bytes.left(kBootLoadSectors * 512));

    const QString out = folder_.filePath(QStringLiteral("extracted"));
    // Turning osirrox on is what allows xorriso to write to the disk's file system.
    const ToolRun extracted =
        RunTool(QStringLiteral("xorriso"),
                {QStringLiteral("-osirrox"), QStringLiteral("on"), QStringLiteral("-indev"), image_,
                 QStringLiteral("-extract"), QStringLiteral("/"), out});
    ASSERT_TRUE(extracted.finished) << extracted.errors.toStdString();
    QDir folder(out);
    for (const CdFile& cdFile : allFiles()) {
        // The extracted names are in upper case and carry no version, unlike those isoinfo takes.
        QFile copy(folder.filePath(Plain(cdFile.name)));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly))
            << copy.fileName().toStdString() << " among "
            << folder.entryList(QDir::Files).join(u' ').toStdString();
        EXPECT_EQ(copy.readAll(), cdFile.bytes) << cdFile.name.toStdString();
    }
    // The loop finds missing files; the count finds extra ones that the CD should not list.
    EXPECT_EQ(folder.entryList(QDir::Files).size(), allFiles().size());
}

INSTANTIATE_TEST_SUITE_P(Cases, BootCdImageTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CdCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name once, which limits what a new case may be called.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tarnwick
