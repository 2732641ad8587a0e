#pragma once

#include "document/menu_writer.h"
#include "tests/support/file_bytes.h"
#include "tests/support/system_reason.h"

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

    // A failed write names menu.lst and the system's reason for its error, and leaves the
    // earlier file as it was with nothing beside it.
    void ExpectFailedLeavingTheEarlierMenu(const WriteResult& result, int error) const {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.path, menuPath());
        EXPECT_EQ(result.reason, SystemReasonFor(error));
        EXPECT_EQ(ReadAll(menuPath()), kOldMenu);
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("menu.lst")});
    }

    QTemporaryDir folder_;
};

} // namespace tarnwick::testing_support
