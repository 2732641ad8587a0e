#include "ui/message_boxes.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QScopeGuard>

#include <utility>

namespace tarnwick {

namespace {

QMessageBox::Icon IconOf(BoxKind kind) {
    switch (kind) {
    case BoxKind::Information:
        return QMessageBox::Information;
    case BoxKind::Warning:
        return QMessageBox::Warning;
    case BoxKind::Error:
        return QMessageBox::Critical;
    case BoxKind::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The real boxes on the screen now, the latest last.
QList<QMessageBox*>& ShownBoxes() {
    static QList<QMessageBox*> boxes;
    return boxes;
}

bool ShowRealBox(const MessageBoxRequest& request) {
    const bool question = request.kind == BoxKind::Question;
    // The tool's texts keep CR LF line breaks; a label breaks lines at LF alone.
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // While a modal dialog is open every other window is blocked, so a box shown then
    // belongs to that dialog, or it could not be answered.
    QMessageBox box(IconOf(request.kind), QStringLiteral("Tarnwick"), text,
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    QApplication::activeModalWidget());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(question ? Qt::ApplicationModal : Qt::NonModal);
    if (question) {
        box.setDefaultButton(request.enterAnswers == Answer::Yes ? QMessageBox::Yes
                                                                 : QMessageBox::No);
    }
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    ShownBoxes().append(&box);
    const auto gone = qScopeGuard([&box] { ShownBoxes().removeOne(&box); });
    box.show();
    loop.exec();
    return !question || box.clickedButton() == box.button(QMessageBox::Yes);
}

MessageBoxHandler& CurrentHandler() {
    static MessageBoxHandler handler;
    return handler;
}

int openBoxes = 0;

} // namespace

bool ShowMessageBox(BoxKind kind, const QString& text, Answer enterAnswers) {
    const MessageBoxRequest request{kind, text, enterAnswers};
    const MessageBoxHandler& handler = CurrentHandler();
    ++openBoxes;
    const auto closed = qScopeGuard([] { --openBoxes; });
    return handler ? handler(request) : ShowRealBox(request);
}

bool MessageBoxOpen() {
    return openBoxes > 0;
}

void RaiseOpenBoxes() {
    for (QMessageBox* box : ShownBoxes()) {
        box->raise();
    }
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}

} // namespace tarnwick
