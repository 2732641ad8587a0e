#include "document/code_page.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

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

} // namespace tarnwick
