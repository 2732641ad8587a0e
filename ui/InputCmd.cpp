#include "ui/InputCmd.h"

#include "document/command_presets.h"
#include "ui/entry_text_refusal.h"
#include "ui/fonts.h"
#include "ui_InputCmd.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

namespace tarnwick {

TfrmInputCmd::TfrmInputCmd(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmInputCmd>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setBackgroundRole(QPalette::Button);

    setFont(WindowFont());
    ui->Label1->setFont(GulimFont(13));
    ui->cboSelectCmd->setFont(GulimFont(13));
    ui->edtTitle->setFont(GulimFont(13, true));
    ui->mmoCmd->setFont(GulimFont(13, true));

    for (const CommandPreset& preset : CommandPresets) {
        ui->cboSelectCmd->addItem(preset.listText);
    }
    // activated() comes from the user alone (mouse, Enter, arrow keys or the wheel on the
    // closed list), never from the dialog's own setCurrentIndex().
    connect(ui->cboSelectCmd, &QComboBox::activated, this, &TfrmInputCmd::cboSelectCmdSelect);
    connect(ui->btnInput, &QPushButton::clicked, this, &TfrmInputCmd::btnInputClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmInputCmd::~TfrmInputCmd() = default;

QString TfrmInputCmd::enteredTitle() const {
    return ui->edtTitle->text();
}

QString TfrmInputCmd::enteredCommand() const {
    return ui->mmoCmd->commandText();
}

void TfrmInputCmd::FormActivate() {
    ui->cboSelectCmd->setCurrentIndex(0);
    ui->edtTitle->clear();
    ui->mmoCmd->setCommandText(QString());
    // Every opening starts in the title: left on 입력 from the last time, the first
    // space typed would add an empty entry and the rest of the keys reach the main window.
    ui->edtTitle->setFocus();
}

void TfrmInputCmd::cboSelectCmdSelect(int index) {
    if (index < 0 || index >= static_cast<int>(CommandPresets.size())) {
        return;
    }
    const CommandPreset& preset = CommandPresets[static_cast<std::size_t>(index)];
    ui->edtTitle->setText(preset.title);
    ui->mmoCmd->setCommandText(preset.command);
}

void TfrmInputCmd::btnInputClick() {
    // Text the menu cannot hold keeps the dialog open, for the user to fix.
    if (AcceptEntryText(enteredTitle(), enteredCommand(), *ui->edtTitle, *ui->mmoCmd)) {
        accept();
    }
}

void TfrmInputCmd::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show is the window system bringing the open dialog back (after a
    // minimize, say): the same opening goes on.
    if (event->spontaneous()) {
        return;
    }
    // QDialog re-centres at every show unless the program placed the dialog itself. Once
    // centred, it counts as placed, so it reopens wherever the user left it.
    if (!testAttribute(Qt::WA_Moved)) {
        CentreFrame();
    }
    setAttribute(Qt::WA_Moved);
    FormActivate();
}

// QDialog centres with a frame it guesses whenever the frame the platform reports looks
// odd: on Windows a fixed-size dialog's side margins come out at or below zero (Qt takes
// Windows 10's invisible borders off them), and the dialog opened some pixels left of and
// above the centre. Once the window exists its frame is known, so the frame itself is
// centred, and kept on the screen as QDialog keeps it when the owner is near an edge.
void TfrmInputCmd::CentreFrame() {
    const QWindow* window = windowHandle();
    if (!window || window->frameMargins().isNull()) {
        return;
    }
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect desktop = (owner ? owner->screen() : screen())->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(owner ? owner->frameGeometry().center() : desktop.center());
    frame.moveLeft(std::clamp(frame.left(), desktop.left(),
                              std::max(desktop.left(), desktop.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), desktop.top(),
                             std::max(desktop.top(), desktop.bottom() - frame.height() + 1)));
    move(pos() + frame.topLeft() - frameGeometry().topLeft());
}

void TfrmInputCmd::keyPressEvent(QKeyEvent* event) {
    // Neither button is the default or the cancel button: Escape closes nothing, and Enter
    // presses a button only while that button has the focus. A button that is not
    // auto-default passes Enter on to here instead of clicking itself.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    auto* focusedButton = qobject_cast<QPushButton*>(focusWidget());
    const bool plainEnter = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (focusedButton && plainEnter) {
        focusedButton->click();
    }
    event->accept();
}

} // namespace tarnwick
