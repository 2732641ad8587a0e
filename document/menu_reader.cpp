#include "document/menu_reader.h"

#include "document/code_page.h"
#include "document/menu_layout.h"
#include "document/menu_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace tarnwick {

namespace {

const QString kCrLf = QString::fromLatin1(kLineEnd);

bool IsWhite(QChar c) {
    return c == u' ' || c == u'\t';
}

bool IsBlank(const QString& line) {
    return std::all_of(line.cbegin(), line.cend(), IsWhite);
}

QStringView AfterWhite(QStringView line) {
    while (!line.isEmpty() && IsWhite(line.front())) {
        line = line.mid(1);
    }
    return line;
}

// The keyword as the loader takes it: after any white space, then white space or the end.
// Returns what follows it, or nothing when the line does not start with the word.
std::optional<QStringView> AfterKeyword(QStringView line, QLatin1String word,
                                        Qt::CaseSensitivity sensitivity) {
    line = AfterWhite(line);
    if (!line.startsWith(word, sensitivity) ||
        (line.size() > word.size() && !IsWhite(line[word.size()]))) {
        return std::nullopt;
    }
    return AfterWhite(line.mid(word.size()));
}

// The loader takes "title" in any case.
std::optional<QString> TitleOf(const QString& line) {
    const auto title = AfterKeyword(line, QLatin1String("title"), Qt::CaseInsensitive);
    return title ? std::optional<QString>(title->toString()) : std::nullopt;
}

// A command the loader runs as a timeout: its seconds, or -1 when they are no number the
// list can show. Nothing for another line.
std::optional<int> TimeoutSecondsOf(const QString& line) {
    const auto value = AfterKeyword(line, QLatin1String("timeout"), Qt::CaseSensitive);
    if (!value) {
        return std::nullopt;
    }
    bool number = false;
    const int seconds = value->trimmed().toInt(&number);
    const bool digitsOnly = std::all_of(value->trimmed().cbegin(), value->trimmed().cend(),
                                        [](QChar c) { return c.isDigit(); });
    return number && digitsOnly && seconds >= 1 && seconds <= 15 ? seconds : -1;
}

bool IsSeparatorLine(const QString& line) {
    return line.trimmed() == QLatin1String(kSeparatorRule);
}

// The line of the bytes at `offset`, counted from 1.
int LineAt(const QByteArray& bytes, qsizetype offset) {
    return 1 + static_cast<int>(std::count(bytes.cbegin(), bytes.cbegin() + offset, '\n'));
}

// What the loader cannot read, or would read otherwise than a text editor shows: control
// bytes other than tabs and line ends, and lines it cuts.
MenuRead CheckBytes(const QByteArray& bytes) {
    MenuRead read;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    int line = 1;
    qsizetype lineStart = 0;
    const auto lineTooLong = [&](qsizetype end) {
        if (end > lineStart && data[end - 1] == '\r') {
            --end;
        }
        return end - lineStart > kMaxMenuLineBytes;
    };
    for (qsizetype i = 0; i <= size; ++i) {
        if (i == size || data[i] == '\n') {
            if (lineTooLong(i)) {
                read.problem = MenuReadProblem::LineTooLong;
                read.line = line;
                return read;
            }
            ++line;
            lineStart = i + 1;
            continue;
        }
        const bool lineEnd = data[i] == '\r' && i + 1 < size && data[i + 1] == '\n';
        if ((data[i] < 0x20 && data[i] != '\t' && !lineEnd) || data[i] == 0x7F) {
            read.problem = MenuReadProblem::ControlByte;
            read.line = line;
            read.badByte = data[i];
            return read;
        }
    }
    return read;
}

std::optional<QString> Utf8TextWithNonAscii(const QByteArray& bytes) {
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return c >= 0; })) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    return decoder.hasError() ? std::nullopt : std::optional<QString>(text);
}

// A timeout line among the kept ones, for the user to hear that it stays.
void NoteKeptTimeout(MenuRead& read) {
    for (const QString& line : std::as_const(read.preamble)) {
        if (TimeoutSecondsOf(line)) {
            read.keptTimeout = line.trimmed();
        }
    }
}

// The layout this tool writes, taken apart exactly as it was put together; nothing when
// the text is not in it. Whether the pieces make the same bytes again is the caller's
// test: only then is the file the tool's own.
std::optional<MenuRead> ReadOwnLayout(const QString& text) {
    const QString banner = QString::fromLatin1(kBanner);
    if (!text.startsWith(banner)) {
        return std::nullopt;
    }
    qsizetype at = banner.size();
    const auto nextLine = [&]() -> std::optional<QString> {
        const qsizetype end = text.indexOf(kCrLf, at);
        if (end < 0) {
            return std::nullopt;
        }
        const QString line = text.mid(at, end - at);
        at = end + kCrLf.size();
        return line;
    };

    MenuRead read;
    const std::optional<QString> timeout = nextLine();
    int choice = 0;
    while (timeout && choice <= 15 && TimeoutLine(choice) != *timeout) {
        ++choice;
    }
    if (!timeout || choice > 15) {
        return std::nullopt;
    }
    read.timeoutChoice = choice;
    // The kept lines, up to the empty line after them.
    for (std::optional<QString> line = nextLine(); !line || !line->isEmpty(); line = nextLine()) {
        if (!line || TitleOf(*line)) {
            return std::nullopt;
        }
        read.preamble.append(*line);
    }

    const QString opening = QString::fromLatin1(kEntryOpening) + QStringLiteral("title ");
    const QString entries = text.mid(at);
    if (!entries.isEmpty() && !entries.startsWith(opening)) {
        return std::nullopt;
    }
    const QStringList blocks = entries.split(opening);
    for (qsizetype i = 1; i < blocks.size(); ++i) {
        // The title line, the command, and the line end after the command.
        const QString& block = blocks[i];
        const qsizetype titleEnd = block.indexOf(kCrLf);
        const qsizetype commandStart = titleEnd + kCrLf.size();
        if (titleEnd < 0 || !block.endsWith(kCrLf) || block.size() < commandStart + kCrLf.size()) {
            return std::nullopt;
        }
        read.entries.append(
            _menu{block.left(titleEnd),
                  block.mid(commandStart, block.size() - commandStart - kCrLf.size())});
    }
    read.entryCount = static_cast<int>(read.entries.size());
    if (read.entryCount > kMaxMenus) {
        return std::nullopt;
    }
    NoteKeptTimeout(read);
    return read;
}

QStringList SplitLines(QString text) {
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    QStringList lines = text.split(u'\n');
    if (text.endsWith(u'\n')) {
        lines.removeLast();
    }
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
    }
    return lines;
}

// Blank lines and the tool's separator rules at either end of an entry's lines only
// space the file out; the loader runs none of them.
QStringList TrimmedBlock(QStringList lines) {
    const auto spacing = [](const QString& line) { return IsBlank(line) || IsSeparatorLine(line); };
    while (!lines.isEmpty() && spacing(lines.first())) {
        lines.removeFirst();
    }
    while (!lines.isEmpty() && spacing(lines.last())) {
        lines.removeLast();
    }
    return lines;
}

// Before the first entry: the banner, spacing and the tool's own timeout comment are the
// tool's to write again; one timeout the list can show goes to the list. Everything else
// is kept. Several timeout lines are all kept, in their order, since the last one counts.
void ReadHead(const QStringList& head, MenuRead& read) {
    const QStringList bannerLines = QString::fromLatin1(kBanner).split(kCrLf).mid(0, 5);
    const qsizetype first = head.mid(0, bannerLines.size()) == bannerLines ? bannerLines.size() : 0;
    const QString noTimeout = TimeoutLine(0);
    qsizetype timeouts = 0;
    for (qsizetype i = first; i < head.size(); ++i) {
        const QString& line = head[i];
        if (IsBlank(line) || IsSeparatorLine(line) || line.trimmed() == noTimeout) {
            continue;
        }
        timeouts += TimeoutSecondsOf(line) ? 1 : 0;
        read.preamble.append(line);
    }
    for (qsizetype i = 0; i < read.preamble.size() && timeouts == 1; ++i) {
        const std::optional<int> seconds = TimeoutSecondsOf(read.preamble[i]);
        if (seconds && *seconds > 0) {
            read.timeoutChoice = *seconds;
            read.preamble.removeAt(i);
        }
    }
    NoteKeptTimeout(read);
}

MenuRead ReadHandMade(const QString& text) {
    const QStringList lines = SplitLines(text);
    QList<qsizetype> titleLines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (TitleOf(lines[i])) {
            titleLines.append(i);
        }
    }
    MenuRead read;
    read.entryCount = static_cast<int>(titleLines.size());
    if (read.entryCount > kMaxMenus) {
        read.problem = MenuReadProblem::TooManyEntries;
        return read;
    }
    ReadHead(lines.mid(0, titleLines.isEmpty() ? lines.size() : titleLines.first()), read);
    for (qsizetype k = 0; k < titleLines.size(); ++k) {
        const qsizetype start = titleLines[k] + 1;
        const qsizetype end = k + 1 < titleLines.size() ? titleLines[k + 1] : lines.size();
        const QString title = *TitleOf(lines[titleLines[k]]);
        const QStringList command = TrimmedBlock(lines.mid(start, end - start));
        if (command.isEmpty()) {
            read = MenuRead();
            read.problem = MenuReadProblem::TitleWithoutCommand;
            read.line = static_cast<int>(titleLines[k] + 1);
            read.reason = title;
            return read;
        }
        read.entries.append(_menu{title, command.join(kCrLf)});
    }
    return read;
}

// The tool's own file only when its pieces make exactly its bytes again.
bool ComposesTo(const MenuRead& read, const QByteArray& bytes) {
    TMenuTable table;
    TakeMenuRead(table, read);
    return ComposeMenuLst(table, read.timeoutChoice) == bytes;
}

} // namespace

MenuRead ReadMenuLst(const QByteArray& bytes) {
    MenuRead read = CheckBytes(bytes);
    if (read.problem != MenuReadProblem::None) {
        return read;
    }
    // The tool's own file is in its code page whatever else its bytes could be: a Hangul
    // title in CP949 can happen to be valid UTF-8 too.
    const DecodedText inCodePage = FromMenuCodePage(bytes);
    std::optional<MenuRead> own;
    if (inCodePage.ok) {
        own = ReadOwnLayout(inCodePage.text);
    }
    if (own && ComposesTo(*own, bytes)) {
        read = *own;
    } else if (const std::optional<QString> utf8 = Utf8TextWithNonAscii(bytes)) {
        read = ReadHandMade(*utf8);
        read.wasUtf8 = read.problem == MenuReadProblem::None;
    } else if (inCodePage.ok) {
        read = ReadHandMade(inCodePage.text);
    } else {
        read.problem = MenuReadProblem::NotInCodePage;
        read.line = LineAt(bytes, inCodePage.badByte);
        return read;
    }
    read.bytes = bytes;
    return read;
}

MenuRead LoadMenuLst(const QString& path) {
    MenuRead read;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        read.problem = MenuReadProblem::NotAFile;
        return read;
    }
    if (info.size() > kMaxMenuFileBytes) {
        read.problem = MenuReadProblem::TooLarge;
        read.size = info.size();
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.problem = MenuReadProblem::Unreadable;
        read.reason = file.errorString();
        return read;
    }
    // One byte past the limit tells a file that grew since it was measured.
    const QByteArray bytes = file.read(kMaxMenuFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        read.problem = MenuReadProblem::Unreadable;
        read.reason = file.errorString();
        return read;
    }
    if (bytes.size() > kMaxMenuFileBytes) {
        read.problem = MenuReadProblem::TooLarge;
        read.size = bytes.size();
        return read;
    }
    return ReadMenuLst(bytes);
}

void TakeMenuRead(TMenuTable& table, const MenuRead& read) {
    for (const _menu& entry : read.entries) {
        table.Append(entry.title, entry.command);
    }
    table.SetPreamble(read.preamble);
}

QStringList WithoutTimeoutLines(const QStringList& lines) {
    QStringList kept;
    for (const QString& line : lines) {
        if (!TimeoutSecondsOf(line)) {
            kept.append(line);
        }
    }
    return kept;
}

} // namespace tarnwick
