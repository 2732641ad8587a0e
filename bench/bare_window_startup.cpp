// The toolkit's floor: one empty window of the main window's size, ended after its first
// paint.
#include "bench/exit_after_first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(483, 545);
    new tarnwick::bench::ExitAfterFirstPaint(window);
    window.show();
    return application.exec();
}
