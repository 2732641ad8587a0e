#pragma once

#include "document/menu_table.h"

#include <QList>

namespace tarnwick {

// What a menu.lst holds, as far as the user can change it: the entries in order and the
// timeout choice. The window keeps the snapshot of the file it last wrote and compares it
// with the one it shows, so it knows when closing or starting over would lose work.
struct MenuSnapshot {
    QList<_menu> entries;
    int timeoutChoice = 0;
};

bool operator==(const MenuSnapshot& a, const MenuSnapshot& b);
bool operator!=(const MenuSnapshot& a, const MenuSnapshot& b);

MenuSnapshot SnapshotOf(const TMenuTable& table, int timeoutChoice);

} // namespace tarnwick
