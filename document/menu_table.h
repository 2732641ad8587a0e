#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace tarnwick {

constexpr int kMaxMenus = 99;

// One boot-menu entry. `command` holds its lines separated by CR LF.
struct _menu {
    QString title;
    QString command;
};

inline bool operator==(const _menu& a, const _menu& b) {
    return a.title == b.title && a.command == b.command;
}
inline bool operator!=(const _menu& a, const _menu& b) {
    return !(a == b);
}

// The menu being built: up to kMaxMenus entries in menu order and the loader's directory,
// which every entry path is relative to and where menu.lst is written. Starting over with
// another loader takes a new table.
//
// Operations given an index outside their precondition do nothing, so no caller can read
// or write past the live entries.
class TMenuTable {
public:
    int count() const { return count_; }
    bool loaderSet() const { return loaderSet_; }
    const QString& loaderDir() const { return loaderDir_; }
    bool isFull() const { return count_ == kMaxMenus; }

    // Returns the new entry's index, or -1 (and changes nothing) when the table is full.
    int Append(const QString& title, const QString& command);
    void MoveUp(int i);
    void MoveDown(int i);
    void Replace(int i, const QString& title, const QString& command);
    void Delete(int i);
    // Only the first call counts: the loader cannot be changed once chosen.
    void SetLoader(const QString& dir);
    // An empty entry for an index that is not live.
    const _menu& At(int i) const;

    // Lines of a loaded menu.lst that come before its first entry and that the window has
    // no control for (default, color, comments, a timeout the list cannot show); they are
    // written back after the timeout line, in order.
    const QStringList& preamble() const { return preamble_; }
    void SetPreamble(const QStringList& lines) { preamble_ = lines; }

private:
    bool isLive(int i) const { return i >= 0 && i < count_; }
    void Swap(int i, int j);

    std::array<_menu, kMaxMenus> menus_;
    int count_ = 0;
    bool loaderSet_ = false;
    QString loaderDir_;
    QStringList preamble_;
};

} // namespace tarnwick
