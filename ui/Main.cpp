#include "ui/Main.h"

#include "document/dropped_file_entries.h"
#include "document/menu_backup.h"
#include "document/menu_writer.h"
#include "ui/InputCmd.h"
#include "ui/entry_text_refusal.h"
#include "ui/fonts.h"
#include "ui/menu_load_texts.h"
#include "ui/message_boxes.h"
#include "ui/test_boot.h"
#include "ui_Main.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

#include <algorithm>
#include <limits>
#include <utility>

namespace tarnwick {

namespace {

const QString kHelpText = QStringLiteral("grldr (grub4dos 로더) 위치를 표시합니다.\r\n"
                                         "menu.lst에 포함되는 모든 파일은 이 위치를 기준으로\r\n"
                                         "상대경로를 갖습니다.\r\n"
                                         "\r\n"
                                         "로더파일을 마우스로 잡아 아래 박스에 넣으세요.");
const QString kNothingToWrite = QStringLiteral("작성할 내용이 없습니다.");
const QString kNoLoader = QStringLiteral("Grub4Dos 로더파일이 지정되지 않았습니다.");
const QString kMenuFull = QStringLiteral("메뉴는 최대 %1개까지 만들 수 있습니다.").arg(kMaxMenus);
const QString kNotAddedCount = QStringLiteral("추가하지 못한 파일: %1개");
const QString kOutsideLoaderDir =
    QStringLiteral("로더파일 위치 밖에 있는 파일은 추가할 수 없습니다.");
const QString kControlCharacter =
    QStringLiteral("경로에 줄바꿈이나 탭 같은 제어 문자가 있는 파일은 추가할 수 없습니다.");
const QString kBackslashInName = QStringLiteral("이름에 \\ 문자가 있는 파일은 추가할 수 없습니다. "
                                                "메뉴에서는 이 문자가 폴더 구분 문자가 됩니다.");
const QString kFolderWithoutImages =
    QStringLiteral("CD나 플로피 이미지(.iso, .ima, .img)가 없는 폴더는 추가할 수 없습니다.");
const QString kFolderAsLoader =
    QStringLiteral("폴더는 로더파일로 지정할 수 없습니다. grldr 파일을 넣으세요.");
const QString kNonAsciiPaths = QStringLiteral(
    "다음 파일은 경로에 한글 등 ASCII 밖의 문자가 있어 Grub4Dos가 찾지 못할 수 있습니다:");
const QString kWriteFailed = QStringLiteral("menu.lst 파일을 작성하지 못했습니다.");
const QString kLoaderGone =
    QStringLiteral("Grub4Dos 로더파일을 원래 있던 위치에서 찾을 수 없습니다. USB 스틱이 "
                   "제거되었을 수 있습니다.");
const QString kCharactersLost =
    QStringLiteral("다음 메뉴에는 파일의 문자 코드로 나타낼 수 없는 글자가 있어 \"?\"로 바뀌어 "
                   "쓰입니다. Grub4Dos가 그 파일을 찾지 못할 수 있습니다:");
const QString kWriteAnyway = QStringLiteral("그래도 작성하시겠습니까?");
const QString kPendingEdit =
    QStringLiteral("%1 메뉴에 적용하지 않은 변경 내용이 있습니다.\r\n"
                   "적용한 뒤 작성하시겠습니까? (아니요: 적용하지 않고 작성합니다.)");
const QString kUntitled = QStringLiteral("(제목 없음)");
const QString kMoreLines = QStringLiteral("외 %1개");
const QString kStartOverWithChanges =
    QStringLiteral("작성하지 않은 변경 내용이 있습니다. 그래도 새로 시작하시겠습니까?");
const QString kUnwrittenChanges =
    QStringLiteral("작성하지 않은 변경 내용이 있습니다. 그래도 종료하시겠습니까?");

// A box stays readable however many files one drop brought.
constexpr int kListedAtMost = 10;

QString ListLines(const QStringList& lines) {
    QStringList shown = lines.mid(0, kListedAtMost);
    if (lines.size() > kListedAtMost) {
        shown.append(kMoreLines.arg(lines.size() - kListedAtMost));
    }
    return shown.join(kLineBreak);
}

// A refused path may hold line breaks and tabs, which would scramble the box's lines:
// they are shown as their control pictures (U+2400 to U+241F, and ␤ for the Unicode
// line breaks).
QString Printable(QString path) {
    for (QChar& c : path) {
        if (c.unicode() < 0x20) {
            c = QChar(0x2400 + c.unicode());
        } else if (c.unicode() == 0x85 || c == QChar::LineSeparator ||
                   c == QChar::ParagraphSeparator) {
            c = QChar(0x2424);
        }
    }
    return path;
}

QStringList PathsRefusedFor(const QList<RefusedPath>& refused, DropRefusal reason) {
    QStringList paths;
    for (const RefusedPath& path : refused) {
        if (path.reason == reason) {
            paths.append(Printable(path.path));
        }
    }
    return paths;
}

// The refusals whose paths a box lists, each with the sentence that opens its paragraph.
const std::pair<DropRefusal, QString> kListedRefusals[] = {
    {DropRefusal::FolderAsLoader, kFolderAsLoader},
    {DropRefusal::OutsideLoaderDir, kOutsideLoaderDir},
    {DropRefusal::ControlCharacter, kControlCharacter},
    {DropRefusal::BackslashInName, kBackslashInName},
    {DropRefusal::FolderWithoutImages, kFolderWithoutImages},
};

// One text for everything a drop refused, a paragraph for each reason.
QString RefusalReport(const QList<RefusedPath>& refused) {
    QStringList paragraphs;
    for (const auto& [reason, sentence] : kListedRefusals) {
        const QStringList paths = PathsRefusedFor(refused, reason);
        if (!paths.isEmpty()) {
            paragraphs.append(sentence + kLineBreak + ListLines(paths));
        }
    }
    const QStringList overLimit = PathsRefusedFor(refused, DropRefusal::MenuFull);
    if (!overLimit.isEmpty()) {
        paragraphs.append(kMenuFull + kLineBreak + kNotAddedCount.arg(overLimit.size()));
    }
    return paragraphs.join(kLineBreak + kLineBreak);
}

void ReportDrop(const DropOutcome& outcome) {
    if (!outcome.refused.isEmpty()) {
        ShowMessageBox(BoxKind::Warning, RefusalReport(outcome.refused));
    }
    if (!outcome.nonAsciiPaths.isEmpty()) {
        ShowMessageBox(BoxKind::Warning,
                       kNonAsciiPaths + kLineBreak + ListLines(outcome.nonAsciiPaths));
    }
}

// An entry as boxes name it: its place in the menu and its title.
QString EntryLine(int position, const QString& title) {
    return QStringLiteral("%1. %2").arg(position + 1).arg(title.isEmpty() ? kUntitled : title);
}

void ReportWrite(const WriteResult& result) {
    if (!result.ok) {
        ShowMessageBox(BoxKind::Error,
                       kWriteFailed + kLineBreak + result.path + kLineBreak + result.reason);
    }
}

// Tab and Shift+Tab move the focus before the field sees them; with Ctrl or Alt they are
// ordinary keys.
bool MovesFocus(const QKeyEvent& key) {
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    return tab && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Hangul typed through an input method reaches the field as committed text, not as key
// presses; a pre-edit still being composed has not changed the field's text yet.
bool IsTyping(const QEvent& event) {
    if (event.type() == QEvent::KeyPress) {
        return !MovesFocus(static_cast<const QKeyEvent&>(event));
    }
    if (event.type() == QEvent::InputMethod) {
        const auto& input = static_cast<const QInputMethodEvent&>(event);
        return !input.commitString().isEmpty() || input.replacementLength() != 0;
    }
    return false;
}

// A key that does what a click on button does, and nothing while the button is disabled.
// The screen reader keeps speaking the button's own name, and hears the key after it.
void BindKey(QPushButton* button, const QKeySequence& key, const QString& keyName, QWidget* scope,
             Qt::ShortcutContext context) {
    auto* shortcut = new QShortcut(key, scope, nullptr, nullptr, context);
    QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    button->setToolTip(QStringLiteral("%1 (%2)").arg(button->toolTip(), keyName));
    button->setAccessibleDescription(keyName);
}

} // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmMain>())
    , testBoot_(new TestBoot(this)) {
    ui->setupUi(this);
    SetLook();
    ConnectHandlers();
    BindKeys();
    FormCreate();
    // Owned by the window, the dialog gets no task-bar button of its own on Windows, stays
    // above the window and opens centred on it.
    inputCmd_ = new TfrmInputCmd(this);
}

TfrmMain::~TfrmMain() = default;

const TMenuTable& TfrmMain::table() const {
    return table_;
}

void TfrmMain::SetLook() {
    // A fixed window: minimize and close, no maximize.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);

    setFont(WindowFont());
    ui->edtGrldrPath->setFont(GulimFont(11));
    // Qt's one-line edit would cut a long path at 32,767 characters without a word.
    ui->edtGrldrPath->setMaxLength(std::numeric_limits<int>::max());
    QPalette loaderPalette = ui->edtGrldrPath->palette();
    loaderPalette.setBrush(QPalette::Base, loaderPalette.button());
    ui->edtGrldrPath->setPalette(loaderPalette);

    ui->cboTimeOut->setFont(GulimFont(13));
    ui->cboTimeOut->addItem(QStringLiteral("설정안함"));
    for (int seconds = 1; seconds <= 15; ++seconds) {
        ui->cboTimeOut->addItem(QStringLiteral("%1 초").arg(seconds));
    }

    ui->lbxMenuList->setFont(GulimFont(15, true));
    QPalette listPalette = ui->lbxMenuList->palette();
    listPalette.setColor(QPalette::Base, Qt::black);
    listPalette.setColor(QPalette::Text, Qt::white);
    ui->lbxMenuList->setPalette(listPalette);

    ui->btnAdd->setFont(BoldWindowFont());
    ui->btnMake->setFont(BoldWindowFont());
    ui->btnAffect->setFont(BoldWindowFont());
    ui->edtTitle->setFont(GulimFont(15, true));
    ui->mmoCommand->setFont(GulimFont(13, true));

    // The client area is centred: the window system adds its frame only once it is shown.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                    screen()->availableGeometry()));
    ui->lbxMenuList->setFocus();
}

void TfrmMain::ConnectHandlers() {
    connect(ui->lbxMenuList, &MenuListBox::userSelected, this, &TfrmMain::lbxMenuListClick);
    // Queued, so that the file manager hears the drop is done before any box opens.
    connect(ui->lbxMenuList, &MenuListBox::filesDropped, this, &TfrmMain::FilesDropped,
            Qt::QueuedConnection);
    connect(ui->btnUp, &QPushButton::clicked, this, &TfrmMain::btnUpClick);
    connect(ui->btnDown, &QPushButton::clicked, this, &TfrmMain::btnDownClick);
    connect(ui->btnAffect, &QPushButton::clicked, this, &TfrmMain::btnAffectClick);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfrmMain::btnDeleteClick);
    connect(ui->btnAdd, &QPushButton::clicked, this, &TfrmMain::btnAddClick);
    connect(ui->btnMake, &QPushButton::clicked, this, &TfrmMain::btnMakeClick);
    connect(ui->btnHelp1, &QPushButton::clicked, this, &TfrmMain::btnHelp1Click);
    connect(ui->btnTestBoot, &QPushButton::clicked, this, &TfrmMain::btnTestBootClick);
    // A test boot needs entries and no QEMU of an earlier one still running: the button
    // follows the list's rows, whichever handler changed them (also while the window's
    // controls are destroyed), and the test boot's runs; F5 goes through the button.
    QAbstractItemModel* rows = ui->lbxMenuList->model();
    QPushButton* testBoot = ui->btnTestBoot;
    TestBoot* runs = testBoot_;
    const auto followRows = [rows, testBoot, runs] {
        testBoot->setEnabled(rows->rowCount() >= 1 && !runs->Running());
    };
    connect(rows, &QAbstractItemModel::rowsInserted, testBoot, followRows);
    connect(rows, &QAbstractItemModel::rowsRemoved, testBoot, followRows);
    connect(rows, &QAbstractItemModel::modelReset, testBoot, followRows);
    connect(testBoot_, &TestBoot::qemuStarted, testBoot, followRows);
    connect(testBoot_, &TestBoot::qemuEnded, testBoot, followRows);
    followRows();
    connect(ui->cboTimeOut, &QComboBox::activated, this, &TfrmMain::cboTimeOutSelect);
    // Queued as the list's drops are.
    connect(ui->edtGrldrPath, &LoaderPathEdit::loaderDropped, this, &TfrmMain::edtGrldrPathDrop,
            Qt::QueuedConnection);
    ui->edtTitle->installEventFilter(this);
    ui->mmoCommand->installEventFilter(this);
}

void TfrmMain::BindKeys() {
    // Deleting and moving act on the list's selection, so their keys work in the list only:
    // in the editor fields Delete and Alt+arrows stay the fields' own.
    BindKey(ui->btnDelete, QKeySequence(Qt::Key_Delete), QStringLiteral("Delete"), ui->lbxMenuList,
            Qt::WidgetShortcut);
    BindKey(ui->btnUp, QKeySequence(Qt::ALT | Qt::Key_Up), QStringLiteral("Alt+Up"),
            ui->lbxMenuList, Qt::WidgetShortcut);
    BindKey(ui->btnDown, QKeySequence(Qt::ALT | Qt::Key_Down), QStringLiteral("Alt+Down"),
            ui->lbxMenuList, Qt::WidgetShortcut);
    // Writing works from anywhere in this window; the add dialog is a window of its own.
    BindKey(ui->btnMake, QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Ctrl+S"), this,
            Qt::WindowShortcut);
    BindKey(ui->btnTestBoot, QKeySequence(Qt::Key_F5), QStringLiteral("F5"), this,
            Qt::WindowShortcut);
    // The loader field's tooltip names it.
    auto* newMenu = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this, nullptr, nullptr,
                                  Qt::WindowShortcut);
    connect(newMenu, &QShortcut::activated, this, &TfrmMain::NewMenuKey);
}

void TfrmMain::FormCreate() {
    // 1. Files are dropped on the list only: on its rows and on its scroll bar.
    ui->lbxMenuList->viewport()->setAcceptDrops(true);
    ui->lbxMenuList->setAcceptDrops(true);
    // 2. An empty menu with no loader, nothing to move, apply or delete.
    StartEmptyMenu();
}

void TfrmMain::StartEmptyMenu() {
    // 1. A new table: the loader of the old one stays with it.
    table_ = TMenuTable();
    loader_ = LoaderFile();
    ui->cboTimeOut->setCurrentIndex(0);
    knownMenuBytes_.reset();
    RememberWritten();
    RefreshList();
    ui->edtGrldrPath->clear();
    ui->edtTitle->clear();
    ui->mmoCommand->setCommandText(QString());
    // 2. Nothing to move, apply or delete.
    SetMoveButtons(false, false);
    ui->btnAffect->setEnabled(false);
    ui->btnDelete->setEnabled(false);
}

void TfrmMain::FilesDropped(const QStringList& paths) {
    // 1. The drop rule: the loader, or entries appended (or refused).
    const DropOutcome outcome = ApplyDrop(table_, paths);
    // 2. A chosen loader is shown, and a menu.lst beside it offered for loading.
    if (!outcome.loaderPath.isEmpty()) {
        loader_ = LoaderFile(outcome.loaderPath);
        ui->edtGrldrPath->setText(outcome.loaderPath);
        OfferMenuBesideLoader();
    }
    // 3. The last appended entry is selected and shown.
    if (!outcome.appended.isEmpty()) {
        RefreshList();
        SelectEntry(outcome.appended.last());
        ui->btnDelete->setEnabled(true);
    }
    // 4. What was refused or may not boot.
    ReportDrop(outcome);
}

void TfrmMain::lbxMenuListClick() {
    // 1. The picked entry replaces whatever was typed but not applied.
    const int i = SelectedPosition();
    if (i >= 0) {
        ShowEntry(i);
    }
    // 2. Move buttons for its place (none on an empty list).
    SetMoveButtonsFor(i);
    // 3. Nothing to apply.
    ui->btnAffect->setEnabled(false);
}

void TfrmMain::btnUpClick() {
    MoveSelectedEntry(-1);
}

void TfrmMain::btnDownClick() {
    MoveSelectedEntry(+1);
}

void TfrmMain::MoveSelectedEntry(int offset) {
    const int i = SelectedPosition();
    const int to = i + offset;
    if (i < 0 || to < 0 || to >= table_.count()) {
        return;
    }
    // The editor fields keep what they show: the moved entry stays selected.
    if (offset < 0) {
        table_.MoveUp(i);
    } else {
        table_.MoveDown(i);
    }
    RefreshList();
    ui->lbxMenuList->setCurrentRow(to);
    SetMoveButtonsFor(to);
}

void TfrmMain::btnAffectClick() {
    // 1. The fields into the entry; refused text stays to be fixed, with apply enabled.
    if (!ApplyShownEdit()) {
        return;
    }
    // 2. Nothing left to apply. The focus goes to the list, not on to the next button,
    //    where one Space would delete the entry just edited.
    ui->lbxMenuList->setFocus();
    ui->btnAffect->setEnabled(false);
}

void TfrmMain::edtTitleKeyDown() {
    if (table_.count() >= 1) {
        ui->btnAffect->setEnabled(true);
    }
}

void TfrmMain::mmoCommandKeyDown() {
    if (table_.count() >= 1) {
        ui->btnAffect->setEnabled(true);
    }
}

void TfrmMain::btnDeleteClick() {
    const int i = SelectedPosition();
    if (i < 0) {
        return;
    }
    // 1. Delete the entry.
    table_.Delete(i);
    RefreshList();
    // 2. Select the entry that followed it, or the new last one, or empty the fields.
    const int next = std::min(i, table_.count() - 1);
    if (next >= 0) {
        SelectEntry(next);
    } else {
        ui->edtTitle->clear();
        ui->mmoCommand->setCommandText(QString());
        SetMoveButtons(false, false);
    }
    // 3. Apply keeps its state; delete goes with the last entry. The focus goes to the
    //    list, so that a second press deletes nothing by surprise.
    ui->lbxMenuList->setFocus();
    ui->btnDelete->setEnabled(table_.count() >= 1);
}

void TfrmMain::btnAddClick() {
    // 1. Entries only come after the loader, and only up to the limit.
    if (!table_.loaderSet()) {
        ShowMessageBox(BoxKind::Warning, kNoLoader);
        return;
    }
    if (table_.isFull()) {
        ShowMessageBox(BoxKind::Warning, kMenuFull);
        return;
    }
    // 2. The dialog, which the user may cancel.
    if (inputCmd_->exec() != QDialog::Accepted) {
        return;
    }
    // 3. Append what was entered (a drop handled while the dialog was open may have
    //    filled the menu) and select it.
    const int i = table_.Append(inputCmd_->enteredTitle(), inputCmd_->enteredCommand());
    if (i < 0) {
        ShowMessageBox(BoxKind::Warning, kMenuFull);
        return;
    }
    RefreshList();
    SelectEntry(i);
    ui->btnDelete->setEnabled(true);
    ui->lbxMenuList->setFocus();
}

void TfrmMain::btnMakeClick() {
    // 1. An empty menu is not written.
    if (table_.count() == 0) {
        ShowMessageBox(BoxKind::Information, kNothingToWrite);
        return;
    }
    // 2. What the user sees but has not applied, and what the file cannot hold: asked.
    if (!OfferPendingEdit() || !ConfirmLostCharacters()) {
        return;
    }
    // 3. Nothing is written unless the loader is still where it was dropped from.
    if (!loader_.IsStillThere()) {
        ShowMessageBox(BoxKind::Error, kLoaderGone + kLineBreak + loader_.path());
        return;
    }
    // 4. A menu.lst this run neither loaded nor wrote is kept as a copy first.
    const BackupResult backup = KeepBackupBeforeReplacing(MenuLstPath(), knownMenuBytes_);
    if (!backup.reason.isEmpty()) {
        ReportWrite(WriteResult{false, MenuLstPath(), OldMenuNotKeptReason(backup.reason)});
        return;
    }
    // 5. Write, then say what went wrong, if anything, and where the old file is kept.
    const WriteResult result = WriteMenuLst(table_, ui->cboTimeOut->currentIndex());
    if (result.ok) {
        RememberWritten();
        knownMenuBytes_ = ComposeMenuLst(table_, ui->cboTimeOut->currentIndex());
    } else {
        RemoveBackupMade(backup);
    }
    ReportWrite(result);
    if (result.ok && !backup.copyPath.isEmpty()) {
        ShowMessageBox(BoxKind::Information, OldMenuKeptReport(backup.copyPath));
    }
}

void TfrmMain::btnTestBootClick() {
    // Boots exactly what the write would write, beside the loader the user chose, after
    // the same question about an edit shown but not applied.
    if (!OfferPendingEdit()) {
        return;
    }
    testBoot_->Start(loader_.path(), ComposeMenuLst(table_, ui->cboTimeOut->currentIndex()));
}

void TfrmMain::btnHelp1Click() {
    ShowMessageBox(BoxKind::Information, kHelpText);
}

void TfrmMain::cboTimeOutSelect() {
    // A picked timeout replaces one the list could not show.
    const QStringList preamble = WithoutTimeoutLines(table_.preamble());
    if (preamble != table_.preamble()) {
        table_.SetPreamble(preamble);
    }
}

void TfrmMain::edtGrldrPathDrop(const QString& loaderPath) {
    if (!MayDiscardUnwrittenChanges()) {
        return;
    }
    // As the first drop of a fresh start: the loader, and the menu beside it if wanted.
    StartEmptyMenu();
    FilesDropped({loaderPath});
}

void TfrmMain::NewMenuKey() {
    if (MayDiscardUnwrittenChanges()) {
        StartEmptyMenu();
    }
}

bool TfrmMain::MayDiscardUnwrittenChanges() {
    return !HasUnwrittenChanges() ||
           ShowMessageBox(BoxKind::Question, kStartOverWithChanges, Answer::No);
}

void TfrmMain::OfferMenuBesideLoader() {
    const QString path = MenuLstPath();
    const QFileInfo menuLst(path);
    if (!menuLst.exists() && !menuLst.isSymLink()) {
        return;
    }
    // Nothing of a file that cannot be taken whole is loaded.
    const MenuRead read = LoadMenuLst(path);
    if (read.problem != MenuReadProblem::None) {
        ShowMessageBox(BoxKind::Warning, MenuNotLoadedReport(read, path));
        return;
    }
    if (ShowMessageBox(BoxKind::Question, LoadMenuQuestion(read, path), Answer::Yes)) {
        LoadMenu(read);
    }
}

void TfrmMain::LoadMenu(const MenuRead& read) {
    // 1. The entries, the kept lines and the timeout, as the file has them.
    TakeMenuRead(table_, read);
    knownMenuBytes_ = read.bytes;
    ui->cboTimeOut->setCurrentIndex(read.timeoutChoice);
    RememberWritten();
    // 2. The first entry selected and shown.
    RefreshList();
    if (table_.count() > 0) {
        SelectEntry(0);
        ui->btnDelete->setEnabled(true);
    }
}

QString TfrmMain::MenuLstPath() const {
    return table_.loaderDir() + QStringLiteral("menu.lst");
}

void TfrmMain::SetMoveButtons(bool up, bool down) {
    ui->btnUp->setEnabled(up);
    ui->btnDown->setEnabled(down);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Enter keeps the window: a close should never lose work by one key.
    if (HasUnwrittenChanges() &&
        !ShowMessageBox(BoxKind::Question, kUnwrittenChanges, Answer::No)) {
        event->ignore();
        return;
    }
    event->accept();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (IsTyping(*event)) {
        if (watched == ui->edtTitle) {
            edtTitleKeyDown();
        } else if (watched == ui->mmoCommand) {
            mmoCommandKeyDown();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::keyPressEvent(QKeyEvent* event) {
    // The buttons of a window that is no dialog are not auto-default, so Enter on one
    // comes here instead of pressing it; a keyboard user expects it pressed, as Space does
    // and as in the add dialog.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto* focusedButton = qobject_cast<QPushButton*>(focusWidget());
    if (enter && plain && focusedButton != nullptr) {
        focusedButton->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

int TfrmMain::SelectedPosition() const {
    return ui->lbxMenuList->selectedRow();
}

void TfrmMain::RefreshList() {
    // Rows are updated in place rather than rebuilt, so the list keeps its scroll position.
    QListWidget& list = *ui->lbxMenuList;
    while (list.count() > table_.count()) {
        delete list.takeItem(list.count() - 1);
    }
    for (int i = 0; i < table_.count(); ++i) {
        if (i < list.count()) {
            list.item(i)->setText(table_.At(i).title);
        } else {
            list.addItem(table_.At(i).title);
        }
    }
}

void TfrmMain::SelectEntry(int i) {
    ui->lbxMenuList->setCurrentRow(i);
    ShowEntry(i);
    SetMoveButtonsFor(i);
}

void TfrmMain::ShowEntry(int i) {
    ui->edtTitle->setText(table_.At(i).title);
    ui->mmoCommand->setCommandText(table_.At(i).command);
}

void TfrmMain::SetMoveButtonsFor(int i) {
    SetMoveButtons(i > 0, i >= 0 && i < table_.count() - 1);
}

MenuSnapshot TfrmMain::ShownMenu() const {
    MenuSnapshot shown = SnapshotOf(table_, ui->cboTimeOut->currentIndex());
    const int i = SelectedPosition();
    if (i >= 0) {
        shown.entries[i] = _menu{ui->edtTitle->text(), ui->mmoCommand->commandText()};
    }
    return shown;
}

bool TfrmMain::HasPendingEdit() const {
    const int i = SelectedPosition();
    return i >= 0 && _menu{ui->edtTitle->text(), ui->mmoCommand->commandText()} != table_.At(i);
}

bool TfrmMain::HasUnwrittenChanges() const {
    return ShownMenu() != written_;
}

void TfrmMain::RememberWritten() {
    written_ = SnapshotOf(table_, ui->cboTimeOut->currentIndex());
}

bool TfrmMain::ApplyShownEdit() {
    // With no entry selected (the only one deleted after a key press) there is nothing to
    // apply the fields to.
    const int i = SelectedPosition();
    if (i < 0) {
        return true;
    }
    const QString title = ui->edtTitle->text();
    const QString command = ui->mmoCommand->commandText();
    if (!AcceptEntryText(title, command, *ui->edtTitle, *ui->mmoCommand)) {
        return false;
    }
    table_.Replace(i, title, command);
    RefreshList();
    ui->lbxMenuList->setCurrentRow(i);
    return true;
}

bool TfrmMain::OfferPendingEdit() {
    if (!HasPendingEdit()) {
        return true;
    }
    const int i = SelectedPosition();
    if (!ShowMessageBox(BoxKind::Question, kPendingEdit.arg(EntryLine(i, table_.At(i).title)))) {
        return true;
    }
    if (!ApplyShownEdit()) {
        return false;
    }
    ui->btnAffect->setEnabled(false);
    return true;
}

bool TfrmMain::ConfirmLostCharacters() {
    const QList<ReplacedEntry> lost = EntriesLosingCharacters(table_);
    if (lost.isEmpty()) {
        return true;
    }
    QStringList entries;
    for (const ReplacedEntry& entry : lost) {
        entries.append(EntryLine(entry.position, entry.title));
    }
    // Enter writes nothing: a "?" in a file name cannot boot.
    return ShowMessageBox(BoxKind::Question,
                          kCharactersLost + kLineBreak + ListLines(entries) + kLineBreak +
                              kLineBreak + kWriteAnyway,
                          Answer::No);
}

} // namespace tarnwick
