#include "document/code_page.h"

#include "tests/document/qt_printers.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <iconv.h>
#endif

using tarnwick::AppendInMenuCodePage;
using tarnwick::EncodedText;
using tarnwick::ToMenuCodePage;

namespace {

// The system's own CP949, standing apart from the tool's table: Windows code page 949 on
// Windows, glibc's iconv elsewhere. Nothing for a character it has no bytes for.
class SystemCp949 {
public:
#ifdef Q_OS_WIN
    bool available() const {
        return IsValidCodePage(949);
    }

    // Windows' own table (Microsoft's best-fit table for 949) maps more than the published
    // CP949 that glibc, Python and this tool follow: the user-defined rows C9 and FE to the
    // private use characters U+E000 to U+E0BB, and the single bytes 80 and FF to U+0080 and
    // U+F8F7. None has an agreed glyph and the loader could show none, so the tool writes "?"
    // for them and says so.
    static bool OnlyInWindowsOwnTable(char16_t unit) {
        return unit == 0x0080 || unit == 0xF8F7 || (unit >= 0xE000 && unit <= 0xE0BB);
    }

    std::optional<QByteArray> Encode(char16_t unit) const {
        const auto* wide = reinterpret_cast<const wchar_t*>(&unit);
        char bytes[4];
        BOOL usedDefault = FALSE;
        const int size = WideCharToMultiByte(949, WC_NO_BEST_FIT_CHARS, wide, 1, bytes,
                                             sizeof bytes, nullptr, &usedDefault);
        if (size <= 0 || usedDefault) {
            return std::nullopt;
        }
        return QByteArray(bytes, size);
    }
#else
    SystemCp949()
        : converter_(iconv_open("CP949", "UTF-16LE")) {}
    ~SystemCp949() {
        if (available()) {
            iconv_close(converter_);
        }
    }
    SystemCp949(const SystemCp949&) = delete;
    SystemCp949& operator=(const SystemCp949&) = delete;

    bool available() const {
        return converter_ != reinterpret_cast<iconv_t>(-1);
    }

    std::optional<QByteArray> Encode(char16_t unit) const {
        char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        char out[8];
        char* inPointer = in;
        char* outPointer = out;
        size_t inLeft = sizeof in;
        size_t outLeft = sizeof out;
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter_, &inPointer, &inLeft, &outPointer, &outLeft) ==
            static_cast<size_t>(-1)) {
            return std::nullopt;
        }
        return QByteArray(out, static_cast<qsizetype>(sizeof out - outLeft));
    }

private:
    iconv_t converter_;
#endif
};

QString Hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

struct Case {
    const char* what;
    QString text;
    QByteArray bytes;
    bool replaced;
};

void ExpectCases(const std::initializer_list<Case>& cases) {
    for (const Case& c : cases) {
        const EncodedText encoded = ToMenuCodePage(c.text);
        EXPECT_EQ(Hex(encoded.bytes), Hex(c.bytes)) << c.what;
        EXPECT_EQ(encoded.replaced, c.replaced) << c.what;
    }
}

} // namespace

// Every character of the Basic Multilingual Plane, one at a time, against the system's
// CP949: the same two bytes (or the one ASCII byte), or "?" with the replacement reported
// where the system has no bytes for it.
TEST(ToMenuCodePage, EveryBmpCharacterAsTheSystemsCp949) {
    const SystemCp949 system;
    if (!system.available()) {
        GTEST_SKIP() << "this system has no CP949 conversion";
    }
    int compared = 0;
    int mismatches = 0;
    for (char32_t code = 0; code <= 0xFFFF; ++code) {
        const auto unit = static_cast<char16_t>(code);
        if (QChar::isSurrogate(unit)) {
            continue;
        }
        std::optional<QByteArray> expected = system.Encode(unit);
#ifdef Q_OS_WIN
        if (SystemCp949::OnlyInWindowsOwnTable(unit)) {
            EXPECT_TRUE(expected) << "Windows has no bytes for U+" << std::hex << code;
            expected.reset();
        }
#endif
        const EncodedText encoded = ToMenuCodePage(QString(QChar(unit)));
        ++compared;
        const bool same = expected ? encoded.bytes == *expected && !encoded.replaced
                                   : encoded.bytes == "?" && encoded.replaced;
        if (!same && ++mismatches <= 20) {
            ADD_FAILURE() << "U+" << QString::number(code, 16).toUpper().toStdString() << ": "
                          << Hex(encoded.bytes).toStdString()
                          << (encoded.replaced ? " (replaced)" : "") << ", the system gives "
                          << (expected ? Hex(*expected).toStdString() : "none");
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << compared << " characters";
}

TEST(ToMenuCodePage, KoreanWordsOfTheTimeoutLine) {
    ExpectCases({
        {"the words of the comment", QStringLiteral("설정안함"),
         QByteArray("\xBC\xB3\xC1\xA4\xBE\xC8\xC7\xD4"), false},
        {"the whole comment", QStringLiteral("# timeout 설정안함"),
         QByteArray("# timeout \xBC\xB3\xC1\xA4\xBE\xC8\xC7\xD4"), false},
    });
}

// A character outside the BMP is one character to the user, so it becomes one "?"; a
// surrogate without its partner is no character at all and becomes one "?" too.
TEST(ToMenuCodePage, SurrogatesBecomeOneQuestionMarkEach) {
    const QChar high(0xD83D);
    const QChar low(0xDE00); // with high: U+1F600
    ExpectCases({
        {"a pair", QStringLiteral("a") + high + low + QStringLiteral("b"), "a?b", true},
        {"two pairs", QString(high) + low + high + low, "??", true},
        {"a pair between Hangul", QStringLiteral("한") + high + low + QStringLiteral("글"),
         "\xC7\xD1?\xB1\xDB", true},
        {"a high surrogate alone", QStringLiteral("a") + high + QStringLiteral("b"), "a?b", true},
        {"a high surrogate at the end", QStringLiteral("a") + high, "a?", true},
        {"a low surrogate alone", QStringLiteral("a") + low + QStringLiteral("b"), "a?b", true},
        {"low before high: no pair", QString(low) + high, "??", true},
        {"two highs, then a low: one alone, one pair", QString(high) + high + low, "??", true},
    });
}

TEST(ToMenuCodePage, ReplacedSaysWhetherAnythingWasLost) {
    ExpectCases({
        {"empty", QString(), "", false},
        {"ASCII with a line break", QStringLiteral("map --hook\r\nboot"), "map --hook\r\nboot",
         false},
        {"Hangul and a symbol", QStringLiteral("부팅 ※"), "\xBA\xCE\xC6\xC3 \xA1\xD8", false},
        {"one character CP949 lacks among many it has", QStringLiteral("부팅 café ※"),
         "\xBA\xCE\xC6\xC3 caf? \xA1\xD8", true},
        {"a question mark typed is not a replacement", QStringLiteral("?"), "?", false},
    });
}

// Appending leaves the bytes already there alone and reports only this text's losses.
TEST(AppendInMenuCodePage, AppendsAfterWhatIsThere) {
    QByteArray bytes("title ");
    EXPECT_TRUE(AppendInMenuCodePage(QStringLiteral("ă"), bytes));
    EXPECT_FALSE(AppendInMenuCodePage(QStringLiteral("한"), bytes));
    EXPECT_FALSE(AppendInMenuCodePage(QString(), bytes));
    EXPECT_EQ(Hex(bytes), Hex(QByteArray("title ?\xC7\xD1")));
}

namespace tarnwick {
namespace {

// What the system's iconv makes of CP949 bytes, written apart from the tool's table; nothing
// when it refuses them or is not there.
std::optional<QString> IconvDecode(const QByteArray& bytes) {
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP949"),
                                          QStringLiteral("-t"), QStringLiteral("UTF-8")});
    if (!iconv.waitForStarted()) {
        return std::nullopt;
    }
    iconv.write(bytes);
    iconv.closeWriteChannel();
    iconv.waitForFinished();
    if (iconv.exitStatus() != QProcess::NormalExit || iconv.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(iconv.readAllStandardOutput());
}

bool IconvThere() {
    return IconvDecode("x").has_value();
}

QByteArray Pair(int code) {
    return QByteArray{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// Every two-byte code the tool reads must read as iconv reads it, and a sample of the ones
// it refuses must be refused by iconv too.
TEST(FromMenuCodePage, ReadsEveryTwoByteCodeAsIconvDoes) {
    if (!IconvThere()) {
        GTEST_SKIP() << "iconv is not installed";
    }
    QByteArray accepted;
    QList<int> refused;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x41; trail <= 0xFE; ++trail) {
            const int code = lead << 8 | trail;
            if (FromMenuCodePage(Pair(code)).ok) {
                accepted += Pair(code);
            } else {
                refused.append(code);
            }
        }
    }
    const DecodedText ours = FromMenuCodePage(accepted);
    ASSERT_TRUE(ours.ok);
    EXPECT_EQ(ours.text.size(), accepted.size() / 2);
    EXPECT_EQ(std::optional<QString>(ours.text), IconvDecode(accepted));
    for (qsizetype i = 0; i < refused.size(); i += 97) {
        EXPECT_FALSE(IconvDecode(Pair(refused[i]))) << std::hex << refused[i];
    }
}

TEST(FromMenuCodePage, GivesBackWhatWasWritten) {
    const QString text = QStringLiteral("title 우분투 부팅 ※ ▲ ⒪ € abc");
    const DecodedText decoded = FromMenuCodePage(ToMenuCodePage(text).bytes);
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, text);
}

TEST(FromMenuCodePage, NamesTheFirstByteWithoutACharacter) {
    struct Case {
        QByteArray bytes;
        qsizetype badByte;
    };
    const Case cases[] = {
        {QByteArray("ab\xB0", 3), 2},            // a lead byte at the end
        {QByteArray("a\xB0\x0A", 3), 1},         // a lead byte before a line end
        {QByteArray("\xB0\xA1x\xFF\xFF", 5), 3}, // no character at FF FF
        {QByteArray("\x80", 1), 0},
    };
    for (const Case& c : cases) {
        const DecodedText decoded = FromMenuCodePage(c.bytes);
        EXPECT_FALSE(decoded.ok) << c.bytes.toHex().toStdString();
        EXPECT_EQ(decoded.badByte, c.badByte) << c.bytes.toHex().toStdString();
    }
}

} // namespace
} // namespace tarnwick
