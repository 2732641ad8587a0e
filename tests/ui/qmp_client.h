#pragma once

// The test's side of QEMU's machine protocol (QMP) on a local socket: commands one at a
// time, each answered before the next; what the guest shows on its VGA text screen.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QString>
#include <QTest>

namespace tarnwick::testing_support {

class QmpClient {
public:
    // Connects, reads QEMU's greeting and enters command mode; false if QEMU did not answer
    // within the time.
    bool Connect(const QString& socketPath, int milliseconds = 10000) {
        QElapsedTimer waited;
        waited.start();
        while (socket_.state() != QLocalSocket::ConnectedState) {
            socket_.connectToServer(socketPath);
            if (socket_.waitForConnected(200)) {
                break;
            }
            if (waited.elapsed() > milliseconds) {
                return false;
            }
            QTest::qWait(50); // QEMU makes the socket shortly after it starts
        }
        return !NextMessage().isEmpty() &&
               !Execute(QStringLiteral("qmp_capabilities")).contains(QStringLiteral("error"));
    }

    QJsonObject Execute(const QString& command, const QJsonObject& arguments = {}) {
        QJsonObject request{{QStringLiteral("execute"), command}};
        if (!arguments.isEmpty()) {
            request.insert(QStringLiteral("arguments"), arguments);
        }
        socket_.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
        socket_.flush();
        for (;;) {
            const QJsonObject reply = NextMessage();
            if (reply.isEmpty() || reply.contains(QStringLiteral("return")) ||
                reply.contains(QStringLiteral("error"))) {
                return reply;
            }
        }
    }

    // The 80 x 25 text screen, every second byte of the VGA text buffer a character in code
    // page 437 (the loader's menu and a boot program's messages are ASCII), one line each
    // 80 characters.
    QString ScreenText(const QString& dumpPath) {
        Execute(QStringLiteral("pmemsave"), {{QStringLiteral("val"), 0xB8000},
                                             {QStringLiteral("size"), 4000},
                                             {QStringLiteral("filename"), dumpPath}});
        QFile dump(dumpPath);
        if (!dump.open(QIODevice::ReadOnly)) {
            return QString();
        }
        const QByteArray cells = dump.readAll();
        QString text;
        for (qsizetype i = 0; i < cells.size(); i += 2) {
            const char c = cells.at(i);
            text.append(c >= 0x20 && c < 0x7F ? QChar::fromLatin1(c) : QChar(u' '));
            if ((i / 2) % 80 == 79) {
                text.append(u'\n');
            }
        }
        return text;
    }

    void PressKey(const QString& qcode) {
        Execute(QStringLiteral("send-key"),
                {{QStringLiteral("keys"),
                  QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("qcode")},
                                         {QStringLiteral("data"), qcode}}}}});
    }

private:
    QJsonObject NextMessage() {
        while (!socket_.canReadLine()) {
            if (!socket_.waitForReadyRead(10000)) {
                return QJsonObject();
            }
        }
        return QJsonDocument::fromJson(socket_.readLine()).object();
    }

    QLocalSocket socket_;
};

} // namespace tarnwick::testing_support
