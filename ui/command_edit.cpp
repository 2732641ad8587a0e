#include "ui/command_edit.h"

#include <QKeyEvent>

namespace tarnwick {

CommandEdit::CommandEdit(QWidget* parent)
    : QPlainTextEdit(parent) {}

QString CommandEdit::commandText() const {
    // The raw text keeps non-breaking spaces, which toPlainText() would turn into spaces.
    // Its lines are the edit's paragraphs; a U+2028 inside one is a character of the
    // command like any other, not a line of its own.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

void CommandEdit::setCommandText(const QString& command) {
    QString text = command;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(text);
}

void CommandEdit::keyPressEvent(QKeyEvent* event) {
    // Shift+Enter would insert a U+2028, which shows as a new line but is none in the
    // file: it starts a new line as Enter does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace tarnwick
