#pragma once

#include <QStyledItemDelegate>

namespace tarnwick {

// Draws the menu list's rows as a fixed-height owner-drawn list box does on Windows: every
// row 20 pixels high, the title on one line from 2 pixels in, cut off at the right edge
// rather than elided, the selected row in the system highlight colours (focused or not),
// and a dotted focus rectangle on it while the list has the keyboard focus.
class MenuRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kRowHeight = 20;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace tarnwick
