/*
 * Appends a suffix to the whole target path, so the temporary file lands in the same folder.
 */
#include "document/save_file.h"

namespace tarnwick {

QString TemporaryPathFor(const QString& target) {
    return target + QStringLiteral(".tarnwick-new");
}

} // namespace tarnwick
