/*
 * Checks that an exception escaping an event handler ends up as an error box while the event loop
 * keeps running. The tests run under TarnwickApplication, which main builds before the test
 * object, and a MessageBoxRecorder collects the boxes so that their number, kind and text can be
 * compared. One test throws several kinds of exception from a posted event; the other throws from
 * a button click, which passes through Qt's widget code.
 */
#include "tests/ui/message_box_recorder.h"
#include "ui/application.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

using tarnwick::BoxKind;
using tarnwick::testing_support::MessageBoxRecorder;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeaksAreChecked = true;
#elif defined(__has_feature)
// Clang answers for AddressSanitizer through __has_feature, GCC through the macro tested above.
constexpr bool kLeaksAreChecked = __has_feature(address_sanitizer);
#else
constexpr bool kLeaksAreChecked = false;
#endif

// An object whose event handler throws whatever it was given.
class Thrower : public QObject {
public:
    explicit Thrower(std::function<void()> throwIt)
        : throwIt_(std::move(throwIt)) {}

    bool event(QEvent* event) override {
        // Other event types go straight to QObject, so the object throws only when a test posts a
        // User event to it.
        if (event->type() == QEvent::User) {
            throwIt_();
        }
        return QObject::event(event);
    }

private:
    std::function<void()> throwIt_;
};

} // namespace

// addColumn and QFETCH carry values by their metatype, which std::function lacks without this.
Q_DECLARE_METATYPE(std::function<void()>)

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void exceptionFromAHandlerIsShownAndTheLoopGoesOn_data();
    void exceptionFromAHandlerIsShownAndTheLoopGoesOn();
    void buttonWhoseHandlerThrowsStaysUsable();
};

void ApplicationTest::exceptionFromAHandlerIsShownAndTheLoopGoesOn_data() {
    QTest::addColumn<std::function<void()>>("throwIt");
    QTest::addColumn<QString>("text");
    QTest::newRow("a standard exception") << std::function<void()>([] {
        throw std::runtime_error("menu.lst: 디스크가 가득 찼습니다");
    }) << QStringLiteral("menu.lst: 디스크가 가득 찼습니다");
    QTest::newRow("a derived standard exception")
        << std::function<void()>([] { throw std::out_of_range("index 99"); })
        << QStringLiteral("index 99");
    // An int is no std::exception and has no what() to show, yet a box must still appear.
    QTest::newRow("anything else: an empty box")
        << std::function<void()>([] { throw 42; }) << QString();
}

void ApplicationTest::exceptionFromAHandlerIsShownAndTheLoopGoesOn() {
    QFETCH(std::function<void()>, throwIt);
    QFETCH(QString, text);
    const MessageBoxRecorder boxes;
    Thrower thrower(throwIt);
    bool later = false;

    // Both events come from the event loop, as a user's would.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // Queued after the throwing event, so `later` turns true only if the loop outlives the
    // exception.
    QTimer::singleShot(0, &thrower, [&later] { later = true; });
    QTRY_VERIFY2(later, "the event loop stopped after the exception");

    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().kind, BoxKind::Error);
    QCOMPARE(boxes.boxes().first().text, text);
}

// The way a handler of the window fails: a click, through Qt's widget code.
void ApplicationTest::buttonWhoseHandlerThrowsStaysUsable() {
    if (kLeaksAreChecked) {
        QSKIP("Qt's widget code is built without exception support: an exception unwinding "
              "through it leaves the event's copy behind, which LeakSanitizer reports");
    }
    const MessageBoxRecorder boxes;
    QPushButton button(QStringLiteral("⒪"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] {
        ++clicks;
        throw std::runtime_error("write failed");
    });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    QTest::mouseClick(&button, Qt::LeftButton);
    // The second click must run the handler again: two clicks, two boxes.
    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(clicks, 2);
    QCOMPARE(boxes.boxes().size(), 2);
    QCOMPARE(boxes.boxes().last().text, QStringLiteral("write failed"));
    QVERIFY2(!button.isDown(), "the button stayed pressed");
}

int main(int argc, char* argv[]) {
    // QTEST_MAIN would create a plain QApplication, so main is written out to use this class
    // instead.
    tarnwick::TarnwickApplication application(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
