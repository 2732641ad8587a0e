#pragma once

#include <QByteArray>
#include <QString>

namespace tarnwick {

struct EncodedText {
    QByteArray bytes;
    bool replaced = false; // some character had no form in the code page
};

// Text in the menu file's 8-bit code page, CP949 on every system: the loader reads the
// file's bytes without knowing any Windows code page, and an English Windows would lose the
// Korean words. A character CP949 lacks becomes one "?".
EncodedText ToMenuCodePage(const QString& text);

// The same conversion, appended to `bytes` in place: the writer composes a whole file this
// way without a buffer for every text. Returns whether some character was replaced.
bool AppendInMenuCodePage(const QString& text, QByteArray& bytes);

} // namespace tarnwick
