/*
 * Holds the ready-made boot entries as constant data: the list texts are mostly Korean, while
 * titles and commands stay plain ASCII, which the menu's code page writes unchanged, one byte a
 * character.
 */
#include "document/command_presets.h"

namespace tarnwick {

// The size is written here and in the header: an eighth row fails to compile, but removing one
// without lowering both leaves a blank last entry.
const std::array<CommandPreset, 7> CommandPresets = {{
    {QStringLiteral("직접 입력"), QString(), QString()},
    {QStringLiteral("1번 하드디스크 부팅"), QStringLiteral("Boot from 1st HDD"),
     QStringLiteral("chainloader (hd0)+1\r\nrootnoverify (hd0)\r\nboot")},
    {QStringLiteral("Windows 98 부팅"), QStringLiteral("Windows 98"),
     QStringLiteral("find --set-root /io.sys\r\nchainloader /io.sys")},
    {QStringLiteral("Windows XP 부팅"), QStringLiteral("Windows XP"),
     QStringLiteral("find --set-root /ntldr\r\nchainloader /ntldr")},
    {QStringLiteral("Windows XP 복구콘솔 부팅"), QStringLiteral("Windows XP Recovery Console"),
     QStringLiteral("find --set-root /cmldr\r\nchainloader /cmldr\r\n"
                    "write 0x7C03 0x63646D63\r\nwrite 0x7C07 0x00736E6F")},
    {QStringLiteral("Windows Vista 부팅"), QStringLiteral("Windows Vista"),
     QStringLiteral("find --set-root /bootmgr\r\nchainloader /bootmgr")},
    {QStringLiteral("재부팅"), QStringLiteral("Reboot"), QStringLiteral("reboot")},
}};

} // namespace tarnwick
