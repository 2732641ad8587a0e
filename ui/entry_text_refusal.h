#pragma once

#include <QString>

class QWidget;

namespace tarnwick {

// Whether a typed title and command may go into the menu, as both windows ask before
// applying or adding them. A fault is shown in a box naming its field, and that field gets
// the focus: the text stays there for the user to fix.
bool AcceptEntryText(const QString& title, const QString& command, QWidget& titleField,
                     QWidget& commandField);

} // namespace tarnwick
