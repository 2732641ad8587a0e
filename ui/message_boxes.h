#pragma once

#include <QString>

#include <functional>

namespace tarnwick {

enum class BoxKind { Information, Warning, Error, Question };

struct MessageBoxRequest {
    BoxKind kind;
    QString text;
};

// Returns true for OK, or for Yes on a question.
using MessageBoxHandler = std::function<bool(const MessageBoxRequest&)>;

// Every box of the tool goes through here, captioned "Tarnwick". Information, warning and
// error boxes have no owner, so the main window stays usable while the caller waits; a
// question (Yes / No) blocks the whole application until it is answered.
bool ShowMessageBox(BoxKind kind, const QString& text);

// Replaces how boxes are shown (tests record and answer them); an empty handler restores
// the real boxes. Returns the handler that was in place.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace tarnwick
