#include "tests/ui/main_window_fixture.h"
#include "ui/fonts.h"

#include <QInputMethodEvent>
#include <QTest>

#include <vector>

using tarnwick::testing_support::MainWindowFixture;

namespace {

// One event of an input method: the text still being composed, and what it commits.
struct Composition {
    QString preedit;
    QString commit;
};

// What a Korean input method sends while 우분투 is typed (ㅇㅜㅂㅜㄴㅌㅜ): each syllable
// is composed in the pre-edit and committed once the next key cannot join it.
const std::vector<Composition> kTypingUbuntu = {
    {QStringLiteral("ㅇ"), {}}, {QStringLiteral("우"), {}},
    {QStringLiteral("웁"), {}}, {QStringLiteral("부"), QStringLiteral("우")},
    {QStringLiteral("분"), {}}, {QStringLiteral("ㅌ"), QStringLiteral("분")},
    {QStringLiteral("투"), {}}, {{}, QStringLiteral("투")},
};

void Send(QWidget* field, const Composition& composition) {
    QInputMethodEvent event(composition.preedit, {});
    event.setCommitString(composition.commit);
    QApplication::sendEvent(field, &event);
}

} // namespace

class InputMethodTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { tarnwick::SetUpFonts(); }
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void committedTextEnablesApply_data();
    void committedTextEnablesApply();
    void hangulTypedIntoTheTitleIsApplied();
};

void InputMethodTest::committedTextEnablesApply_data() {
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replacedBefore");
    QTest::addColumn<bool>("enables");
    for (const QByteArray field : {QByteArray("edtTitle"), QByteArray("mmoCommand")}) {
        QTest::addRow("%s: a commit", field.constData())
            << field << QString() << QStringLiteral("한") << 0 << true;
        QTest::addRow("%s: a commit with the next pre-edit", field.constData())
            << field << QStringLiteral("ㄱ") << QStringLiteral("한") << 0 << true;
        QTest::addRow("%s: the input method replaces a typed letter", field.constData())
            << field << QString() << QString() << 1 << true;
        QTest::addRow("%s: a pre-edit alone", field.constData())
            << field << QStringLiteral("하") << QString() << 0 << false;
    }
}

void InputMethodTest::committedTextEnablesApply() {
    QFETCH(QByteArray, field);
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(int, replacedBefore);
    QFETCH(bool, enables);
    DropLoader();
    DropEntries({QStringLiteral("A"), QStringLiteral("B")});
    ClickRow(0);
    QWidget* edit = Control<QWidget>(field.constData());
    edit->setFocus();
    // After the field's text, so that there is a letter before the cursor to replace.
    Command()->moveCursor(QTextCursor::End);

    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit, -replacedBefore, replacedBefore);
    QApplication::sendEvent(edit, &event);

    QVERIFY2(Button("btnAffect")->isEnabled() == enables,
             enables ? "text from the input method did not enable apply"
                     : "a pre-edit that changed nothing enabled apply");
}

// The whole way a Korean user goes: pick an entry, type its new title through the input
// method, apply.
void InputMethodTest::hangulTypedIntoTheTitleIsApplied() {
    DropLoader();
    DropEntries({QStringLiteral("A"), QStringLiteral("boot/ubuntu.iso")});
    ClickRow(1);
    Title()->setFocus();
    Title()->selectAll();

    for (const Composition& composition : kTypingUbuntu) {
        Send(Title(), composition);
    }
    QCOMPARE(Title()->text(), QStringLiteral("우분투"));
    QVERIFY2(Button("btnAffect")->isEnabled(), "typing Hangul did not enable apply");
    Click("btnAffect");

    QCOMPARE(TableTitles(), (QStringList{"A", "우분투"}));
    VerifySelectedAndShown(1);
    VerifyButtons(true, false, true, false);
}

QTEST_MAIN(InputMethodTest)
#include "input_method_test.moc"
