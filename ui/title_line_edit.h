#pragma once

#include <QLineEdit>

namespace tarnwick {

// A one-line edit for menu titles. A title is one line of menu.lst, so text pasted or
// dropped into it keeps only what stands before its first line break, as a one-line edit
// does on Windows (Qt's would keep CR and LF). Nothing is cut however long it is.
class TitleLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TitleLineEdit(QWidget* parent = nullptr);

private:
    void DropInsertedLineBreaks(const QString& text);
};

} // namespace tarnwick
