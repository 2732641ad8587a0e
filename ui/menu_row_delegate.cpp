#include "ui/menu_row_delegate.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace tarnwick {

namespace {

constexpr int kTextIndent = 2;

// How many characters a first look at a long title takes; doubled until they reach past the
// row's edge.
constexpr int kFirstLook = 64;

// Text whose characters are ordered right to left somewhere: the part at the left edge need
// not be the start of the title.
bool HasRightToLeft(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// The start of title that is drawn exactly as the whole title would be within width pixels:
// a title of up to 248 characters is about 1,800 pixels wide in a row of 400, and shaping and
// drawing what is cut off would cost more than the rest of the paint. It ends on a grapheme
// boundary (a letter keeps its combining marks) at least an em past the edge, so that no
// glyph after it could reach back into the row. Right-to-left text is kept whole.
QString PartThatShows(const QString& title, const QFont& font, qreal width) {
    const QFontMetricsF metrics(font);
    const qreal reach = width + metrics.height();
    if (title.size() <= kFirstLook || HasRightToLeft(title)) {
        return title;
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, title);
    for (int look = kFirstLook; look < title.size(); look *= 2) {
        graphemes.setPosition(look);
        const int end = graphemes.isAtBoundary() ? look : graphemes.toNextBoundary();
        if (end < 0 || end >= title.size()) {
            break;
        }
        const QString start = title.left(end);
        if (metrics.horizontalAdvance(start) >= reach) {
            return start;
        }
    }
    return title;
}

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
    const QRect textRect = option.rect.adjusted(kTextIndent, 0, 0, 0);
    painter->drawText(
        textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        PartThatShows(index.data(Qt::DisplayRole).toString(), option.font, textRect.width()));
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
