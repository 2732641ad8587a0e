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

struct DecodedText {
    QString text;
    bool ok = false;        // every byte was part of a character of the code page
    qsizetype badByte = -1; // where the first byte that was not is, otherwise
};

// Bytes in the menu file's code page back to text, the other way of the same table: a
// file this tool wrote comes back as the text it was written from.
DecodedText FromMenuCodePage(const QByteArray& bytes);

} // namespace tarnwick
