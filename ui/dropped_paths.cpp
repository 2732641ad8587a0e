#include "ui/dropped_paths.h"

#include "ui/message_boxes.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace tarnwick {

// Only files and folders on this machine: a link dragged from a browser or a piece of
// text names nothing the boot loader could find. Nor does a file URL with an empty or
// relative path ("file:", "file:grldr"), which as the loader would put menu.lst in
// whatever folder the tool was started from.
QStringList LocalPaths(const QMimeData* mime) {
    QStringList paths;
    if (mime == nullptr) {
        return paths;
    }
    for (const QUrl& url : mime->urls()) {
        const QString path = url.toLocalFile();
        if (url.isLocalFile() && QDir::isAbsolutePath(path)) {
            paths.append(QDir::toNativeSeparators(path));
        }
    }
    return paths;
}

bool AcceptAsCopy(QDropEvent* event, bool takes) {
    if (MessageBoxOpen() || !(event->possibleActions() & Qt::CopyAction) || !takes) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

} // namespace tarnwick
