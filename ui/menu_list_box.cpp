#include "ui/menu_list_box.h"

#include "ui/dropped_paths.h"
#include "ui/menu_row_delegate.h"
#include "ui/message_boxes.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

namespace tarnwick {

namespace {

// Letters typed further apart than this start a new search.
constexpr qint64 kTypeAheadGapMs = 500;

} // namespace

MenuListBox::MenuListBox(QWidget* parent)
    : QListWidget(parent) {
    setItemDelegate(new MenuRowDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int MenuListBox::selectedRow() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

bool MenuListBox::event(QEvent* event) {
    // A drag over the scroll bar comes to the list itself, which a scroll area leaves to its
    // viewport and so would refuse; it is the same drop as over the rows.
    switch (event->type()) {
    case QEvent::DragEnter:
        dragEnterEvent(static_cast<QDragEnterEvent*>(event));
        return true;
    case QEvent::DragMove:
        dragMoveEvent(static_cast<QDragMoveEvent*>(event));
        return true;
    case QEvent::Drop:
        dropEvent(static_cast<QDropEvent*>(event));
        return true;
    default:
        return QListWidget::event(event);
    }
}

void MenuListBox::mousePressEvent(QMouseEvent* event) {
    // Qt would clear the selection on a click below the last row and select on a right
    // click; a list box does neither.
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        typed_.clear();
        SelectByUser(index.row());
    }
}

void MenuListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is one more click on the row.
    mousePressEvent(event);
}

void MenuListBox::mouseMoveEvent(QMouseEvent* event) {
    // No selection by dragging over the rows and no drag out of the list.
    event->accept();
}

void MenuListBox::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void MenuListBox::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::AltModifier) {
        event->ignore(); // the window's shortcuts
        return;
    }
    if (const std::optional<int> row = RowAfterKey(event->key())) {
        typed_.clear();
        if (count() > 0) {
            SelectByUser(*row);
        }
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        Backspace();
        return;
    }
    const QString text = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && !text.isEmpty() && text.at(0).isPrint()) {
        if (count() > 0) {
            TypeAhead(text);
        }
        return;
    }
    event->ignore();
}

void MenuListBox::inputMethodEvent(QInputMethodEvent* event) {
    // Hangul typed through an input method arrives composed, not as key presses.
    event->accept();
    if (!event->commitString().isEmpty() && count() > 0) {
        TypeAhead(event->commitString());
    }
}

void MenuListBox::dragEnterEvent(QDragEnterEvent* event) {
    if (MessageBoxOpen()) {
        RaiseOpenBoxes();
    }
    AcceptAsCopy(event, !LocalPaths(event->mimeData()).isEmpty());
}

void MenuListBox::dragMoveEvent(QDragMoveEvent* event) {
    AcceptAsCopy(event, !LocalPaths(event->mimeData()).isEmpty());
}

void MenuListBox::dropEvent(QDropEvent* event) {
    if (AcceptAsCopy(event, !LocalPaths(event->mimeData()).isEmpty())) {
        emit filesDropped(LocalPaths(event->mimeData()));
    }
}

std::optional<int> MenuListBox::RowAfterKey(int key) const {
    const int current = selectedRow();
    const int page = std::max(1, viewport()->height() / MenuRowDelegate::kRowHeight - 1);
    int row = 0;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        row = current - 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        row = current + 1;
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = count() - 1;
        break;
    case Qt::Key_PageUp:
        row = current - page;
        break;
    case Qt::Key_PageDown:
        row = current + page;
        break;
    default:
        return std::nullopt;
    }
    return std::clamp(row, 0, std::max(0, count() - 1));
}

void MenuListBox::TypeAhead(const QString& text) {
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > kTypeAheadGapMs) {
        typed_.clear();
    }
    sinceTyped_.start();
    typed_ += text;
    SelectByUser(FirstRowStartingWith(typed_));
}

void MenuListBox::Backspace() {
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > kTypeAheadGapMs) {
        typed_.clear();
    }
    sinceTyped_.start();
    typed_.chop(1);
    SelectByUser(FirstRowStartingWith(typed_));
}

int MenuListBox::FirstRowStartingWith(const QString& prefix) const {
    for (int row = 0; row < count(); ++row) {
        if (item(row)->text().startsWith(prefix, Qt::CaseInsensitive)) {
            return row;
        }
    }
    return -1;
}

void MenuListBox::SelectByUser(int row) {
    if (row >= 0) {
        setCurrentRow(row);
    }
    emit userSelected();
}

} // namespace tarnwick
