/*
 * Keeps the entries packed at the front of a fixed array, where count_ is both their number and
 * the next free slot.
 */
#include "document/menu_table.h"

namespace tarnwick {

int TMenuTable::Append(const QString& title, const QString& command) {
    if (isFull()) {
        return -1;
    }
    menus_[count_] = _menu{title, command};
    return count_++;
}

void TMenuTable::MoveUp(int i) {
    if (isLive(i) && i >= 1) {
        Swap(i, i - 1);
    }
}

void TMenuTable::MoveDown(int i) {
    if (isLive(i) && i + 1 < count_) {
        Swap(i, i + 1);
    }
}

void TMenuTable::Replace(int i, const QString& title, const QString& command) {
    if (isLive(i)) {
        menus_[i] = _menu{title, command};
    }
}

void TMenuTable::Delete(int i) {
    if (!isLive(i)) {
        return;
    }
    // Slots past the live range are never read, so the old last slot is left as it is.
    for (int k = i; k < count_ - 1; ++k) {
        // With four entries, deleting 1 copies 2 into 1, then 3 into 2, keeping menu order.
        menus_[k] = menus_[k + 1];
    }
    --count_;
}

void TMenuTable::SetLoader(const QString& dir) {
    if (loaderSet_) {
        return;
    }
    loaderDir_ = dir;
    loaderSet_ = true;
}

const _menu& TMenuTable::At(int i) const {
    // Static, so the reference returned for a dead index outlives the call.
    static const _menu kEmpty;
    return isLive(i) ? menus_[i] : kEmpty;
}

// Checks nothing itself: MoveUp and MoveDown make sure both indexes are live.
void TMenuTable::Swap(int i, int j) {
    const _menu moved = menus_[i];
    menus_[i] = menus_[j];
    menus_[j] = moved;
}

} // namespace tarnwick
