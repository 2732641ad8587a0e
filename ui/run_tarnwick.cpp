#include "ui/run_tarnwick.h"

#include "ui/Main.h"
#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/korean_qt_texts.h"

#include <QWindow>

#include <csignal>
#include <optional>

namespace tarnwick {

int RunTarnwick(int& argc, char** argv, const std::function<void(TfrmMain&)>& beforeShow) {
#ifdef SIGXFSZ
    // A file-size limit would end the tool in the middle of a write, its menu unwritten;
    // ignored, the write fails with its reason and the tool goes on.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    std::optional<TarnwickApplication> application;
    try {
        application.emplace(argc, argv);
        SetUpFonts();
        InstallKoreanQtTexts(*application);
        // The main window first: it creates the add dialog as its own.
        TfrmMain frmMain;
        if (beforeShow) {
            beforeShow(frmMain);
        }
        frmMain.show();
        // Closing the main window ends the run, even while a message box is still open.
        QObject::connect(frmMain.windowHandle(), &QWindow::visibleChanged, &*application,
                         [](bool visible) {
                             if (!visible) {
                                 QCoreApplication::quit();
                             }
                         });
        application->exec();
    } catch (...) {
        // Without an application object there is nothing to show a box with.
        if (application) {
            ShowCurrentException();
        }
    }
    return 0;
}

} // namespace tarnwick
