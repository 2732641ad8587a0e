#include "ui/InputCmd.h"
#include "ui/Main.h"
#include "ui/application.h"
#include "ui/fonts.h"

#include <QWindow>

int main(int argc, char* argv[]) {
    using namespace tarnwick;
    TarnwickApplication application(argc, argv);
    try {
        InstallFontSubstitutions();
        // The dialog first: the window holds on to it for its whole life.
        TfrmInputCmd frmInputCmd;
        TfrmMain frmMain(frmInputCmd);
        frmMain.show();
        // Closing the main window ends the run, even while a message box is still open.
        QObject::connect(frmMain.windowHandle(), &QWindow::visibleChanged, &application,
                         [](bool visible) {
                             if (!visible) {
                                 QCoreApplication::quit();
                             }
                         });
        application.exec();
    } catch (...) {
        ShowCurrentException();
    }
    return 0;
}
