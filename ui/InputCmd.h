#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmInputCmd;
}

namespace tarnwick {

// The add-command dialog: a menu title and its boot commands, typed in or filled from a
// preset. Created once and reopened for every addition; each opening starts blank.
class TfrmInputCmd : public QDialog {
    Q_OBJECT

public:
    explicit TfrmInputCmd(QWidget* parent = nullptr);
    ~TfrmInputCmd() override;

    QString enteredTitle() const;
    // CR LF between lines, the stored form of a command.
    QString enteredCommand() const;

    void FormActivate();
    void cboSelectCmdSelect(int index);
    void btnInputClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CentreFrame();

    std::unique_ptr<Ui::TfrmInputCmd> ui;
};

} // namespace tarnwick
