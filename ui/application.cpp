#include "ui/application.h"

#include "ui/message_boxes.h"

#include <QIcon>

#include <exception>

namespace tarnwick {

TarnwickApplication::TarnwickApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    // The installed desktop icon itself; the desktop file name lets a Wayland compositor
    // match the window to tarnwick.desktop, its name and icon.
    setWindowIcon(QIcon(QStringLiteral(":/icons/tarnwick.svg")));
    setDesktopFileName(QStringLiteral("tarnwick"));
}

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
