#pragma once

#include "document/dropped_folders.h"
#include "document/menu_table.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tarnwick {

// The loader path without its file name; it keeps the final separator
// (D:\boot\grldr gives D:\boot\, /media/usb/grldr gives /media/usb/).
QString LoaderDirOf(const QString& path);

// The menu path R of a dropped item: the part after the loader directory, with forward
// slashes and spaces as they are. Only meaningful for paths inside the loader directory.
QString RelativeMenuPath(const QString& path, const QString& loaderDir);

// Title and boot commands for one dropped item, chosen by its extension.
_menu MakeFileEntry(const QString& path, const QString& loaderDir);

// Whether the path's extension makes it a CD or floppy image for MakeFileEntry.
bool IsDiskImage(const QString& path);

enum class DropRefusal {
    OutsideLoaderDir,    // another drive, a parent folder, or the loader directory itself
    ControlCharacter,    // a character below U+0020 or a line break would break the menu file
    BackslashInName,     // a POSIX name holding "\", which the menu would read as a separator
    FolderWithoutImages, // a folder holding no CD or floppy image, which could never boot
    FolderAsLoader,      // the loader is a file: its folder is where menu.lst goes
    MenuFull,            // kMaxMenus entries are live already
};

struct RefusedPath {
    QString path;
    DropRefusal reason;
};

// What one drop did, for the window to show.
struct DropOutcome {
    QString loaderPath;         // the loader's cleaned path when this drop chose it, else empty
    QList<int> appended;        // indices of the entries appended, in drop order
    QList<RefusedPath> refused; // in drop order
    // Appended paths holding characters outside ASCII, which the loader may not find.
    QStringList nonAsciiPaths;
};

// The drop rule: the first path of the first drop chooses the loader and the rest of that
// drop is ignored; every path of a later drop becomes an entry, in order, unless refused.
// Paths are cleaned (see CleanPath) first. A folder stands for the disk images in it, each
// taken as if dropped in its place.
DropOutcome ApplyDrop(TMenuTable& table, const QStringList& paths, const DroppedFolders& folders);
// The same on this machine's folders.
DropOutcome ApplyDrop(TMenuTable& table, const QStringList& paths);

} // namespace tarnwick
