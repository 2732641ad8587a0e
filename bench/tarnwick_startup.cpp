// The tool's own start, ended after the main window's first paint.
#include "bench/exit_after_first_paint.h"
#include "ui/Main.h"
#include "ui/run_tarnwick.h"

int main(int argc, char* argv[]) {
    return tarnwick::RunTarnwick(argc, argv, [](tarnwick::TfrmMain& frmMain) {
        new tarnwick::bench::ExitAfterFirstPaint(frmMain);
    });
}
