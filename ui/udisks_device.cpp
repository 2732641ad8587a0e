/*
 * Gets a read-only descriptor for a disk from udisks2 over the system bus in two calls: the
 * manager resolves the device path to block objects, then the first of these opens the device.
 */
#include "ui/udisks_device.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

namespace tarnwick {

namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");

// A polkit question may wait for the user's password.
constexpr int kAnswerWithinMs = 120000;

} // namespace

int OpenThroughUdisks(const QString& device, QString* reason) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        *reason = bus.lastError().message();
        return -1;
    }
    QDBusInterface manager(kService, QStringLiteral("/org/freedesktop/UDisks2/Manager"),
                           QStringLiteral("org.freedesktop.UDisks2.Manager"), bus);
    const QDBusReply<QList<QDBusObjectPath>> blocks =
        manager.call(QStringLiteral("ResolveDevice"), QVariantMap{{QStringLiteral("path"), device}},
                     QVariantMap());
    // A reply can be valid and still hold an empty list, on which first() below must not be
    // called.
    if (!blocks.isValid() || blocks.value().isEmpty()) {
        *reason = blocks.error().message();
        return -1;
    }
    QDBusInterface block(kService, blocks.value().first().path(),
                         QStringLiteral("org.freedesktop.UDisks2.Block"), bus);
    // Set on this proxy alone, as OpenDevice is the call that may wait for a password; the lookup
    // above keeps the default timeout.
    block.setTimeout(kAnswerWithinMs);
    // The option is a negative: false lets polkit ask the user, while true would refuse wherever a
    // password is needed.
    const QDBusReply<QDBusUnixFileDescriptor> opened =
        block.call(QStringLiteral("OpenDevice"), QStringLiteral("r"),
                   QVariantMap{{QStringLiteral("auth.no_user_interaction"), false}});
    if (!opened.isValid() || !opened.value().isValid()) {
        *reason = opened.error().message();
        return -1;
    }
    // The reply's descriptor closes with it; the caller gets its own.
    return fcntl(opened.value().fileDescriptor(), F_DUPFD_CLOEXEC, 0);
}

} // namespace tarnwick
