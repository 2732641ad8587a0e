#include "document/code_page.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace tarnwick {

namespace {

struct Cp949Pair {
    char16_t unicode;
    std::uint16_t code;
};

constexpr Cp949Pair kCp949[] = {
#include "document/cp949_table.inc"
};

// The two-byte code of a non-ASCII BMP character, or 0 when CP949 lacks it.
std::uint16_t Cp949Code(char16_t unit) {
    const auto* end = std::end(kCp949);
    const auto* found =
        std::lower_bound(std::begin(kCp949), end, unit, [](const Cp949Pair& pair, char16_t wanted) {
            return pair.unicode < wanted;
        });
    return found != end && found->unicode == unit ? found->code : 0;
}

// The same pairs sorted by their code, made once on the first read.
const std::vector<Cp949Pair>& PairsByCode() {
    static const std::vector<Cp949Pair> byCode = [] {
        std::vector<Cp949Pair> pairs(std::begin(kCp949), std::end(kCp949));
        std::sort(pairs.begin(), pairs.end(),
                  [](const Cp949Pair& a, const Cp949Pair& b) { return a.code < b.code; });
        return pairs;
    }();
    return byCode;
}

// The character of a two-byte code, or 0 when CP949 has none there.
char16_t Cp949Character(std::uint16_t code) {
    const std::vector<Cp949Pair>& pairs = PairsByCode();
    const auto found = std::lower_bound(
        pairs.begin(), pairs.end(), code,
        [](const Cp949Pair& pair, std::uint16_t wanted) { return pair.code < wanted; });
    return found != pairs.end() && found->code == code ? found->unicode : 0;
}

} // namespace

bool AppendInMenuCodePage(const QString& text, QByteArray& bytes) {
    // At most two bytes a code unit, written in place: appending byte by byte made
    // composing a full menu of long commands take most of a millisecond.
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size() * 2);
    char* out = bytes.data() + start;
    bool replaced = false;
    const auto* unit = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = unit + text.size();
    while (unit != end) {
        const char16_t c = *unit++;
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
            continue;
        }
        const std::uint16_t code = QChar::isSurrogate(c) ? 0 : Cp949Code(c);
        if (code == 0) {
            // A character outside the BMP is one character to the user: one "?".
            if (QChar::isHighSurrogate(c) && unit != end && QChar::isLowSurrogate(*unit)) {
                ++unit;
            }
            *out++ = '?';
            replaced = true;
            continue;
        }
        *out++ = static_cast<char>(code >> 8);
        *out++ = static_cast<char>(code & 0xFF);
    }
    bytes.truncate(out - bytes.constData());
    return replaced;
}

EncodedText ToMenuCodePage(const QString& text) {
    EncodedText result;
    result.replaced = AppendInMenuCodePage(text, result.bytes);
    return result;
}

DecodedText FromMenuCodePage(const QByteArray& bytes) {
    DecodedText result;
    result.text.resize(bytes.size());
    QChar* out = result.text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (in[i] < 0x80) {
            *out++ = QChar(in[i]);
            continue;
        }
        const char16_t c = i + 1 < size ? Cp949Character(in[i] << 8 | in[i + 1]) : 0;
        if (c == 0) {
            result.badByte = i;
            result.text.clear();
            return result;
        }
        *out++ = QChar(c);
        ++i;
    }
    result.text.truncate(out - result.text.constData());
    result.ok = true;
    return result;
}

} // namespace tarnwick
