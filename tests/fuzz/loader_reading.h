#pragma once

#include <QByteArray>
#include <QList>

namespace tarnwick {

// One command line of menu.lst as Grub4Dos reads it, written again from the loader's own
// rules rather than from the tool's, so that the two can be checked against each other.
// First the loader expands variable references; none is set while it reads the menu, so
// each one expands to nothing. Then it splits the line into words at spaces that no
// backslash escapes. The loader works on bytes, so a name's length is counted in bytes.
QList<QByteArray> ReadCommandLineAsLoader(const QByteArray& line);

} // namespace tarnwick
