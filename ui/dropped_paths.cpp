#include "ui/dropped_paths.h"

#include "ui/message_boxes.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace tarnwick {

namespace {

// Whether the path names one file whatever folder is current. On Windows that takes a drive
// with its separator or a share: "C:grldr" lies in the current folder of drive C and "/grldr"
// at the root of the current drive, though QDir::isAbsolutePath takes both for absolute.
bool IsFullPath(const QString& path) {
#ifdef Q_OS_WIN
    const auto isDriveLetter = [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    };
    return (path.size() >= 3 && isDriveLetter(path[0]) && path[1] == u':' && path[2] == u'/') ||
           path.startsWith(QLatin1String("//"));
#else
    return QDir::isAbsolutePath(path);
#endif
}

} // namespace

// Only files and folders on this machine: a link dragged from a browser or a piece of
// text names nothing the boot loader could find. Nor does a file URL with an empty or
// relative path ("file:", "file:grldr", on Windows "file:///C:grldr"), which as the loader
// would put menu.lst in whatever folder the tool was started from.
QStringList LocalPaths(const QMimeData* mime) {
    QStringList paths;
    if (mime == nullptr) {
        return paths;
    }
    for (const QUrl& url : mime->urls()) {
        const QString path = url.toLocalFile();
        if (url.isLocalFile() && IsFullPath(path)) {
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
