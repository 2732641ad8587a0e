/*
 * Gives the window tests a live TfrmMain with a temporary folder, and acts on it through synthetic
 * mouse, key and drag events. OpenWindow has to come first, since it fills the window, dialog,
 * folder and recorder that the other steps reach through, and CloseWindow empties them. Files are
 * made in the folder and reach the list through FilesMime and Drop, like files dragged from a file
 * manager. A failed check inside a helper ends that helper only, not the test that called it.
 */
#include "tests/ui/main_window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace tarnwick::testing_support {

// Creates missing parent folders and overwrites an existing file. A short write counts as a
// failure too, and any failure aborts the whole run.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

void MainWindowFixture::OpenWindow() {
    // The recorder exists before the window, so it is in place while the window is being built.
    boxes = std::make_unique<MessageBoxRecorder>();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    window = std::make_unique<TfrmMain>();
    dialog = window->findChild<TfrmInputCmd*>();
    window->show();
    // Focus checks and key handling depend on an active window, so this waits for activation and
    // not just for the window to be shown.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

// The window goes first, while its folder and recorder still exist; resetting the folder then
// deletes its files. With nothing open this does nothing.
void MainWindowFixture::CloseWindow() {
    window.reset();
    folder.reset();
    boxes.reset();
}

QString MainWindowFixture::Path(const QString& relative) const {
    return QDir::toNativeSeparators(folder->filePath(relative));
}

// Makes an empty file, with any folders in its name: "boot/ubuntu.iso" creates boot first.
QString MainWindowFixture::MakeFile(const QString& relative) const {
    const QString path = folder->filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot create %s", qPrintable(path));
    }
    return QDir::toNativeSeparators(path);
}

QStringList MainWindowFixture::Resolve(const QStringList& marked) const {
    const QString native = QDir::toNativeSeparators(folder->path());
    QStringList resolved;
    for (const QString& text : marked) {
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // Each line is judged by itself. One that starts with the mark is a path, so all its
        // slashes become native; elsewhere only the mark is replaced and other slashes stay. With
        // the folder C:/t on Windows, the mark followed by "/a/b" gives C:\t\a\b, while "x /y "
        // followed by the mark gives "x /y C:\t".
        for (QString& line : lines) {
            if (line.startsWith(QChar(kFolderMark))) {
                line = QDir::toNativeSeparators(folder->path() + line.mid(1));
            } else {
                line.replace(QChar(kFolderMark), native);
            }
        }
        resolved.append(lines.join(QStringLiteral("\r\n")));
    }
    return resolved;
}

// The file manager's side of a drop: enter, move and drop on the list's viewport (or the
// target), then the window's handling of it, which comes after the drop itself.
DropResult MainWindowFixture::Drop(QMimeData* mime, Qt::DropActions possible, QWidget* target) {
    // Takes ownership of mime, which must come from new and must not be used after the call. All
    // three events are sent whatever the target answers; the result reports its answers.
    if (target == nullptr) {
        target = List()->viewport();
    }
    const QPoint at = target->rect().center();
    DropResult result;
    QDragEnterEvent enter(at, possible, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    result.enterAccepted = enter.isAccepted();
    QDragMoveEvent move(at, possible, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), possible, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    result.dropAccepted = drop.isAccepted();
    result.action = drop.dropAction();
    // Runs the calls queued by the drop now, for all objects, so that a test can check the rows as
    // soon as Drop returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // The events only borrow the data, so it is freed after the last of them and the queued calls.
    delete mime;
    return result;
}

QMimeData* MainWindowFixture::FilesMime(const QStringList& paths) {
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        // File URLs are built from forward slashes, while MakeFile returns native separators.
        urls.append(QUrl::fromLocalFile(QDir::fromNativeSeparators(path)));
    }
    mime->setUrls(urls);
    return mime;
}

void MainWindowFixture::DropPaths(const QStringList& paths) {
    const DropResult result = Drop(FilesMime(paths));
    QVERIFY2(result.enterAccepted && result.dropAccepted, "the list refused local files");
}

void MainWindowFixture::DropLoader() {
    DropPaths({MakeFile(QStringLiteral("grldr"))});
}

void MainWindowFixture::DropEntries(const QStringList& names) {
    QStringList paths;
    for (const QString& name : names) {
        paths.append(MakeFile(name));
    }
    // All the names travel in one drop, in the given order.
    DropPaths(paths);
}

// As a user does, the list is scrolled to a row before the row is clicked.
void MainWindowFixture::ClickRow(int row) {
    QListWidget* list = List();
    // The click position is in viewport coordinates, so a row scrolled out of view would be
    // missed. The row has to exist.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

void MainWindowFixture::Click(const char* button) {
    QTest::mouseClick(Button(button), Qt::LeftButton);
}

// Answers the dialog that the next click on btnAdd opens modally: picks a preset with the
// keys (none for -1) and clicks a button.
void MainWindowFixture::AnswerDialog(int preset, const char* button) {
    AnswerDialogWith([this, preset, button] {
        if (preset > 0) {
            auto* presets = dialog->findChild<QComboBox*>(QStringLiteral("cboSelectCmd"));
            presets->setFocus();
            // Counts from the choice the dialog opens with: preset 2 presses Down twice, while 0
            // and -1 press nothing.
            for (int step = 0; step < preset; ++step) {
                QTest::keyClick(presets, Qt::Key_Down);
            }
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    });
}

// A dialog left open is closed after a while, so that a failure cannot hang the test; that
// guard goes with the dialog's closing, so that it cannot close a later opening.
void MainWindowFixture::AnswerDialogWith(std::function<void()> steps) {
    // Call this before the click on btnAdd, which blocks until the dialog closes. The steps are
    // moved into the timer's function because this method returns before they run.
    QTimer::singleShot(0, dialog.get(), [this, steps = std::move(steps)] {
        QTRY_VERIFY2(dialog->isVisible(), "btnAdd opened no dialog");
        steps();
    });
    auto* guard = new QTimer(dialog.get());
    guard->setSingleShot(true);
    connect(guard, &QTimer::timeout, dialog.get(), &QDialog::reject);
    // A reject by the guard itself also emits finished, so the guard is removed either way. If the
    // dialog never opens, the guard goes with its parent, the dialog.
    connect(dialog.get(), &QDialog::finished, guard, &QObject::deleteLater);
    guard->start(10000);
}

QStringList MainWindowFixture::ListTitles() const {
    QStringList titles;
    for (int row = 0; row < List()->count(); ++row) {
        titles.append(List()->item(row)->text());
    }
    return titles;
}

// Reads the data behind the window, not the widgets; comparing it with ListTitles shows whether
// the list was refreshed.
QStringList MainWindowFixture::TableTitles() const {
    QStringList titles;
    for (int i = 0; i < window->table().count(); ++i) {
        titles.append(window->table().At(i).title);
    }
    return titles;
}

QString MainWindowFixture::MenuLst() const {
    return folder->filePath(QStringLiteral("menu.lst"));
}

void MainWindowFixture::VerifyButtons(bool up, bool down, bool del, bool affect) {
    // Comparing one text for all four buttons lets a failure show every state at once: true,
    // false, true, false gives "up 1, down 0, delete 1, apply 0".
    const auto state = [](bool up, bool down, bool del, bool affect) {
        return QStringLiteral("up %1, down %2, delete %3, apply %4")
            .arg(up)
            .arg(down)
            .arg(del)
            .arg(affect);
    };
    const QString actual =
        state(Button("btnUp")->isEnabled(), Button("btnDown")->isEnabled(),
              Button("btnDelete")->isEnabled(), Button("btnAffect")->isEnabled());
    const QString expected = state(up, down, del, affect);
    QVERIFY2(actual == expected,
             qPrintable(QStringLiteral("enabled: %1; expected %2").arg(actual, expected)));
}

// The invariants after an add, a move or a delete: the list mirrors the table, the row is
// the only one selected, and the editor fields show its entry.
void MainWindowFixture::VerifySelectedAndShown(int row) {
    QCOMPARE(ListTitles(), TableTitles());
    const QList<QListWidgetItem*> selected = List()->selectedItems();
    // The size is tested first because first() needs a selected item; the message falls back to -1
    // for the same reason.
    QVERIFY2(selected.size() == 1 && List()->row(selected.first()) == row,
             qPrintable(QStringLiteral("%1 rows selected, the first at %2; expected row %3")
                            .arg(selected.size())
                            .arg(selected.isEmpty() ? -1 : List()->row(selected.first()))
                            .arg(row)));
    QCOMPARE(Title()->text(), window->table().At(row).title);
    QCOMPARE(Command()->commandText(), window->table().At(row).command);
}

} // namespace tarnwick::testing_support
