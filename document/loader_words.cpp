#include "document/loader_words.h"

#include "document/code_page.h"

namespace tarnwick {

namespace {

// Grub4Dos expands variables in every command line before running it: a "%" followed by
// a character from "?" up starts a name of at most 9 characters from "." up (but not
// "^"), and a "%" or "^" right after the name makes the whole sequence a reference. An
// unknown name expands to nothing, so a file called x%y%z.iso would be looked for as
// xz.iso. A "^" put before the closing character makes the loader keep the rest as it is.
constexpr int kMaxNameLength = 9;

bool StartsName(QChar c) {
    return c.unicode() >= u'?';
}

bool ContinuesName(QChar c) {
    return c.unicode() >= u'.' && c != u'^';
}

bool ClosesReference(QChar c) {
    return c == u'%' || c == u'^';
}

QString KeepReferencesLiteral(const QString& text) {
    // Only a "%" can start a reference; most paths have none and are taken as they are.
    if (!text.contains(u'%')) {
        return text;
    }
    QString word;
    word.reserve(text.size() + 4);
    const int size = text.size();
    int i = 0;
    while (i < size) {
        const QChar c = text[i++];
        word += c;
        if (c != u'%' || i == size || !StartsName(text[i])) {
            continue;
        }
        int end = i;
        // The loader counts the name in the bytes of the file, where a Hangul syllable
        // takes two and a character the code page lacks one "?".
        int nameBytes = 0;
        while (end < size && ContinuesName(text[end])) {
            const bool pair =
                text[end].isHighSurrogate() && end + 1 < size && text[end + 1].isLowSurrogate();
            const int units = pair ? 2 : 1;
            nameBytes += static_cast<int>(ToMenuCodePage(text.mid(end, units)).bytes.size());
            if (nameBytes > kMaxNameLength) {
                break;
            }
            end += units;
        }
        if (end < size && ClosesReference(text[end])) {
            word += QStringView(text).mid(i, end - i);
            word += u'^';
            word += text[end];
            // The loader goes on after the closing character, and so must the scan.
            i = end + 1;
        }
    }
    return word;
}

} // namespace

QString LoaderWord(const QString& menuPath) {
    // The loader splits a command at spaces; a backslash keeps a space inside the word.
    // The space still follows the added backslash and ends any name there, so escaping it
    // cannot make or break a reference.
    QString word = KeepReferencesLiteral(menuPath);
    word.replace(u' ', QStringLiteral("\\ "));
    return word;
}

} // namespace tarnwick
