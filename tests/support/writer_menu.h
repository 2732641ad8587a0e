#pragma once

// The menu that tests/document/menu_lst_writer writes again and again until it is killed,
// for the test that kills it.

#include "document/menu_table.h"

#include <QString>

namespace tarnwick::testing_support {

// Timeout choices 1 and 2 make the two files it writes in turn.
constexpr int kWriterTimeouts[] = {1, 2};

// Large enough (about 40 KB) that a kill often lands in the middle of a write.
inline TMenuTable WriterMenu(const QString& loaderDir) {
    TMenuTable table;
    table.SetLoader(loaderDir);
    for (int i = 0; i < 99; ++i) {
        table.Append(QStringLiteral("entry %1").arg(i), QString(400, QLatin1Char('x')));
    }
    return table;
}

} // namespace tarnwick::testing_support
