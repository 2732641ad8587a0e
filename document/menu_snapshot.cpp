/*
 * Copies a table's entries, preamble and timeout choice into a separate value, and compares two
 * such values field by field.
 */
#include "document/menu_snapshot.h"

namespace tarnwick {

bool operator==(const MenuSnapshot& a, const MenuSnapshot& b) {
    return a.timeoutChoice == b.timeoutChoice && a.entries == b.entries && a.preamble == b.preamble;
}

bool operator!=(const MenuSnapshot& a, const MenuSnapshot& b) {
    return !(a == b);
}

MenuSnapshot SnapshotOf(const TMenuTable& table, int timeoutChoice) {
    MenuSnapshot snapshot;
    snapshot.timeoutChoice = timeoutChoice;
    snapshot.preamble = table.preamble();
    snapshot.entries.reserve(table.count());
    // Stops at count(), so slots left behind by a deletion never make equal menus differ.
    for (int i = 0; i < table.count(); ++i) {
        snapshot.entries.append(table.At(i));
    }
    return snapshot;
}

} // namespace tarnwick
