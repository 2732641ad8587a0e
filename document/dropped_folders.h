#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tarnwick {

// What the drop rule asks of the disk about a dropped path. The tests give one of their own.
struct DroppedFolders {
    std::function<bool(const QString& path)> isFolder;
    // The CD and floppy images in the folder and its subfolders, as full paths with the
    // folder's separators, in name order: each folder's names sorted, a subfolder's images
    // where its name falls among them.
    std::function<QStringList(const QString& folder)> diskImagesIn;
};

// This machine's folders. A subfolder that is a link (or a Windows junction) is not walked:
// it may lead back up and round again, or out of the loader's folder.
DroppedFolders FoldersOnDisk();

} // namespace tarnwick
