#include "ui/message_boxes.h"

#include <QEventLoop>
#include <QMessageBox>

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

bool ShowRealBox(const MessageBoxRequest& request) {
    const bool question = request.kind == BoxKind::Question;
    // The tool's texts keep CR LF line breaks; a label breaks lines at LF alone.
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(IconOf(request.kind), QStringLiteral("Tarnwick"), text,
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(question ? Qt::ApplicationModal : Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec();
    return !question || box.clickedButton() == box.button(QMessageBox::Yes);
}

MessageBoxHandler& CurrentHandler() {
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

bool ShowMessageBox(BoxKind kind, const QString& text) {
    const MessageBoxRequest request{kind, text};
    const MessageBoxHandler& handler = CurrentHandler();
    return handler ? handler(request) : ShowRealBox(request);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}

} // namespace tarnwick
