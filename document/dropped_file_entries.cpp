#include "document/dropped_file_entries.h"

// Placeholder so the tree links while the drop rule is written.
namespace tarnwick {

QString LoaderDirOf(const QString&) {
    return QString();
}
QString RelativeMenuPath(const QString&, const QString&) {
    return QString();
}
_menu MakeFileEntry(const QString&, const QString&) {
    return _menu();
}
DropOutcome ApplyDrop(TMenuTable&, const QStringList&) {
    return DropOutcome();
}

} // namespace tarnwick
