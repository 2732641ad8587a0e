#pragma once

#include "ui/message_boxes.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace tarnwick::testing_support {

// While this lives, every box the code under test shows is recorded and answered at once
// (OK, or the set answer to a question), so no test waits on a box.
class MessageBoxRecorder {
public:
    MessageBoxRecorder()
        : previous_(SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes_.append(request);
            if (whileShown_) {
                whileShown_(request);
            }
            if (request.kind != BoxKind::Question) {
                return true;
            }
            return answers_.isEmpty() ? answerYes_ : answers_.takeFirst();
        })) {}
    ~MessageBoxRecorder() { SetMessageBoxHandler(previous_); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void answerQuestionsWith(bool yes) { answerYes_ = yes; }
    // The next questions get these answers in turn, the later ones the answer set above.
    void answerQuestionsInTurn(const QList<bool>& answers) { answers_ = answers; }
    // What the user does while a box is open, before answering it.
    void whileShown(std::function<void(const MessageBoxRequest&)> action) {
        whileShown_ = std::move(action);
    }
    const QList<MessageBoxRequest>& boxes() const { return boxes_; }
    void clear() { boxes_.clear(); }

    // The boxes shown, one a line, for failure messages.
    QString describe() const {
        QStringList lines;
        for (const MessageBoxRequest& box : boxes_) {
            QString text = box.text;
            text.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
            lines.append(QStringLiteral("%1: %2").arg(KindName(box.kind), text));
        }
        return lines.isEmpty() ? QStringLiteral("(no box)") : lines.join(QStringLiteral("; "));
    }

    static QString KindName(BoxKind kind) {
        switch (kind) {
        case BoxKind::Information:
            return QStringLiteral("information");
        case BoxKind::Warning:
            return QStringLiteral("warning");
        case BoxKind::Error:
            return QStringLiteral("error");
        case BoxKind::Question:
            return QStringLiteral("question");
        }
        return QString();
    }

private:
    QList<MessageBoxRequest> boxes_;
    bool answerYes_ = true;
    QList<bool> answers_;
    std::function<void(const MessageBoxRequest&)> whileShown_;
    MessageBoxHandler previous_;
};

} // namespace tarnwick::testing_support
