/*
 * Answers the drop rule's two questions from the real file system; the image list is filled by a
 * depth-first walk that sorts each folder before descending.
 */
#include "document/dropped_folders.h"

#include "document/dropped_file_entries.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tarnwick {

namespace {

// Names as a file manager lists them, regardless of case; names that differ only in case
// still come in one fixed order.
bool ComesBefore(const QFileInfo& a, const QFileInfo& b) {
    // Without the case-sensitive tie-break, a.iso and A.iso would compare equal, and std::sort,
    // which is not stable, could leave them either way round.
    const int order = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a.fileName() < b.fileName();
}

void CollectDiskImages(const QString& folder, QStringList& images) {
    QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(entries.begin(), entries.end(), ComesBefore);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            // isDir() follows links, so a link to a folder is skipped here, while a link to an
            // image file reaches the other branch and is listed.
            if (!entry.isSymLink() && !entry.isJunction()) {
                CollectDiskImages(entry.filePath(), images);
            }
        } else if (IsDiskImage(entry.fileName())) {
            images.append(QDir::toNativeSeparators(entry.filePath()));
        }
    }
}

} // namespace

DroppedFolders FoldersOnDisk() {
    return DroppedFolders{
        [](const QString& path) { return QFileInfo(path).isDir(); },
        [](const QString& folder) {
            QStringList images;
            CollectDiskImages(folder, images);
            return images;
        },
    };
}

} // namespace tarnwick
