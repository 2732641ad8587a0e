#pragma once

#include "tests/support/file_bytes.h"
#include "tests/ui/controls.h"
#include "tests/ui/message_box_recorder.h"
#include "ui/InputCmd.h"
#include "ui/Main.h"
#include "ui/command_edit.h"
#include "ui/title_line_edit.h"

#include <QComboBox>
#include <QListWidget>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace tarnwick::testing_support {

// Folder paths in the tests' tables are written "@/": the test's loader folder.
constexpr char16_t kFolderMark = u'@';

// Creates or replaces the file, and its folders, with exactly these bytes.
void WriteAll(const QString& path, const QByteArray& bytes);

// What the list told the file manager about a drop.
struct DropResult {
    bool enterAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// The main window on a fresh loader folder, with every message box recorded, and the
// user's side of it: clicks, drops and the add dialog answered. A Qt Test class derives
// from it and opens the window in init().
class MainWindowFixture : public QObject {
protected:
    // A new window, dialog, folder and box recorder; the window is shown and active.
    void OpenWindow();
    void CloseWindow();

    template <class T>
    T* Control(const char* name) const {
        return FindControl<T>(window.get(), name);
    }
    QListWidget* List() const { return Control<QListWidget>("lbxMenuList"); }
    TitleLineEdit* Title() const { return Control<TitleLineEdit>("edtTitle"); }
    CommandEdit* Command() const { return Control<CommandEdit>("mmoCommand"); }
    QPushButton* Button(const char* name) const { return Control<QPushButton>(name); }
    QComboBox* TimeOut() const { return Control<QComboBox>("cboTimeOut"); }

    // The native path of something in the loader folder, which need not exist.
    QString Path(const QString& relative) const;
    // Creates an empty file there (and its folders) and returns its native path.
    QString MakeFile(const QString& relative) const;
    // Texts with kFolderMark standing for the loader folder. A line (of CR LF) that starts
    // with it is a path, given with the system's separators, as the window shows paths.
    QStringList Resolve(const QStringList& marked) const;
    // What a file manager drags: the paths as file URLs.
    static QMimeData* FilesMime(const QStringList& paths);
    // Takes ownership of mime. The drop lands on the list unless another target is given.
    DropResult Drop(QMimeData* mime,
                    Qt::DropActions possible = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                    QWidget* target = nullptr);
    void DropPaths(const QStringList& paths);
    void DropLoader();
    void DropEntries(const QStringList& names);
    void ClickRow(int row);
    void Click(const char* button);
    void AnswerDialog(int preset, const char* button);
    // Runs steps in the dialog that the next click on btnAdd opens; they close it.
    void AnswerDialogWith(std::function<void()> steps);
    QStringList ListTitles() const;
    QStringList TableTitles() const;
    QString MenuLst() const;
    void VerifyButtons(bool up, bool down, bool del, bool affect);
    void VerifySelectedAndShown(int row);

    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<QTemporaryDir> folder;
    // The window's own.
    QPointer<TfrmInputCmd> dialog;
    std::unique_ptr<TfrmMain> window;
};

} // namespace tarnwick::testing_support
