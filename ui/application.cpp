#include "ui/application.h"

#include "ui/message_boxes.h"

#include <exception>

namespace tarnwick {

TarnwickApplication::TarnwickApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool TarnwickApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

void ShowCurrentException() {
    try {
        throw;
    } catch (const std::exception& exception) {
        ShowMessageBox(BoxKind::Error, QString::fromLocal8Bit(exception.what()));
    } catch (...) {
        ShowMessageBox(BoxKind::Error, QString());
    }
}

} // namespace tarnwick
