#pragma once

// The fixed bytes of every menu.lst, written out here once for the tests that compare whole
// files, apart from the code that writes them.

#include <QByteArray>

namespace tarnwick::testing_support {

// The file opens with the banner between two rules of 73 "#", then three empty lines.
inline const QByteArray kBanner = QByteArray(73, '#') +
                                  "\r\n#\r\n#     Grub4Dos menu.lst\r\n#\r\n" +
                                  QByteArray(73, '#') + "\r\n\r\n\r\n\r\n";

// "#" and 100 hyphens open every entry block.
inline const QByteArray kSeparator = "#" + QByteArray(100, '-') + "\r\n";

} // namespace tarnwick::testing_support
