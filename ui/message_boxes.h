#pragma once

#include <QString>

#include <functional>

namespace tarnwick {

// A box's texts break their lines with CR LF, as the tool's own texts do.
inline const QString kLineBreak = QStringLiteral("\r\n");

enum class BoxKind { Information, Warning, Error, Question };

// The answer Enter gives to a question: the box's default button.
enum class Answer { Yes, No };

struct MessageBoxRequest {
    BoxKind kind;
    QString text;
    Answer enterAnswers = Answer::Yes; // questions only
};

// Returns true for OK, or for Yes on a question.
using MessageBoxHandler = std::function<bool(const MessageBoxRequest&)>;

// Every box of the tool goes through here, captioned "Tarnwick". Information, warning and
// error boxes have no owner, so the main window stays usable while the caller waits; a
// question (Yes / No) blocks the whole application until it is answered. A question that
// would lose work when answered without reading says so with enterAnswers = No.
bool ShowMessageBox(BoxKind kind, const QString& text, Answer enterAnswers = Answer::Yes);

// Whether a box is open now: the window takes no drop meanwhile, so that the drop's own
// boxes cannot stack on the open one.
bool MessageBoxOpen();

// Brings the open boxes to the front. A box without an owner can end up behind the main
// window, and a drop it holds up would otherwise be refused with no reason in sight.
void RaiseOpenBoxes();

// Replaces how boxes are shown (tests record and answer them); an empty handler restores
// the real boxes. Returns the handler that was in place.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace tarnwick
