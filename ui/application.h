#pragma once

#include <QApplication>

namespace tarnwick {

// The application object. An exception that escapes an event handler would end the
// program (Qt does not catch it); here it is shown in an error box instead and the event
// loop goes on, as the tool's users know it from Windows programs. It also gives every
// window the tool's icon and ties the windows to the installed desktop entry.
class TarnwickApplication : public QApplication {
public:
    TarnwickApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the exception being handled in the error box: its what() for a standard exception,
// an empty text for anything else thrown. Only valid inside a catch block.
void ShowCurrentException();

} // namespace tarnwick
