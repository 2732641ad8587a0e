/*
 * Narrows drags over the loader field to a single file named grldr and announces its drop by a
 * signal. All three handlers put the same DroppedLoader test to AcceptAsCopy, and the field's text
 * is not changed here.
 */
#include "ui/loader_path_edit.h"

#include "ui/dropped_paths.h"

#include <QDropEvent>
#include <QFileInfo>

namespace tarnwick {

namespace {

// One loader: a drag of several files says nothing about which one is meant.
QString DroppedLoader(const QDropEvent* event) {
    const QStringList paths = LocalPaths(event->mimeData());
    // The size is tested first, since first() needs a non-empty list. "GRLDR" passes, "grldr.mbr"
    // does not.
    const bool loader =
        paths.size() == 1 &&
        QFileInfo(paths.first()).fileName().compare(QLatin1String("grldr"), Qt::CaseInsensitive) ==
            0;
    return loader ? paths.first() : QString();
}

} // namespace

LoaderPathEdit::LoaderPathEdit(QWidget* parent)
    : QLineEdit(parent) {
    setAcceptDrops(true);
}

void LoaderPathEdit::dragEnterEvent(QDragEnterEvent* event) {
    AcceptAsCopy(event, !DroppedLoader(event).isEmpty());
}

// Overridden too, because QLineEdit's own handler would judge the move as dragged text.
void LoaderPathEdit::dragMoveEvent(QDragMoveEvent* event) {
    AcceptAsCopy(event, !DroppedLoader(event).isEmpty());
}

void LoaderPathEdit::dropEvent(QDropEvent* event) {
    const QString loader = DroppedLoader(event);
    if (AcceptAsCopy(event, !loader.isEmpty())) {
        emit loaderDropped(loader);
    }
}

} // namespace tarnwick
