#pragma once

#include <QString>

namespace tarnwick {

// A menu path written so that Grub4Dos reads it back as the same single word:
// "%NAME%" references are kept from expanding and spaces are escaped.
QString LoaderWord(const QString& menuPath);

} // namespace tarnwick
