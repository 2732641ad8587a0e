#include "ui/menu_row_delegate.h"

#include <QPainter>

namespace tarnwick {

namespace {

constexpr int kTextIndent = 2;

} // namespace

void MenuRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    // Windows keeps a list box's selection in the highlight colour while another control
    // has the focus, where Qt would switch to the paler inactive one.
    const QPalette& palette = option.palette;
    const QBrush background =
        palette.brush(QPalette::Active, selected ? QPalette::Highlight : QPalette::Base);
    const QColor textColor =
        palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);

    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, background);
    painter->setFont(option.font);
    painter->setPen(textColor);
    // No Qt::TextShowMnemonic: an "&" in a title is drawn as it is.
    painter->drawText(option.rect.adjusted(kTextIndent, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (selected && (option.state & QStyle::State_HasFocus)) {
        painter->setPen(QPen(textColor, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize MenuRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), kRowHeight);
}

} // namespace tarnwick
