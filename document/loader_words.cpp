#include "document/loader_words.h"

// Placeholder so the tree links while the word rules are written.
namespace tarnwick {

QString LoaderWord(const QString& menuPath) {
    return menuPath;
}

} // namespace tarnwick
