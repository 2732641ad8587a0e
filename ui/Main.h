#pragma once

#include "document/loader_file.h"
#include "document/menu_reader.h"
#include "document/menu_snapshot.h"
#include "document/menu_table.h"

#include <QWidget>

#include <memory>
#include <optional>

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
    // Creates the add dialog too, after itself and owned by itself.
    explicit TfrmMain(QWidget* parent = nullptr);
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
    void cboTimeOutSelect();
    // Start over: a grldr dropped on the loader field is the loader of a new menu, and
    // Ctrl+N starts an empty one with no loader; both ask first if changes are unwritten.
    void edtGrldrPathDrop(const QString& loaderPath);
    void NewMenuKey();

    void SetMoveButtons(bool up, bool down);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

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
    // An empty menu with no loader, as at the start.
    void StartEmptyMenu();
    // Whether the menu may be given up: nothing unwritten, or the user says so.
    bool MayDiscardUnwrittenChanges();
    // A loader just chosen beside a menu.lst: the question whether to load it.
    void OfferMenuBesideLoader();
    void LoadMenu(const MenuRead& read);
    QString MenuLstPath() const;

    // The menu as the window shows it: the table with the fields' text in the selected
    // entry, and the timeout choice.
    MenuSnapshot ShownMenu() const;
    // Whether the fields show something other than the selected entry.
    bool HasPendingEdit() const;
    // Whether closing (or starting over) would lose anything the window shows: entries,
    // the timeout choice or an edit not yet applied, against the file last loaded or written.
    bool HasUnwrittenChanges() const;
    // What the table and timeout choice now hold is what menu.lst holds.
    void RememberWritten();
    // The fields into the selected entry, unless the text cannot go into menu.lst; then it
    // stays in its field and a box says why. True when nothing was refused.
    bool ApplyShownEdit();
    // Before a write: asks whether to apply the shown edit first, and applies it on Yes.
    // False when the edit was to be applied and could not be.
    bool OfferPendingEdit();
    // Before a write: asks whether to write entries with characters the code page lacks.
    bool ConfirmLostCharacters();

    std::unique_ptr<Ui::TfrmMain> ui;
    TfrmInputCmd* inputCmd_ = nullptr;
    TMenuTable table_;
    // Checked before every write: menu.lst goes only where this file still is.
    LoaderFile loader_;
    TestBoot* testBoot_;
    // The menu last loaded or written, or the empty one of a fresh start.
    MenuSnapshot written_;
    // The bytes of menu.lst as this run last loaded or wrote them: a file that holds
    // anything else is kept as a copy before a write replaces it.
    std::optional<QByteArray> knownMenuBytes_;
};

} // namespace tarnwick
