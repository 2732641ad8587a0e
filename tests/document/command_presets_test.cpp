/*
 * Compares the table of ready-made commands with a second copy, in order and field by field, and
 * checks that its commands leave off a closing line break.
 */
#include "document/command_presets.h"

#include "tests/document/qt_printers.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Written out again here, byte for byte, so that a slip in the table shows as a difference.
TEST(CommandPresets, HoldTheSevenPresetsExactly) {
    // Lines inside a command are joined with CRLF. The first row has neither title nor command, so
    // it is compared with two empty strings.
    const std::array<CommandPreset, 7> expected = {{
        {QStringLiteral("직접 입력"), QString(), QString()},
        {QStringLiteral("1번 하드디스크 부팅"), QStringLiteral("Boot from 1st HDD"),
         QStringLiteral("chainloader (hd0)+1\r\nrootnoverify (hd0)\r\nboot")},
        {QStringLiteral("Windows 98 부팅"), QStringLiteral("Windows 98"),
         QStringLiteral("find --set-root /io.sys\r\nchainloader /io.sys")},
        {QStringLiteral("Windows XP 부팅"), QStringLiteral("Windows XP"),
         QStringLiteral("find --set-root /ntldr\r\nchainloader /ntldr")},
        {QStringLiteral("Windows XP 복구콘솔 부팅"), QStringLiteral("Windows XP Recovery Console"),
         QStringLiteral("find --set-root /cmldr\r\nchainloader /cmldr\r\nwrite 0x7C03 "
                        "0x63646D63\r\nwrite 0x7C07 0x00736E6F")},
        {QStringLiteral("Windows Vista 부팅"), QStringLiteral("Windows Vista"),
         QStringLiteral("find --set-root /bootmgr\r\nchainloader /bootmgr")},
        {QStringLiteral("재부팅"), QStringLiteral("Reboot"), QStringLiteral("reboot")},
    }};
    // Row order is part of the check. The index counts from 0, so a failure at "preset 4" means
    // the recovery console with its two write lines.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(CommandPresets[i].listText, expected[i].listText) << "preset " << i;
        EXPECT_EQ(CommandPresets[i].title, expected[i].title) << "preset " << i;
        EXPECT_EQ(CommandPresets[i].command, expected[i].command) << "preset " << i;
    }
}

// Looking for LF also catches a closing CRLF, and the empty command passes because it ends with
// nothing.
TEST(CommandPresets, CommandsHaveNoFinalLineBreak) {
    for (const CommandPreset& preset : CommandPresets) {
        EXPECT_FALSE(preset.command.endsWith(QLatin1Char('\n'))) << preset.title.toStdString();
    }
}

} // namespace
} // namespace tarnwick
