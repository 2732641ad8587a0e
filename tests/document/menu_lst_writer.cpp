// Writes menu.lst into the folder it is given, in turn with each of two timeouts, until it
// is killed: the test that kills it checks what a write cut short leaves.
#include "document/menu_writer.h"
#include "tests/support/writer_menu.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: menu_lst_writer FOLDER/\n");
        return 2;
    }
    const tarnwick::TMenuTable table =
        tarnwick::testing_support::WriterMenu(QString::fromLocal8Bit(argv[1]));
    for (int i = 0;; i = 1 - i) {
        const tarnwick::WriteResult result =
            tarnwick::WriteMenuLst(table, tarnwick::testing_support::kWriterTimeouts[i]);
        if (!result.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(result.reason));
            return 1;
        }
    }
}
