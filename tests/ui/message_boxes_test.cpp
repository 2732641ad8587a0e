#include "ui/message_boxes.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using tarnwick::Answer;
using tarnwick::BoxKind;
using tarnwick::MessageBoxOpen;
using tarnwick::ShowMessageBox;

namespace {

// The box of the tool on the screen now, if one is.
QMessageBox* OpenBox() {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

} // namespace

// The real boxes, answered with the keys a user presses; a box left open is closed after a
// while, so that a failure cannot hang the run.
class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void keysAnswerTheQuestion_data();
    void keysAnswerTheQuestion();
    void aBoxDuringAModalDialogBelongsToIt();

private:
    // Presses key in the box the next call shows; tells what it saw.
    void PressInNextBox(int key, QString* seen);
};

void MessageBoxesTest::PressInNextBox(int key, QString* seen) {
    QTimer::singleShot(0, this, [key, seen] {
        QTRY_VERIFY(OpenBox() != nullptr);
        QMessageBox* box = OpenBox();
        *seen = QStringLiteral("open %1, parent %2")
                    .arg(MessageBoxOpen())
                    .arg(box->parentWidget() ? box->parentWidget()->objectName()
                                             : QStringLiteral("none"));
        QTest::keyClick(box, Qt::Key(key));
    });
    QTimer::singleShot(10000, this, [] {
        if (QMessageBox* box = OpenBox()) {
            box->done(QMessageBox::No);
        }
    });
}

void MessageBoxesTest::keysAnswerTheQuestion_data() {
    QTest::addColumn<int>("enterAnswers");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Enter where No is the default")
        << int(Answer::No) << int(Qt::Key_Return) << false;
    QTest::newRow("Enter where Yes is the default")
        << int(Answer::Yes) << int(Qt::Key_Return) << true;
    QTest::newRow("Escape") << int(Answer::Yes) << int(Qt::Key_Escape) << false;
}

void MessageBoxesTest::keysAnswerTheQuestion() {
    QFETCH(int, enterAnswers);
    QFETCH(int, key);
    QFETCH(bool, yes);
    QString seen;
    PressInNextBox(key, &seen);
    const bool answer =
        ShowMessageBox(BoxKind::Question, QStringLiteral("?"), static_cast<Answer>(enterAnswers));
    QCOMPARE(answer, yes);
    QCOMPARE(seen, QStringLiteral("open 1, parent none"));
    QVERIFY2(!MessageBoxOpen(), "a box still counts as open");
}

// Every window but an open modal dialog is blocked, so a box that did not belong to the
// dialog could never be answered.
void MessageBoxesTest::aBoxDuringAModalDialogBelongsToIt() {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("modalDialog"));
    QString seen;
    QTimer::singleShot(0, &dialog, [this, &dialog, &seen] {
        PressInNextBox(Qt::Key_Return, &seen);
        ShowMessageBox(BoxKind::Warning, QStringLiteral("!"));
        dialog.reject();
    });
    QTimer::singleShot(10000, &dialog, &QDialog::reject);
    dialog.exec();
    QCOMPARE(seen, QStringLiteral("open 1, parent modalDialog"));
}

QTEST_MAIN(MessageBoxesTest)
#include "message_boxes_test.moc"
