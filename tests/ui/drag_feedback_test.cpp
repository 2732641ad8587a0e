#include "tests/ui/main_window_fixture.h"

#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <QWindow>

using tarnwick::testing_support::MainWindowFixture;

namespace {

// A stick as the system mounts it, as a file URL's start.
#ifdef Q_OS_WIN
const QString kStick = QStringLiteral("file:///E:/");
#else
const QString kStick = QStringLiteral("file:///media/stick/");
#endif

// What the window tells the file manager while a drag holds still over a point: whether a
// drop there is taken and as what. The file manager shows it as the cursor.
struct Feedback {
    bool enterAccepted = false;
    Qt::DropAction enterAction = Qt::IgnoreAction;
    bool moveAccepted = false;
    Qt::DropAction moveAction = Qt::IgnoreAction;

    QString describe() const {
        const auto one = [](bool accepted, Qt::DropAction action) {
            return accepted ? QStringLiteral("accepted as %1").arg(int(action))
                            : QStringLiteral("ignored");
        };
        return QStringLiteral("enter %1, move %2")
            .arg(one(enterAccepted, enterAction), one(moveAccepted, moveAction));
    }
};

} // namespace

// Drags are sent to the window as the platform sends them, so Qt finds the widget under the
// cursor itself; the drop is left out, since only the feedback before it is tested here.
class DragFeedbackTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void overTheList_data();
    void overTheList();
    void dropOnTheScrollBarAddsTheFiles();
    void nowhereElse_data();
    void nowhereElse();

private:
    // The loader first, then count entries.
    void AddEntries(int count);
    QPoint ScrollBarCentre() const;
    Feedback DragOver(const QPoint& at, const QList<QUrl>& urls, Qt::DropActions possible,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};

void DragFeedbackTest::init() {
    OpenWindow();
}

void DragFeedbackTest::cleanup() {
    CloseWindow();
}

void DragFeedbackTest::AddEntries(int count) {
    if (!window->table().loaderSet()) {
        DropLoader();
    }
    QStringList entries;
    for (int i = 0; i < count; ++i) {
        entries.append(Path(QStringLiteral("e%1.iso").arg(window->table().count() + i)));
    }
    DropPaths(entries);
}

QPoint DragFeedbackTest::ScrollBarCentre() const {
    const QScrollBar* bar = List()->verticalScrollBar();
    if (!bar->isVisible()) {
        qFatal("the list shows no scroll bar");
    }
    return bar->mapTo(window.get(), bar->rect().center());
}

Feedback DragFeedbackTest::DragOver(const QPoint& at, const QList<QUrl>& urls,
                                    Qt::DropActions possible, Qt::KeyboardModifiers modifiers) {
    QMimeData mime;
    if (urls.isEmpty()) {
        mime.setText(QStringLiteral("some text"));
    } else {
        mime.setUrls(urls);
    }
    QWindow* target = window->windowHandle();
    Feedback feedback;
    QDragEnterEvent enter(at, possible, &mime, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &enter);
    feedback.enterAccepted = enter.isAccepted();
    feedback.enterAction = enter.dropAction();
    QDragMoveEvent move(at + QPoint(1, 1), possible, &mime, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &move);
    feedback.moveAccepted = move.isAccepted();
    feedback.moveAction = move.dropAction();
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(target, &leave);
    return feedback;
}

void DragFeedbackTest::overTheList_data() {
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<int>("possible");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("copies");

    const int all = int(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    QTest::newRow("a local file") << QStringList{kStick + "boot/x.iso"} << all
                                  << int(Qt::NoModifier) << true;
    QTest::newRow("a move asked for with Shift: still a copy")
        << QStringList{kStick + "boot/x.iso"} << all << int(Qt::ShiftModifier) << true;
    QTest::newRow("a local file among links")
        << QStringList{"https://example.org/a.iso", kStick + "b.img"} << all << int(Qt::NoModifier)
        << true;
    QTest::newRow("links only") << QStringList{"https://example.org/a.iso"} << all
                                << int(Qt::NoModifier) << false;
    QTest::newRow("text") << QStringList{} << all << int(Qt::NoModifier) << false;
    QTest::newRow("a file that may only be moved")
        << QStringList{kStick + "boot/x.iso"} << int(Qt::MoveAction) << int(Qt::NoModifier)
        << false;
}

// Over the list, on a row, below the rows or on the scroll bar alike: a local file shows a
// copy; anything else shows that a drop would do nothing.
void DragFeedbackTest::overTheList() {
    QFETCH(QStringList, urls);
    QFETCH(int, possible);
    QFETCH(int, modifiers);
    QFETCH(bool, copies);
    QList<QUrl> urlList;
    for (const QString& url : urls) {
        urlList.append(QUrl(url));
    }
    QListWidget* list = List();
    AddEntries(1);
    const QPoint onRow =
        list->viewport()->mapTo(window.get(), list->visualItemRect(list->item(0)).center());
    const QPoint belowRows = list->mapTo(window.get(), list->rect().center());
    QList<Feedback> feedbacks = {
        DragOver(onRow, urlList, Qt::DropActions(possible), Qt::KeyboardModifiers(modifiers)),
        DragOver(belowRows, urlList, Qt::DropActions(possible), Qt::KeyboardModifiers(modifiers))};
    AddEntries(20);
    feedbacks.append(DragOver(ScrollBarCentre(), urlList, Qt::DropActions(possible),
                              Qt::KeyboardModifiers(modifiers)));

    const QStringList places = {QStringLiteral("on a row"), QStringLiteral("below the rows"),
                                QStringLiteral("on the scroll bar")};
    for (int i = 0; i < feedbacks.size(); ++i) {
        const Feedback& feedback = feedbacks.at(i);
        const bool asCopy = feedback.enterAccepted && feedback.enterAction == Qt::CopyAction &&
                            feedback.moveAccepted && feedback.moveAction == Qt::CopyAction;
        const bool nothing = !feedback.enterAccepted && !feedback.moveAccepted;
        QVERIFY2(copies ? asCopy : nothing,
                 qPrintable(QStringLiteral("%1: %2").arg(places.at(i), feedback.describe())));
    }
}

// What the scroll bar shows is what it does: the files become entries.
void DragFeedbackTest::dropOnTheScrollBarAddsTheFiles() {
    AddEntries(20);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(folder->filePath(QStringLiteral("late.iso")))});
    const QPoint at = ScrollBarCentre();
    QWindow* target = window->windowHandle();
    const Qt::DropActions possible = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, possible, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, possible, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), possible, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);

    QVERIFY2(drop.isAccepted() && drop.dropAction() == Qt::CopyAction,
             "the drop on the scroll bar was not taken as a copy");
    QTRY_COMPARE(window->table().count(), 21);
    QCOMPARE(window->table().At(20).title, QStringLiteral("late"));
}

void DragFeedbackTest::nowhereElse_data() {
    QTest::addColumn<QString>("control");
    // Not the editor fields: they take dragged text, as text fields do.
    for (const char* name :
         {"edtGrldrPath", "btnHelp1", "cboTimeOut", "btnUp", "btnMake", "Panel1", "btnAffect"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

// Files are taken on the list only: elsewhere a local file shows that nothing will happen.
void DragFeedbackTest::nowhereElse() {
    QFETCH(QString, control);
    const auto* widget = window->findChild<QWidget*>(control);
    QVERIFY2(widget, "no control of that name");
    const QPoint at = widget->mapTo(window.get(), QPoint(2, 2));

    const Feedback feedback = DragOver(at, {QUrl(kStick + QStringLiteral("boot/x.iso"))},
                                       Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);

    QVERIFY2(!feedback.enterAccepted && !feedback.moveAccepted, qPrintable(feedback.describe()));
}

QTEST_MAIN(DragFeedbackTest)
#include "drag_feedback_test.moc"
