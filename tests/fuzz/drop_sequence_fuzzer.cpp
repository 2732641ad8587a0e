// Turns its input into what a user can do to the menu: drops of any paths, and the table's
// operations with any index. After every step the menu file is composed and checked
// against what the tool promises, and the table against a plain model of it; at the end
// the menu is written, and the file read back must be the composed bytes.
#include "document/code_page.h"
#include "document/dropped_file_entries.h"
#include "document/menu_reader.h"
#include "document/menu_table.h"
#include "document/menu_writer.h"
#include "document/path_containment.h"
#include "tests/fuzz/loader_reading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick {
namespace {

// What paths and typed texts are made of: what the drop rule and the loader treat
// specially (separators, dots and extensions, reference marks, spaces, control
// characters), characters that CP949 has, lacks or cannot hold, and ordinary names.
const char16_t* const kPieces[] = {
    u"boot",  u"grldr", u"ubuntu", u"My ISOs", u" ",  u".",  u"..", u".iso", u".ISO",   u".Iso",
    u".img",  u".IMG",  u".ima",   u".gz",     u"\\", u"/",  u":",  u"D:",   u"%",      u"%off%",
    u"%ab^c", u"^",     u"^%",     u"%1%",     u"?",  u"\t", u"\n", u"\r",   u"\r\n",   u"\x01",
    u"\x1f",  u"\x7f",  u"우분투", u"부팅",    u"ı",  u"é",  u"€",  u"😀",    u"\xD800", u"\xDC00",
};

// Where the first drop's first path may point: Windows and POSIX forms, and ones whose
// folder is empty or holds what the loader reads specially.
const char16_t* const kLoaderPaths[] = {
    u"D:\\grldr",
    u"D:\\boot\\grldr",
    u"/media/usb/grldr",
    u"/grldr",
    u"grldr",
    u"D:grldr",
    u"\\\\server\\share\\grldr",
    u"/media/My Stick/%x%/grldr",
    u"E:\\부팅\\grldr",
};

const char16_t* const kElsewhere[] = {u"E:\\", u"d:\\", u"/", u"/media/", u"\\", u""};

// Where a dropped path starts.
enum class Place {
    LoaderDir,
    LoaderDirOtherCase,
    LoaderDirOtherSeparators,
    ParentOfLoaderDir,
    LoaderDirItself,
    Elsewhere,
    LoaderPath,
    kMaxValue = LoaderPath
};

enum class Step { Drop, DropMany, Append, Replace, MoveUp, MoveDown, Delete, kMaxValue = Delete };

constexpr int kMaxSteps = 32;
constexpr int kMaxDropped = 150;
constexpr int kLongPath = 4000;
constexpr int kManyCharacters = 40000;

template <typename T, size_t N>
const T& Pick(FuzzedDataProvider& input, const T (&choices)[N]) {
    return choices[input.ConsumeIntegralInRange<size_t>(0, N - 1)];
}

QString Text(const char16_t* text) {
    return QString::fromUtf16(text);
}

bool IsSeparator(QChar c) {
    return c == u'\\' || c == u'/' || c == u':';
}

bool IsControl(QChar c) {
    return c.unicode() < 0x20;
}

// What a dropped path may not hold: control characters, and the line breaks of Unicode,
// which a command field would show as lines that are not in the file.
bool HasRefusedCharacter(const QString& path) {
    return std::any_of(path.cbegin(), path.cend(), [](QChar c) {
        return IsControl(c) || c.unicode() == 0x85 || c.unicode() == 0x2028 ||
               c.unicode() == 0x2029;
    });
}

bool IsPosix(const QString& path) {
    return path.startsWith(u'/');
}

// In a POSIX path "\" is a character of a name, which the menu would split.
bool HasBackslashInName(const QString& path) {
    return IsPosix(path) && path.contains(u'\\');
}

QChar SeparatorOf(const QString& path) {
    return IsPosix(path) ? u'/' : u'\\';
}

// The model's own cleaning: one separator throughout, the root told by its first
// characters, then the names on a stack.
QString Cleaned(const QString& path) {
    const QChar separator = SeparatorOf(path);
    QString rest = path;
    if (!IsPosix(path)) {
        rest.replace(u'/', u'\\');
    }
    QString cleaned;
    if (IsPosix(path)) {
        cleaned = QStringLiteral("/");
    } else if (rest.startsWith(QLatin1String("\\\\"))) {
        cleaned = QStringLiteral("\\\\");
    } else if (rest.size() >= 2 && rest[1] == u':' && rest[0].unicode() < 0x80 &&
               rest[0].isLetter()) {
        cleaned = rest.left(rest.startsWith(rest.left(2) + u'\\') ? 3 : 2);
    } else if (rest.startsWith(u'\\')) {
        cleaned = QStringLiteral("\\");
    }
    rest = rest.mid(IsPosix(path) ? 0 : cleaned.size());
    std::vector<QString> names;
    for (const QString& name : rest.split(separator, Qt::SkipEmptyParts)) {
        if (name == QLatin1String(".")) {
            continue;
        }
        if (name == QLatin1String("..") && !names.empty() && names.back() != QLatin1String("..")) {
            names.pop_back();
        } else {
            names.push_back(name);
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        cleaned += (i > 0 ? QString(separator) : QString()) + names[i];
    }
    return cleaned;
}

// The disk the drops land on: a folder is a path whose last name is "boot", holding images
// (one with a Unicode line break and one with a backslash in its name), or "My ISOs",
// holding none.
QString LastName(const QString& path) {
    const qsizetype at = IsPosix(path) ? path.lastIndexOf(u'/')
                                       : std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(at + 1);
}

bool IsFolder(const QString& path) {
    return LastName(path) == QLatin1String("boot") || LastName(path) == QLatin1String("My ISOs");
}

QStringList DiskImagesIn(const QString& folder) {
    if (LastName(folder) != QLatin1String("boot")) {
        return {};
    }
    const QString s = SeparatorOf(folder);
    return {folder + s + QStringLiteral("a.iso"), folder + s + QStringLiteral("c\\d.ima"),
            folder + s + QStringLiteral("sub") + s + QStringLiteral("b.IMG"),
            folder + s + QString::fromUtf16(u"x\u2028reboot.iso")};
}

const DroppedFolders kFolders{IsFolder, DiskImagesIn};

bool HasNonAscii(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x7F; });
}

QString SwapAsciiCase(QString text) {
    for (QChar& c : text) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - u'a' + u'A');
        } else if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() - u'A' + u'a');
        }
    }
    return text;
}

QString SwapSeparators(QString text) {
    for (QChar& c : text) {
        if (c == u'\\') {
            c = u'/';
        } else if (c == u'/') {
            c = u'\\';
        }
    }
    return text;
}

QString DirOf(const QString& path) {
    const auto last = std::find_if(path.crbegin(), path.crend(), IsSeparator);
    return path.left(static_cast<int>(path.crend() - last));
}

// Control characters as escapes and lone surrogates by number, so that a report can be
// read and the path typed again.
std::string Printable(const QString& text) {
    std::string printable;
    for (QChar c : text) {
        if (IsControl(c) || c.isSurrogate()) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", c.unicode());
            printable += escape;
        } else {
            printable += QString(c).toStdString();
        }
    }
    return printable;
}

// The second detail, when given, is the part of the file where the promise broke.
void Require(bool kept, const char* promise, const QString& detail = QString(),
             const QByteArray& bytes = QByteArray()) {
    if (kept) {
        return;
    }
    std::fprintf(stderr, "broken: %s\n  at \"%s\"\n", promise, Printable(detail).c_str());
    if (!bytes.isEmpty()) {
        std::fprintf(stderr, "  in \"%s\"\n", Printable(QString::fromLatin1(bytes)).c_str());
    }
    std::abort();
}

// Long pieces are rare: with a full table, each makes the file a megabyte or more.
QString Piece(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0:
    case 1:
        return QChar(input.ConsumeIntegral<char16_t>());
    case 2: {
        const QString piece = Text(Pick(input, kPieces));
        const int length = input.ConsumeIntegralInRange(1, kLongPath);
        return piece.repeated(std::max<qsizetype>(1, length / piece.size()));
    }
    default:
        return Text(Pick(input, kPieces));
    }
}

QString Pieces(FuzzedDataProvider& input, int most) {
    QString text;
    const int count = input.ConsumeIntegralInRange(0, most);
    for (int i = 0; i < count; ++i) {
        text += Piece(input);
    }
    return text;
}

// The loader directory before a loader is chosen is one a loader path would give, so that
// the first drop's other paths are not all elsewhere.
QString DroppedPath(FuzzedDataProvider& input, const TMenuTable& table) {
    const QString loaderDir =
        table.loaderSet() ? table.loaderDir() : DirOf(Text(Pick(input, kLoaderPaths)));
    switch (input.ConsumeEnum<Place>()) {
    case Place::LoaderDir:
        return loaderDir + Pieces(input, 6);
    case Place::LoaderDirOtherCase:
        return SwapAsciiCase(loaderDir) + Pieces(input, 6);
    case Place::LoaderDirOtherSeparators:
        return SwapSeparators(loaderDir) + Pieces(input, 6);
    case Place::ParentOfLoaderDir:
        return DirOf(loaderDir.chopped(std::min<qsizetype>(1, loaderDir.size()))) +
               Pieces(input, 6);
    case Place::LoaderDirItself:
        return loaderDir;
    case Place::Elsewhere:
        return Text(Pick(input, kElsewhere)) + Pieces(input, 6);
    case Place::LoaderPath:
        return Text(Pick(input, kLoaderPaths)) + Pieces(input, 2);
    }
    return QString();
}

int TimeoutChoice(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeIntegralInRange(-1, 16)
                               : input.ConsumeIntegral<int>();
}

int AnyIndex(FuzzedDataProvider& input, int count) {
    return input.ConsumeBool() ? input.ConsumeIntegralInRange(-1, count)
                               : input.ConsumeIntegral<int>();
}

// Expects what the loader reads from one command: each line's words, with the path word
// being "/" and the menu path, in the file's bytes.
QList<QList<QByteArray>> ExpectedCommandWords(const QString& upperExtension,
                                              const QByteArray& path) {
    if (upperExtension == QLatin1String(".ISO")) {
        return {{"find", "--set-root", path},
                {"map", path, "(0xff)", "||", "map", "--mem", path, "(0xff)"},
                {"map", "--hook"},
                {"chainloader", "(0xff)"}};
    }
    if (upperExtension == QLatin1String(".IMA") || upperExtension == QLatin1String(".IMG")) {
        return {{"find", "--set-root", path},
                {"map", "--mem", path, "(fd0)"},
                {"map", "--hook"},
                {"chainloader", "(fd0)+1"},
                {"rootnoverify", "(fd0)"}};
    }
    return {{"find", "--set-root", path}, {"chainloader", path}};
}

QList<QByteArray> SplitAt(const QByteArray& bytes, const QByteArray& separator) {
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (qsizetype at; (at = bytes.indexOf(separator, from)) >= 0; from = at + separator.size()) {
        parts.append(bytes.mid(from, at - from));
    }
    parts.append(bytes.mid(from));
    return parts;
}

// From the last "." of the file-name part, which follows the last separator.
QString Extension(const QString& path) {
    const QString name = path.mid(DirOf(path).size());
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString AsciiUpper(QString text) {
    for (QChar& c : text) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - u'a' + u'A');
        }
    }
    return text;
}

// A line break is CR LF, and no other control byte may reach the file.
bool OnlyLineBreaksBelowSpace(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        } else if (static_cast<unsigned char>(bytes[i]) < 0x20) {
            return false;
        }
    }
    return true;
}

const QByteArray kBanner = QByteArray(73, '#') + "\r\n#\r\n#     Grub4Dos menu.lst\r\n#\r\n" +
                           QByteArray(73, '#') + "\r\n\r\n\r\n\r\n";
const QByteArray kEntryOpening = "\r\n\r\n#" + QByteArray(100, '-') + "\r\n\r\n";
const QByteArray kNoTimeout("# timeout \xBC\xB3\xC1\xA4\xBE\xC8\xC7\xD4");

struct Entry {
    QString title;
    QString command;
    QByteArray block; // its part of the file, after the separator rule
};

Entry ModelEntry(const QString& title, const QString& command) {
    return Entry{title, command,
                 "title " + ToMenuCodePage(title).bytes + "\r\n" + ToMenuCodePage(command).bytes +
                     "\r\n"};
}

class Session {
public:
    const TMenuTable& table() const { return table_; }
    int count() const { return table_.count(); }

    void Drop(const QStringList& paths) {
        const bool hadLoader = table_.loaderSet();
        const DropOutcome outcome = ApplyDrop(table_, paths, kFolders);
        if (hadLoader) {
            CheckEntriesDrop(paths, outcome);
        } else {
            CheckLoaderDrop(paths, outcome);
        }
        CheckTable("a drop changes the table only by the entries it reports");
    }

    void Append(const QString& title, const QString& command) {
        const int index = table_.Append(title, command);
        if (model_.size() == kMaxMenus) {
            Require(index == -1, "a full table refuses an entry");
        } else {
            Require(index == static_cast<int>(model_.size()), "Append adds at the end");
            model_.push_back(ModelEntry(title, command));
        }
        CheckTable("Append changes nothing else");
    }

    void Replace(int i, const QString& title, const QString& command) {
        table_.Replace(i, title, command);
        if (IsLive(i)) {
            model_[i] = ModelEntry(title, command);
        }
        CheckTable("Replace overwrites one live entry, or nothing");
    }

    void MoveUp(int i) {
        table_.MoveUp(i);
        if (IsLive(i) && i >= 1) {
            std::swap(model_[i], model_[i - 1]);
        }
        CheckTable("MoveUp exchanges a live entry with the one above, or does nothing");
    }

    void MoveDown(int i) {
        table_.MoveDown(i);
        if (IsLive(i) && i + 1 < static_cast<int>(model_.size())) {
            std::swap(model_[i], model_[i + 1]);
        }
        CheckTable("MoveDown exchanges a live entry with the one below, or does nothing");
    }

    void Delete(int i) {
        table_.Delete(i);
        if (IsLive(i)) {
            model_.erase(model_.begin() + i);
        }
        CheckTable("Delete removes one live entry and keeps the order, or does nothing");
    }

    void ComposeAndCheck(int timeoutChoice) {
        const QByteArray bytes = ComposeMenuLst(table_, timeoutChoice);
        CheckTable("composing never changes the table");

        // The entries' blocks were checked as they came in; the file must hold them as
        // they are, in table order, behind the banner and the timeout line.
        const QByteArray timeoutLine = timeoutChoice >= 1 && timeoutChoice <= 15
                                           ? "timeout " + QByteArray::number(timeoutChoice)
                                           : kNoTimeout;
        QByteArray expected = kBanner + timeoutLine + "\r\n\r\n";
        for (const Entry& entry : model_) {
            expected += kEntryOpening + entry.block;
        }
        if (bytes != expected) {
            const qsizetype at =
                std::mismatch(bytes.begin(), bytes.end(), expected.begin(), expected.end()).first -
                bytes.begin();
            Require(false, "the file is the banner, the timeout line and the entries in order",
                    QStringLiteral("byte %1 of %2").arg(at).arg(bytes.size()),
                    bytes.mid(std::max<qsizetype>(0, at - 40), 80));
        }
        CheckReadBack(bytes, timeoutChoice);
    }

    // The same entries, written into a folder of the fuzzer's own rather than wherever the
    // dropped loader points.
    void WriteAndCheck(int timeoutChoice, const QString& folder) const {
        TMenuTable written;
        written.SetLoader(folder + u'/');
        for (int i = 0; i < table_.count(); ++i) {
            written.Append(table_.At(i).title, table_.At(i).command);
        }
        const WriteResult result = WriteMenuLst(written, timeoutChoice);
        Require(result.ok && result.reason.isEmpty(), "a write into a plain folder succeeds",
                result.reason);
        QFile file(result.path);
        Require(file.open(QIODevice::ReadOnly), "the written file is there", result.path);
        Require(file.readAll() == ComposeMenuLst(table_, timeoutChoice),
                "the written file holds exactly the composed bytes");
        Require(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
                    QStringList{QStringLiteral("menu.lst")},
                "a write leaves nothing but menu.lst");
    }

private:
    bool IsLive(int i) const { return i >= 0 && i < static_cast<int>(model_.size()); }

    // The file read back is the table again and writes the same bytes, unless a line holds
    // what the loader cannot read: then it is refused for the first such line.
    void CheckReadBack(const QByteArray& bytes, int timeoutChoice) const {
        const MenuRead read = ReadMenuLst(bytes);
        const QList<QByteArray> lines = SplitAt(bytes, "\n");
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            const bool control = std::any_of(line.cbegin(), line.cend(), [](char c) {
                return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F;
            });
            if (control || line.size() > kMaxMenuLineBytes) {
                Require(read.problem == (control ? MenuReadProblem::ControlByte
                                                 : MenuReadProblem::LineTooLong) &&
                            read.line == i + 1,
                        "a file with a line the loader cannot read is refused for that line",
                        QString(), line.left(80));
                return;
            }
        }
        Require(read.problem == MenuReadProblem::None, "the tool's own file is read back");
        TMenuTable again;
        TakeMenuRead(again, read);
        const QByteArray rewritten = ComposeMenuLst(again, read.timeoutChoice);
        Require(rewritten == bytes, "the tool's own file read back is written byte for byte",
                QString(), rewritten.left(200));
        Require(read.timeoutChoice ==
                    (timeoutChoice >= 1 && timeoutChoice <= 15 ? timeoutChoice : 0),
                "the timeout comes back");
        Require(read.entries.size() == static_cast<qsizetype>(model_.size()),
                "every entry comes back as one entry");
        for (qsizetype i = 0; i < read.entries.size(); ++i) {
            Require(ModelEntry(read.entries[i].title, read.entries[i].command).block ==
                        model_[i].block,
                    "every entry comes back as it was written", read.entries[i].title);
        }
    }

    void CheckTable(const char* promise) const {
        Require(table_.count() == static_cast<int>(model_.size()) && table_.count() <= kMaxMenus,
                promise);
        for (int i = 0; i < table_.count(); ++i) {
            Require(table_.At(i).title == model_[i].title &&
                        table_.At(i).command == model_[i].command,
                    promise, model_[i].title);
        }
        const _menu& beyond = table_.At(table_.count());
        const _menu& before = table_.At(-1);
        Require(beyond.title.isEmpty() && beyond.command.isEmpty() && before.title.isEmpty() &&
                    before.command.isEmpty(),
                "nothing is read outside the live entries");
        Require(table_.loaderSet() == loaderSet_ && table_.loaderDir() == loaderDir_,
                "the loader never changes once chosen", table_.loaderDir());
    }

    void CheckLoaderDrop(const QStringList& paths, const DropOutcome& outcome) {
        Require(outcome.appended.isEmpty(), "the loader's drop adds no entry");
        if (paths.isEmpty()) {
            Require(outcome.loaderPath.isEmpty() && outcome.refused.isEmpty(),
                    "an empty drop does nothing");
            return;
        }
        const QString& loader = paths.first();
        const auto refused = [&](DropRefusal reason) {
            return outcome.loaderPath.isEmpty() && outcome.refused.size() == 1 &&
                   outcome.refused[0].path == loader && outcome.refused[0].reason == reason;
        };
        if (HasRefusedCharacter(loader)) {
            Require(refused(DropRefusal::ControlCharacter),
                    "a loader path with a control character is refused", loader);
            return;
        }
        if (HasBackslashInName(loader)) {
            Require(refused(DropRefusal::BackslashInName),
                    "a POSIX loader path with a backslash is refused", loader);
            return;
        }
        const QString cleaned = Cleaned(loader);
        if (IsFolder(cleaned)) {
            Require(refused(DropRefusal::FolderAsLoader), "a folder is refused as the loader",
                    loader);
            return;
        }
        Require(outcome.loaderPath == cleaned && outcome.refused.isEmpty(),
                "the first path of the first drop is the loader, cleaned; the rest is ignored",
                loader);
        loaderSet_ = true;
        loaderDir_ = DirOf(cleaned);
    }

    void CheckEntriesDrop(const QStringList& paths, const DropOutcome& outcome) {
        Require(outcome.loaderPath.isEmpty(), "a later drop does not choose the loader");
        Expected expected;
        for (const QString& path : paths) {
            const QString cleaned = Cleaned(path);
            if (PathRefused(path, cleaned) || !IsFolder(cleaned)) {
                CheckFile(path, outcome, expected);
                continue;
            }
            const QStringList images = DiskImagesIn(cleaned);
            if (images.isEmpty()) {
                Require(expected.refused < outcome.refused.size() &&
                            outcome.refused[expected.refused].path == path &&
                            outcome.refused[expected.refused].reason ==
                                DropRefusal::FolderWithoutImages,
                        "a folder without images is refused", path);
                ++expected.refused;
            }
            for (const QString& image : images) {
                CheckFile(image, outcome, expected);
            }
        }
        Require(expected.appended == outcome.appended.size() &&
                    expected.refused == outcome.refused.size(),
                "the outcome reports each path of the drop once");
        Require(outcome.nonAsciiPaths == expected.nonAscii,
                "exactly the appended paths whose menu path is not ASCII are reported");
    }

    // How far the outcome of a drop has been matched.
    struct Expected {
        qsizetype appended = 0;
        qsizetype refused = 0;
        QStringList nonAscii;
    };

    bool Outside(const QString& cleaned) const {
        if (cleaned.size() <= loaderDir_.size() || !cleaned.startsWith(loaderDir_, kFileNameCase)) {
            return true;
        }
        const QString rest = cleaned.mid(loaderDir_.size());
        return rest == QLatin1String("..") || rest.startsWith(QLatin1String("../")) ||
               rest.startsWith(QLatin1String("..\\"));
    }

    bool PathRefused(const QString& path, const QString& cleaned) const {
        return HasRefusedCharacter(path) || HasBackslashInName(path) || Outside(cleaned);
    }

    void CheckFile(const QString& path, const DropOutcome& outcome, Expected& expected) {
        const QString cleaned = Cleaned(path);
        const bool full = model_.size() == kMaxMenus;
        const bool control = HasRefusedCharacter(path);
        const bool backslash = HasBackslashInName(path);
        const bool outside = Outside(cleaned);
        if (full || control || backslash || outside) {
            Require(expected.refused < outcome.refused.size() &&
                        outcome.refused[expected.refused].path == path,
                    "each refused path is reported, in drop order", path);
            const DropRefusal reason = outcome.refused[expected.refused++].reason;
            Require((reason == DropRefusal::MenuFull && full) ||
                        (reason == DropRefusal::ControlCharacter && control) ||
                        (reason == DropRefusal::BackslashInName && backslash) ||
                        (reason == DropRefusal::OutsideLoaderDir && outside),
                    "a refusal gives a reason that holds", path);
            return;
        }
        const int index = static_cast<int>(model_.size());
        Require(expected.appended < outcome.appended.size() &&
                    outcome.appended[expected.appended++] == index,
                "each accepted path is appended at the end, in drop order", path);
        const QString menuPath = cleaned.mid(loaderDir_.size()).replace(u'\\', u'/');
        const _menu& entry = table_.At(index);
        Require(entry.title + Extension(cleaned) == menuPath,
                "the title is the cleaned menu path without its extension", path);
        CheckCommand(ToMenuCodePage(entry.command).bytes, cleaned, menuPath);
        model_.push_back(ModelEntry(entry.title, entry.command));
        Require(OnlyLineBreaksBelowSpace(model_.back().block),
                "no control byte other than CR LF line breaks comes from a dropped path", path);
        if (HasNonAscii(menuPath)) {
            expected.nonAscii.append(path);
        }
    }

    // What the loader reads from the command must be the file itself, as one word and
    // starting with "/", in the command form that the extension chooses.
    static void CheckCommand(const QByteArray& command, const QString& path,
                             const QString& menuPath) {
        const QList<QList<QByteArray>> expected = ExpectedCommandWords(
            AsciiUpper(Extension(path)), ToMenuCodePage(u'/' + menuPath).bytes);
        const QList<QByteArray> lines = SplitAt(command, "\r\n");
        Require(lines.size() == expected.size(), "the command has the lines of its form", path);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            Require(ReadCommandLineAsLoader(lines[i]) == expected[i],
                    "the loader reads the dropped file's path back as one word", path, lines[i]);
        }
    }

    TMenuTable table_;
    std::vector<Entry> model_;
    bool loaderSet_ = false;
    QString loaderDir_;
};

} // namespace
} // namespace tarnwick

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarnwick;
    FuzzedDataProvider input(data, size);
    Session session;
    for (int step = 0; step < kMaxSteps && input.remaining_bytes() > 0; ++step) {
        switch (input.ConsumeEnum<Step>()) {
        case Step::Drop: {
            QStringList paths;
            const int count = input.ConsumeIntegralInRange(0, 6);
            for (int i = 0; i < count; ++i) {
                paths.append(DroppedPath(input, session.table()));
            }
            session.Drop(paths);
            break;
        }
        case Step::DropMany: {
            const QString path = DroppedPath(input, session.table());
            // A full table of long paths makes every later step slow and finds nothing
            // that a few of them do not.
            const int most = std::clamp<int>(kManyCharacters / std::max<qsizetype>(1, path.size()),
                                             1, kMaxDropped);
            session.Drop(QStringList(input.ConsumeIntegralInRange(1, most), path));
            break;
        }
        case Step::Append: {
            const QString title = Pieces(input, 4);
            session.Append(title, Pieces(input, 8));
            break;
        }
        case Step::Replace: {
            const int i = AnyIndex(input, session.count());
            const QString title = Pieces(input, 4);
            session.Replace(i, title, Pieces(input, 8));
            break;
        }
        case Step::MoveUp:
            session.MoveUp(AnyIndex(input, session.count()));
            break;
        case Step::MoveDown:
            session.MoveDown(AnyIndex(input, session.count()));
            break;
        case Step::Delete:
            session.Delete(AnyIndex(input, session.count()));
            break;
        }
        session.ComposeAndCheck(TimeoutChoice(input));
    }
    // Syncing is what a write costs most; in memory (/dev/shm) it costs next to nothing.
    static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                          ? QStringLiteral("/dev/shm/tarnwick-fuzz-XXXXXX")
                                          : QDir::tempPath() + "/tarnwick-fuzz-XXXXXX");
    Require(folder.isValid(), "a folder to write into", folder.path());
    session.WriteAndCheck(TimeoutChoice(input), folder.path());
    return 0;
}
