#pragma once

// The fixed lines of the menu.lst this tool writes, for the writer that writes them and the
// reader that recognises them.

namespace tarnwick {

inline constexpr char kBanner[] =
    "#########################################################################\r\n"
    "#\r\n"
    "#     Grub4Dos menu.lst\r\n"
    "#\r\n"
    "#########################################################################\r\n"
    "\r\n"
    "\r\n"
    "\r\n";

// The rule that opens every entry block: "#" and 100 hyphens.
inline constexpr char kSeparatorRule[] = "#-------------------------------------------------------"
                                         "---------------------------------------------";

// Two empty lines end the previous block (or the space after the timeout line and the kept
// lines), then the separator rule and one empty line open the next.
inline constexpr char kEntryOpening[] = "\r\n"
                                        "\r\n"
                                        "#-------------------------------------------------------"
                                        "---------------------------------------------\r\n"
                                        "\r\n";

inline constexpr char kLineEnd[] = "\r\n";

} // namespace tarnwick
