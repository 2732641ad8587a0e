// The floor the tool's start-up is held to: Qt, one window of the main window's size and one
// of the tool's Korean labels in the tool's Korean font, ended after its first paint. Drawing
// the label starts the font system, reads the installed fonts and loads the Korean one, as
// any program showing Korean must; what the tool takes beyond this is its own.
#include "bench/exit_after_first_paint.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(483, 545);
    QLabel label(QStringLiteral("※ 대기 시간"), &window);
    label.setFont(tarnwick::GulimFont(13));
    new tarnwick::bench::ExitAfterFirstPaint(window);
    window.show();
    return application.exec();
}
