#include "document/path_containment.h"

namespace tarnwick {

bool LiesInside(const QString& path, const QString& dir, Qt::CaseSensitivity nameCase) {
    return path.size() > dir.size() && path.startsWith(dir, nameCase);
}

} // namespace tarnwick
