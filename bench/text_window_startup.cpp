// The floor with text: the bare window with one line of Korean in Qt's default font, so
// that the font system is started, asked for a Hangul font and drawn with once.
#include "bench/exit_after_first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(483, 545);
    QLabel label(QStringLiteral("※ 대기 시간"), &window);
    new tarnwick::bench::ExitAfterFirstPaint(window);
    window.show();
    return application.exec();
}
