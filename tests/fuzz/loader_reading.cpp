/*
 * Turns the bytes of one command line into words in two passes over the whole line.
 * ExpandReferences copies it without its references, then SplitWords cuts that copy at unescaped
 * spaces. No state outlives a call.
 */
#include "tests/fuzz/loader_reading.h"

namespace tarnwick {

namespace {

constexpr int kMaxNameLength = 9;

bool StartsName(char c) {
    // The unsigned cast makes bytes from 0x80 up count as name characters even where char is
    // signed.
    return static_cast<unsigned char>(c) >= '?';
}

bool ContinuesName(char c) {
    return static_cast<unsigned char>(c) >= '.' && c != '^';
}

bool ClosesReference(char c) {
    return c == '%' || c == '^';
}

// A "%" followed by a name and "%" or "^" is a reference; "^" right before that closing
// character keeps the sequence as it is, without the "^". Anything else is plain text.
QByteArray ExpandReferences(const QByteArray& line) {
    QByteArray expanded;
    const int size = line.size();
    int i = 0;
    while (i < size) {
        if (line[i] == '%' && i + 1 < size && StartsName(line[i + 1])) {
            const int nameStart = i + 1;
            int end = nameStart;
            // At most nine bytes are taken, so in "%abcdefghij%" the scan stops at "j", which
            // closes nothing, and the text stays.
            while (end < size && end - nameStart < kMaxNameLength && ContinuesName(line[end])) {
                ++end;
            }
            // Tested first because "^" also closes a reference: "%a^%" must give "%a%", not "%".
            if (end + 1 < size && line[end] == '^' && ClosesReference(line[end + 1])) {
                expanded += line.mid(i, end - i);
                expanded += line[end + 1];
                i = end + 2;
                continue;
            }
            if (end < size && ClosesReference(line[end])) {
                i = end + 1;
                continue;
            }
        }
        expanded += line[i++];
    }
    return expanded;
}

QList<QByteArray> SplitWords(const QByteArray& line) {
    QList<QByteArray> words;
    QByteArray word;
    bool inWord = false;
    for (int i = 0; i < line.size(); ++i) {
        // A backslash before anything but a space is an ordinary byte.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == ' ') {
            word += ' ';
            inWord = true;
            ++i;
        } else if (line[i] == ' ') {
            if (inWord) {
                words.append(word);
                word.clear();
                inWord = false;
            }
        } else {
            word += line[i];
            inWord = true;
        }
    }
    if (inWord) {
        words.append(word);
    }
    return words;
}

} // namespace

QList<QByteArray> ReadCommandLineAsLoader(const QByteArray& line) {
    return SplitWords(ExpandReferences(line));
}

} // namespace tarnwick
