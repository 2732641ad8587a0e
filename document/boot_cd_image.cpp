#include "document/boot_cd_image.h"

#include <QtEndian>

#include <algorithm>

namespace tarnwick {

namespace {

constexpr int kSector = 2048;

// Sixteen sectors of system area come first; the descriptors, the boot catalog, the path
// tables and the one root directory follow, then the files.
constexpr int kPrimaryDescriptorSector = 16;
constexpr int kBootRecordSector = 17;
constexpr int kTerminatorSector = 18;
constexpr int kBootCatalogSector = 19;
constexpr int kLittleEndianPathTableSector = 20;
constexpr int kBigEndianPathTableSector = 21;
constexpr int kRootDirectorySector = 22;
constexpr int kFirstFileSector = 23;

constexpr int kPathTableSize = 10;
constexpr char kStandardIdentifier[] = "CD001";
// The boot record's system identifier: firmware boots the CD only when these bytes, the name
// of the boot standard in capitals, stand there exactly.
constexpr char kBootSystemIdentifier[] = {'E', 'L', ' ', 'T', 'O', 'R', 'I', 'T',
                                          'O', ' ', 'S', 'P', 'E', 'C', 'I', 'F',
                                          'I', 'C', 'A', 'T', 'I', 'O', 'N', '\0'};

struct PlacedFile {
    QByteArray identifier; // as on the CD: "MENU.LST;1"
    const QByteArray* bytes;
    quint32 sector;
};

quint32 SectorsFor(qsizetype bytes) {
    return static_cast<quint32>((bytes + kSector - 1) / kSector);
}

void Put8(QByteArray& image, qsizetype at, quint8 value) {
    image[at] = static_cast<char>(value);
}

void PutLittle16(QByteArray& image, qsizetype at, quint16 value) {
    qToLittleEndian(value, image.data() + at);
}

void PutLittle32(QByteArray& image, qsizetype at, quint32 value) {
    qToLittleEndian(value, image.data() + at);
}

void PutBig32(QByteArray& image, qsizetype at, quint32 value) {
    qToBigEndian(value, image.data() + at);
}

// ISO 9660 writes most numbers twice, little-endian first.
void PutBoth16(QByteArray& image, qsizetype at, quint16 value) {
    qToLittleEndian(value, image.data() + at);
    qToBigEndian(value, image.data() + at + 2);
}

void PutBoth32(QByteArray& image, qsizetype at, quint32 value) {
    qToLittleEndian(value, image.data() + at);
    qToBigEndian(value, image.data() + at + 4);
}

void PutText(QByteArray& image, qsizetype at, const QByteArray& text, int width, char pad) {
    for (int i = 0; i < width; ++i) {
        image[at + i] = i < text.size() ? text[i] : pad;
    }
}

// A name without a dot still gets one: "GRLDR.;1", as the standard's file identifiers are.
QByteArray FileIdentifier(const QByteArray& name) {
    QByteArray identifier = name.toUpper();
    if (!identifier.contains('.')) {
        identifier.append('.');
    }
    return identifier + ";1";
}

int RecordLength(int identifierLength) {
    const int length = 33 + identifierLength;
    return length + (length % 2); // records start on even bytes
}

// Writes one directory record at `at` and returns its length. The recording date stays all
// zeros, which the standard reads as "not specified".
int PutDirectoryRecord(QByteArray& image, qsizetype at, const QByteArray& identifier,
                       quint32 sector, quint32 size, bool directory) {
    const int length = RecordLength(static_cast<int>(identifier.size()));
    Put8(image, at, static_cast<quint8>(length));
    PutBoth32(image, at + 2, sector);
    PutBoth32(image, at + 10, size);
    Put8(image, at + 25, directory ? 0x02 : 0x00);
    PutBoth16(image, at + 28, 1); // volume sequence number
    Put8(image, at + 32, static_cast<quint8>(identifier.size()));
    image.replace(at + 33, identifier.size(), identifier);
    return length;
}

// The descriptor's dates are "not specified": sixteen digits 0 and a zero zone.
void PutUnspecifiedDate(QByteArray& image, qsizetype at) {
    PutText(image, at, QByteArray(), 16, '0');
    Put8(image, at + 16, 0);
}

void PutPrimaryDescriptor(QByteArray& image, quint32 totalSectors) {
    const qsizetype at = qsizetype{kPrimaryDescriptorSector} * kSector;
    Put8(image, at, 1);
    PutText(image, at + 1, kStandardIdentifier, 5, ' ');
    Put8(image, at + 6, 1);
    PutText(image, at + 8, QByteArray(), 32, ' ');          // system
    PutText(image, at + 40, "TARNWICK_TEST_BOOT", 32, ' '); // volume
    PutBoth32(image, at + 80, totalSectors);
    PutBoth16(image, at + 120, 1); // volume set size
    PutBoth16(image, at + 124, 1); // volume sequence number
    PutBoth16(image, at + 128, kSector);
    PutBoth32(image, at + 132, kPathTableSize);
    PutLittle32(image, at + 140, kLittleEndianPathTableSector);
    PutBig32(image, at + 148, kBigEndianPathTableSector);
    PutDirectoryRecord(image, at + 156, QByteArray(1, '\0'), kRootDirectorySector, kSector, true);
    // Volume set, publisher, preparer, application, and the three file identifiers.
    PutText(image, at + 190, QByteArray(), 4 * 128 + 3 * 37, ' ');
    for (const int date : {813, 830, 847, 864}) {
        PutUnspecifiedDate(image, at + date);
    }
    Put8(image, at + 881, 1); // file structure version
}

void PutBootRecord(QByteArray& image) {
    const qsizetype at = qsizetype{kBootRecordSector} * kSector;
    Put8(image, at, 0);
    PutText(image, at + 1, kStandardIdentifier, 5, ' ');
    Put8(image, at + 6, 1);
    PutText(image, at + 7, kBootSystemIdentifier, 32, '\0');
    PutLittle32(image, at + 71, kBootCatalogSector);
}

void PutTerminator(QByteArray& image) {
    const qsizetype at = qsizetype{kTerminatorSector} * kSector;
    Put8(image, at, 255);
    PutText(image, at + 1, kStandardIdentifier, 5, ' ');
    Put8(image, at + 6, 1);
}

// The validation entry (its words sum to zero) and the default entry: boot the image with
// no emulation, loaded at the BIOS's usual segment.
void PutBootCatalog(QByteArray& image, quint32 bootImageSector) {
    const qsizetype at = qsizetype{kBootCatalogSector} * kSector;
    Put8(image, at, 1);     // header
    Put8(image, at + 1, 0); // platform: x86
    Put8(image, at + 30, 0x55);
    Put8(image, at + 31, 0xAA);
    quint16 sum = 0;
    for (int i = 0; i < 32; i += 2) {
        sum = static_cast<quint16>(sum + qFromLittleEndian<quint16>(image.constData() + at + i));
    }
    PutLittle16(image, at + 28, static_cast<quint16>(0x10000 - sum));

    Put8(image, at + 32, 0x88); // bootable
    Put8(image, at + 33, 0);    // no emulation
    PutLittle16(image, at + 38, kBootLoadSectors);
    PutLittle32(image, at + 40, bootImageSector);
}

void PutPathTables(QByteArray& image) {
    for (const int sector : {kLittleEndianPathTableSector, kBigEndianPathTableSector}) {
        const qsizetype at = qsizetype{sector} * kSector;
        Put8(image, at, 1); // the root's identifier is one byte long
        if (sector == kLittleEndianPathTableSector) {
            PutLittle32(image, at + 2, kRootDirectorySector);
            PutLittle16(image, at + 6, 1);
        } else {
            PutBig32(image, at + 2, kRootDirectorySector);
            qToBigEndian(quint16{1}, image.data() + at + 6);
        }
    }
}

void PutRootDirectory(QByteArray& image, const QList<PlacedFile>& files) {
    qsizetype at = qsizetype{kRootDirectorySector} * kSector;
    at += PutDirectoryRecord(image, at, QByteArray(1, '\0'), kRootDirectorySector, kSector, true);
    at += PutDirectoryRecord(image, at, QByteArray(1, '\1'), kRootDirectorySector, kSector, true);
    for (const PlacedFile& file : files) {
        at += PutDirectoryRecord(image, at, file.identifier, file.sector,
                                 static_cast<quint32>(file.bytes->size()), false);
    }
}

} // namespace

QByteArray ComposeBootCd(const CdFile& bootImage, const QList<CdFile>& otherFiles) {
    // Readers look files up by name, so the root lists them in the standard's order.
    QList<PlacedFile> files;
    files.append(PlacedFile{FileIdentifier(bootImage.name), &bootImage.bytes, 0});
    for (const CdFile& file : otherFiles) {
        files.append(PlacedFile{FileIdentifier(file.name), &file.bytes, 0});
    }
    std::sort(files.begin(), files.end(),
              [](const PlacedFile& a, const PlacedFile& b) { return a.identifier < b.identifier; });

    quint32 next = kFirstFileSector;
    quint32 bootImageSector = 0;
    for (PlacedFile& file : files) {
        file.sector = next;
        next += SectorsFor(file.bytes->size());
        if (file.bytes == &bootImage.bytes) {
            bootImageSector = file.sector;
        }
    }

    QByteArray image(qsizetype{next} * kSector, '\0');
    PutPrimaryDescriptor(image, next);
    PutBootRecord(image);
    PutTerminator(image);
    PutBootCatalog(image, bootImageSector);
    PutPathTables(image);
    PutRootDirectory(image, files);
    for (const PlacedFile& file : files) {
        image.replace(qsizetype{file.sector} * kSector, file.bytes->size(), *file.bytes);
    }
    return image;
}

} // namespace tarnwick
