#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarnwick::testing_support {

// A loader folder holding an earlier menu.lst, for the tests of what a write leaves there:
// the earlier file byte for byte after a failure, and nothing else beside it.
class EarlierMenuFolder : public testing::Test {
protected:
    static inline const QByteArray kOldMenu = "an earlier menu.lst\r\n";

    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QFile old(menuPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(kOldMenu);
        old.close();
    }

    QString menuPath() const { return folder_.filePath(QStringLiteral("menu.lst")); }
    QStringList folderEntries() const {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder_;
};

} // namespace tarnwick::testing_support
