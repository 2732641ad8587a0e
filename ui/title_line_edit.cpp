#include "ui/title_line_edit.h"

#include <QRegularExpression>

#include <limits>

namespace tarnwick {

TitleLineEdit::TitleLineEdit(QWidget* parent)
    : QLineEdit(parent) {
    // Qt's one-line edit would cut a text at 32,767 characters without a word.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, &TitleLineEdit::DropInsertedLineBreaks);
}

void TitleLineEdit::DropInsertedLineBreaks(const QString& text) {
    static const QRegularExpression kLineBreak(QStringLiteral("[\r\n]"));
    const qsizetype lineBreak = text.indexOf(kLineBreak);
    if (lineBreak < 0) {
        return;
    }
    // The text held no line break before this edit, so the break lies in what was just
    // inserted, which ends at the cursor: drop the rest of the insertion.
    const qsizetype insertionEnd = std::max<qsizetype>(cursorPosition(), lineBreak);
    setText(text.left(lineBreak) + text.mid(insertionEnd));
    setCursorPosition(static_cast<int>(lineBreak));
}

} // namespace tarnwick
