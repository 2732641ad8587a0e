/*
 * Hands the command line to RunTarnwick, whose result becomes the exit code.
 */
#include "ui/run_tarnwick.h"

int main(int argc, char* argv[]) {
    return tarnwick::RunTarnwick(argc, argv);
}
