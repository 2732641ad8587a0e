/*
 * Starts the program through RunTarnwick and checks that the texts Qt supplies for message box
 * buttons and the fields' context menus are Korean. The callback given to RunTarnwick queues the
 * test on the event loop, and the test then works on that window. Closing the window afterwards
 * lets RunTarnwick return, and the failure count becomes the exit code.
 */
#include "tests/ui/controls.h"
#include "ui/Main.h"
#include "ui/command_edit.h"
#include "ui/message_boxes.h"
#include "ui/run_tarnwick.h"
#include "ui/title_line_edit.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

using tarnwick::BoxKind;
using tarnwick::testing_support::FindControl;

// Makes BoxKind known to Qt's meta-type system, which test data columns go through. The macro has
// to stand outside every namespace.
Q_DECLARE_METATYPE(tarnwick::BoxKind)

namespace {

// A button's text as the user reads it: without the mnemonic, "예(&Y)" read as "예".
QString Read(QString text) {
    // The first branch takes out a whole "(&Y)", the second a lone "&", so "&OK" reads "OK".
    static const QRegularExpression kMnemonic(QStringLiteral("\\(&.\\)|&"));
    return text.remove(kMnemonic).trimmed();
}

// Returns null until a box is visible; the caller keeps asking.
QMessageBox* ShownBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// Shows a real box of that kind, reads its buttons and clicks the first one.
QStringList ButtonsOfBox(BoxKind kind) {
    QStringList texts;
    QTimer reader;
    // Set up before ShowMessageBox, which returns only once the box is answered. The timer fires
    // in the box's event loop, again and again until the box is visible, and stops before the
    // click so that the box is read once.
    QObject::connect(&reader, &QTimer::timeout, [&reader, &texts] {
        QMessageBox* box = ShownBox();
        if (box == nullptr) {
            return;
        }
        reader.stop();
        for (const QAbstractButton* button : box->buttons()) {
            texts.append(Read(button->text()));
        }
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    reader.start(0);
    tarnwick::ShowMessageBox(kind, QStringLiteral("Tarnwick"));
    return texts;
}

bool HasHangul(const QString& text) {
    for (const QChar c : text) {
        // The range U+AC00 to U+D7A3 holds the complete syllables, 가 to 힣. A single letter such as
        // ㅇ (U+3147) does not count.
        if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3) {
            return true;
        }
    }
    return false;
}

} // namespace

// Runs inside the tool's own start-up, once the main window is up.
class KoreanQtTextsTest : public QObject {
    Q_OBJECT

public:
    explicit KoreanQtTextsTest(tarnwick::TfrmMain& window)
        : window_(window) {}

private slots:
    void boxButtons_data();
    void boxButtons();
    void fieldsContextMenus();

private:
    tarnwick::TfrmMain& window_;
};

void KoreanQtTextsTest::boxButtons_data() {
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("information") << BoxKind::Information << QStringList{"확인"};
    QTest::newRow("warning") << BoxKind::Warning << QStringList{"확인"};
    QTest::newRow("error") << BoxKind::Error << QStringList{"확인"};
    QTest::newRow("question") << BoxKind::Question << QStringList{"예", "아니요"};
}

void KoreanQtTextsTest::boxButtons() {
    QFETCH(BoxKind, kind);
    QFETCH(QStringList, buttons);
    QCOMPARE(ButtonsOfBox(kind), buttons);
}

// Undo, Cut, Copy, Paste, Delete and Select All of both fields.
void KoreanQtTextsTest::fieldsContextMenus() {
    auto* title = FindControl<tarnwick::TitleLineEdit>(&window_, "edtTitle");
    auto* command = FindControl<tarnwick::CommandEdit>(&window_, "mmoCommand");
    // Each call creates a new menu that the caller owns.
    const std::unique_ptr<QMenu> menus[] = {
        std::unique_ptr<QMenu>(title->createStandardContextMenu()),
        std::unique_ptr<QMenu>(command->createStandardContextMenu())};
    for (const std::unique_ptr<QMenu>& menu : menus) {
        int read = 0;
        for (const QAction* action : menu->actions()) {
            // Separators carry no text and would fail the check for Hangul.
            if (action->isSeparator()) {
                continue;
            }
            ++read;
            QVERIFY2(HasHangul(action->text()),
                     qPrintable(QStringLiteral("not Korean: %1").arg(action->text())));
        }
        // Without a minimum, an empty menu would pass the loop unnoticed.
        QVERIFY2(read >= 6, "the context menu lacks its standard actions");
    }
}

int main(int argc, char* argv[]) {
    // Stays 1 if the test never runs, so a start-up that ends early counts as a failure.
    int failures = 1;
    tarnwick::RunTarnwick(argc, argv, [&](tarnwick::TfrmMain& window) {
        QTimer::singleShot(0, &window, [&] {
            KoreanQtTextsTest test(window);
            failures = QTest::qExec(&test, argc, argv);
            window.close();
        });
    });
    return failures;
}

#include "korean_qt_texts_test.moc"
