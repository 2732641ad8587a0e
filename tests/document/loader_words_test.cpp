#include "document/loader_words.h"
#include <gtest/gtest.h>

#include <QStringList>

namespace tarnwick {
namespace {

struct WordCase {
    const char16_t* menuPath;
    const char16_t* word;
};

void PrintTo(const WordCase& c, std::ostream* os) {
    *os << '"' << QString::fromUtf16(c.menuPath).toStdString() << '"';
}

class LoaderWordTest : public testing::TestWithParam<WordCase> {};

TEST_P(LoaderWordTest, WritesMenuPathAsOneLiteralWord) {
    const WordCase& c = GetParam();
    EXPECT_EQ(LoaderWord(QString::fromUtf16(c.menuPath)), QString::fromUtf16(c.word));
}

INSTANTIATE_TEST_SUITE_P(
    References, LoaderWordTest,
    testing::Values(
        // The examples the loader was measured with.
        WordCase{u"x%y%z.iso", u"x%y^%z.iso"}, WordCase{u"50%off/%ab^c", u"50%off/^%ab^c"},
        WordCase{u"%ab^c.bin", u"%ab^^c.bin"}, WordCase{u"50%off.iso", u"50%off.iso"},
        WordCase{u"a^b.iso", u"a^b.iso"}, WordCase{u"%1%.iso", u"%1%.iso"},
        // A name holds at most 9 characters.
        WordCase{u"%abcdefghi%", u"%abcdefghi^%"}, WordCase{u"%abcdefghij%", u"%abcdefghij%"},
        // "?" is the lowest character that starts a name, "." the lowest that continues it.
        WordCase{u"%?%", u"%?^%"}, WordCase{u"%>%", u"%>%"}, WordCase{u"%a.b/c%", u"%a.b/c^%"},
        WordCase{u"%a-b%", u"%a-b%"},
        // An empty name closed by "^" is a reference as well.
        WordCase{u"%^x", u"%^^x"},
        // After a plain "%" the scan goes on at the next character, after a reference
        // behind its closing character.
        WordCase{u"%%x%", u"%%x^%"}, WordCase{u"%a%b%c%", u"%a^%b%c^%"}, WordCase{u"x%", u"x%"},
        WordCase{u"", u""}, WordCase{u"%우분투%", u"%우분투^%"}));

#ifndef Q_OS_WIN
// The loader reads the file byte by byte, so the 9 of a name are bytes of CP949: two for a
// Hangul syllable, one "?" for a character CP949 lacks.
INSTANTIATE_TEST_SUITE_P(NameLengthInBytes, LoaderWordTest,
                         testing::Values(WordCase{u"%우우우우우우^", u"%우우우우우우^"},
                                         WordCase{u"%abcdefgh우%", u"%abcdefgh우%"},
                                         WordCase{u"%abcdefg우%", u"%abcdefg우^%"},
                                         WordCase{u"%abcdefgh😀%", u"%abcdefgh😀^%"}));
#endif

INSTANTIATE_TEST_SUITE_P(Spaces, LoaderWordTest,
                         testing::Values(WordCase{u"My ISOs/x.iso", u"My\\ ISOs/x.iso"},
                                         WordCase{u" a  b ", u"\\ a\\ \\ b\\ "},
                                         // A space ends a name, escaped or not.
                                         WordCase{u"%a b%", u"%a\\ b%"},
                                         WordCase{u"%a b%c%", u"%a\\ b%c^%"}));

// How Grub4Dos reads a command word back: with no variable set every "%NAME%" reference
// expands to nothing, "%NAME^c" keeps "%NAME" and the character after the "^", and
// "\ " is a space inside the word.
QString ReadByLoader(const QString& word) {
    QString read;
    const int size = word.size();
    int i = 0;
    while (i < size) {
        if (word[i] == u'%' && i + 1 < size && word[i + 1].unicode() >= u'?') {
            int end = i + 1;
            while (end < size && end - (i + 1) < 9 && word[end].unicode() >= u'.' &&
                   word[end] != u'^') {
                ++end;
            }
            if (end < size && word[end] == u'%') {
                i = end + 1;
                continue;
            }
            if (end < size && word[end] == u'^') {
                read += word.mid(i, end - i);
                if (end + 1 < size) {
                    read += word[end + 1];
                }
                i = end + 2;
                continue;
            }
        }
        read += word[i++];
    }
    return read.replace(QStringLiteral("\\ "), QStringLiteral(" "));
}

bool HasBareSpace(const QString& word) {
    for (int i = 0; i < word.size(); ++i) {
        if (word[i] == u' ' && (i == 0 || word[i - 1] != u'\\')) {
            return true;
        }
    }
    return false;
}

// Every short path over the characters that matter comes back from the loader unchanged
// and stays one word.
TEST(LoaderWordRoundTrip, LoaderReadsEveryShortPathBackAsItself) {
    const QString alphabet = QStringLiteral("%^a1. ");
    QStringList paths{QString()};
    QStringList shorter{QString()};
    for (int length = 1; length <= 6; ++length) {
        QStringList longer;
        for (const QString& prefix : shorter) {
            for (QChar c : alphabet) {
                longer.append(prefix + c);
            }
        }
        paths += longer;
        shorter = longer;
    }
    // Names around the length limit.
    for (int length = 7; length <= 11; ++length) {
        const QString name(length, u'n');
        paths << u'%' + name + u'%' << u'%' + name + u'^' << u'%' + name + QStringLiteral("^x");
    }

    int failures = 0;
    for (const QString& path : paths) {
        const QString word = LoaderWord(path);
        if ((ReadByLoader(word) != path || HasBareSpace(word)) && ++failures <= 5) {
            ADD_FAILURE() << "menu path \"" << path.toStdString() << "\" written as \""
                          << word.toStdString() << "\" is read as \""
                          << ReadByLoader(word).toStdString() << "\"";
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace tarnwick
