#pragma once

#include <QElapsedTimer>
#include <QListWidget>
#include <QStringList>

#include <optional>

namespace tarnwick {

// The menu list, behaving as a Windows list box does for the window that owns it: the user
// picks a row by clicking it, by moving the selection with the keys, or by typing the
// start of its title, and each such action is reported once through userSelected(), even
// when the selection stays as it was. Selections made in code are not reported. Files and
// folders dropped from a file manager arrive as native paths through filesDropped(), over
// the rows and over the scroll bar alike.
class MenuListBox : public QListWidget {
    Q_OBJECT

public:
    explicit MenuListBox(QWidget* parent = nullptr);

    // The selected row, or -1.
    int selectedRow() const;

signals:
    void userSelected();
    // The local files and folders of one drop, in the order the drag listed them.
    void filesDropped(const QStringList& paths);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The row a navigation key leads to; nothing for a key that does not navigate.
    std::optional<int> RowAfterKey(int key) const;
    void TypeAhead(const QString& text);
    void Backspace();
    // The first row whose title starts with prefix, ignoring case, or -1.
    int FirstRowStartingWith(const QString& prefix) const;
    // Selects row (-1 keeps the selection) and reports the user's pick.
    void SelectByUser(int row);

    QString typed_;
    QElapsedTimer sinceTyped_;
};

} // namespace tarnwick
