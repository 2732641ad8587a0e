#pragma once

// The fixed bytes of every menu.lst, written out here once for the tests that compare whole
// files, apart from the code that writes them.

#include <QByteArray>

namespace tarnwick::testing_support {

// The file opens with the banner between two rules of 73 "#", then three empty lines.
inline const QByteArray kBanner = QByteArray(73, '#') +
                                  "\r\n#\r\n#     Grub4Dos menu.lst\r\n#\r\n" +
                                  QByteArray(73, '#') + "\r\n\r\n\r\n\r\n";

// The timeout line when none is set: "# timeout 설정안함" in CP949, the 18 bytes the loader's
// users have always had.
inline const QByteArray kNoTimeoutLine("# timeout \xBC\xB3\xC1\xA4\xBE\xC8\xC7\xD4", 18);

// "#" and 100 hyphens open every entry block.
inline const QByteArray kSeparator = "#" + QByteArray(100, '-') + "\r\n";

} // namespace tarnwick::testing_support
