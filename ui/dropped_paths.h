#pragma once

#include <QStringList>

class QDropEvent;
class QMimeData;

namespace tarnwick {

// The local files and folders a drag holds, as native paths, in the order it lists them.
QStringList LocalPaths(const QMimeData* mime);

// Takes a drag as a copy when `takes` holds for its paths: the window only reads the files,
// and a file manager would delete the files of a move. While a box is open nothing is
// taken, since the drop's reports would stack on it. Returns whether it was taken.
bool AcceptAsCopy(QDropEvent* event, bool takes);

} // namespace tarnwick
