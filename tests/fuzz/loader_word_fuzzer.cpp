// Any menu path, written as a loader word into a command line, must come back from the
// loader as that same path and as one word.
#include "document/code_page.h"
#include "document/loader_words.h"
#include "tests/fuzz/loader_reading.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

namespace tarnwick {
namespace {

// Weighted towards what the loader reads specially: reference marks, the edges of the
// name ranges ("?" starts a name, "." continues one), spaces, and characters that take
// two bytes in the file or none at all.
const char16_t kAlphabet[] = u"%%%^^  .?>-/aZ1가우\xD55C\xD83D\xDE00\xD800\u00E9\u20AC";

// Menu paths hold neither backslashes (they become "/") nor control characters (the drop
// refuses those), so neither is written here.
QString MenuPath(FuzzedDataProvider& input) {
    QString path;
    const int length = input.ConsumeIntegralInRange(0, 40);
    for (int i = 0; i < length && input.remaining_bytes() > 0; ++i) {
        if (input.ConsumeBool()) {
            const char16_t unit = input.ConsumeIntegral<char16_t>();
            path += unit < 0x20 || unit == u'\\' ? QChar(u'x') : QChar(unit);
        } else {
            constexpr int kLast = sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 2;
            path += QChar(kAlphabet[input.ConsumeIntegralInRange(0, kLast)]);
        }
    }
    return path;
}

// The line is shown byte for byte, each byte as one Latin-1 character.
void Fail(const QString& menuPath, const QByteArray& line) {
    std::fprintf(stderr,
                 "menu path \"%s\" is written as \"%s\", which the loader reads otherwise\n",
                 menuPath.toUtf8().constData(), QString::fromLatin1(line).toUtf8().constData());
    std::abort();
}

} // namespace
} // namespace tarnwick

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarnwick;
    FuzzedDataProvider input(data, size);
    const QString menuPath = MenuPath(input);
    const QByteArray line =
        ToMenuCodePage(QStringLiteral("chainloader /") + LoaderWord(menuPath) + u' ').bytes;
    const QList<QByteArray> expected{"chainloader",
                                     ToMenuCodePage(QStringLiteral("/") + menuPath).bytes};
    if (ReadCommandLineAsLoader(line) != expected) {
        Fail(menuPath, line);
    }
    return 0;
}
