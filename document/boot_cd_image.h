#pragma once

#include <QByteArray>
#include <QList>

namespace tarnwick {

// One file at the root of a CD. Its name is an ISO 9660 level-1 name: up to eight letters,
// digits or underscores, optionally a dot and up to three more (any case; the CD holds it
// upper-cased, as every reader of plain ISO 9660 expects).
struct CdFile {
    QByteArray name;
    QByteArray bytes;
};

// The 512-byte sectors a BIOS loads of a no-emulation boot image: the first 2 KB, one CD
// sector, which is what Grub4Dos's grldr needs to load the rest of itself.
constexpr int kBootLoadSectors = 4;

// A CD image (ISO 9660 with an El Torito boot catalog) whose root holds bootImage and the
// other files. A BIOS boots bootImage with no emulation.
QByteArray ComposeBootCd(const CdFile& bootImage, const QList<CdFile>& otherFiles);

} // namespace tarnwick
