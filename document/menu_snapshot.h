#pragma once

#include "document/menu_table.h"

#include <QList>
#include <QStringList>

namespace tarnwick {

// What a menu.lst holds, as far as the user can change it: the entries in order, the
// timeout choice and the lines kept from a loaded file (a picked timeout replaces one). The window
// keeps the snapshot of the file it last wrote and compares it with the one it shows, so it knows
// when closing or starting over would lose work.
struct MenuSnapshot {
    QList<_menu> entries;
    int timeoutChoice = 0;
    QStringList preamble;
};

bool operator==(const MenuSnapshot& a, const MenuSnapshot& b);
bool operator!=(const MenuSnapshot& a, const MenuSnapshot& b);

MenuSnapshot SnapshotOf(const TMenuTable& table, int timeoutChoice);

} // namespace tarnwick
