#include "ui/command_edit.h"

namespace tarnwick {

CommandEdit::CommandEdit(QWidget* parent)
    : QPlainTextEdit(parent) {}

QString CommandEdit::commandText() const {
    // The raw text keeps non-breaking spaces, which toPlainText() would turn into spaces.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QChar(u'\n'));
    text.replace(QChar::LineSeparator, QChar(u'\n'));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

void CommandEdit::setCommandText(const QString& command) {
    QString text = command;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(text);
}

} // namespace tarnwick
