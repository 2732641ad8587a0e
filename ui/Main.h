#pragma once

#include "document/loader_file.h"
#include "document/menu_table.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmMain;
}

namespace tarnwick {

class TfrmInputCmd;
class TestBoot;

// The tool's main window. It owns the one menu table and turns every user action into one
// table operation followed by a refresh: the list always holds the table's titles in
// order, the editor fields show the selected entry, and each button is enabled exactly
// when its action has something to act on.
class TfrmMain : public QWidget {
    Q_OBJECT

public:
    // The dialog is created by the entry point and outlives the window.
    explicit TfrmMain(TfrmInputCmd& inputCmd, QWidget* parent = nullptr);
    ~TfrmMain() override;

    const TMenuTable& table() const;

    // Brings the window to its start: no loader, no entries, nothing to apply or write.
    void FormCreate();
    void FilesDropped(const QStringList& paths);
    void lbxMenuListClick();
    void btnUpClick();
    void btnDownClick();
    void btnAffectClick();
    void edtTitleKeyDown();
    void mmoCommandKeyDown();
    void btnDeleteClick();
    void btnAddClick();
    void btnMakeClick();
    void btnTestBootClick();
    void btnHelp1Click();

    void SetMoveButtons(bool up, bool down);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLook();
    void ConnectHandlers();
    // Keys for the list's buttons and for writing; each tooltip names its key.
    void BindKeys();
    int SelectedPosition() const;
    // Makes the list hold the titles of the live entries, in order.
    void RefreshList();
    // Selects entry i, shows it in the editor fields and sets the move buttons for it.
    void SelectEntry(int i);
    void ShowEntry(int i);
    void SetMoveButtonsFor(int i);
    // One place up (offset -1) or down (+1); nothing with no entry selected or none to pass.
    void MoveSelectedEntry(int offset);

    std::unique_ptr<Ui::TfrmMain> ui;
    TfrmInputCmd& inputCmd_;
    TMenuTable table_;
    // Checked before every write: menu.lst goes only where this file still is.
    LoaderFile loader_;
    TestBoot* testBoot_;
    // Entries added, applied, moved or deleted since the start or the last write.
    bool unwrittenChanges_ = false;
};

} // namespace tarnwick
