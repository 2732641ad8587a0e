#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tarnwick::testing_support {

// The bytes of a file; none when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tarnwick::testing_support
