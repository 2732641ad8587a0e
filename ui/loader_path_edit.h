#pragma once

#include <QLineEdit>

namespace tarnwick {

// The loader field. It shows the loader's path, and takes a file named grldr (in any case)
// dropped on it as the loader of a new menu: the user starts over with another stick
// without restarting the tool. Nothing else dropped there is taken.
class LoaderPathEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit LoaderPathEdit(QWidget* parent = nullptr);

signals:
    void loaderDropped(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace tarnwick
