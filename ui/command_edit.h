#pragma once

#include <QPlainTextEdit>

namespace tarnwick {

// A multi-line edit for an entry's boot commands, speaking the stored form: lines
// separated by CR LF, exactly as typed otherwise (empty lines and a final break kept).
// Only CR and LF break lines; a U+2028 is kept as a character.
class CommandEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CommandEdit(QWidget* parent = nullptr);

    QString commandText() const;
    void setCommandText(const QString& command);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tarnwick
