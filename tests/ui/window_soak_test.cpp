#include "document/command_presets.h"
#include "tests/support/menu_lst_bytes.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>

using tarnwick::_menu;
using tarnwick::BoxKind;
using tarnwick::kMaxMenus;
using tarnwick::testing_support::kBanner;
using tarnwick::testing_support::kNoTimeoutLine;
using tarnwick::testing_support::kSeparator;
using tarnwick::testing_support::MainWindowFixture;
using tarnwick::testing_support::MessageBoxRecorder;
using tarnwick::testing_support::Shown;

namespace {

// A run is chosen by its seed (TARNWICK_SOAK_SEED) and length (TARNWICK_SOAK_ACTIONS).
constexpr quint32 kDefaultSeed = 20240611;
constexpr int kDefaultActions = 3000;
constexpr int kSessionActions = 500;
// Shrinking a failure re-runs its actions on fresh windows, which may take a while.
constexpr qint64 kShrinkBudgetMs = 60000;

// The three kinds of entry a dropped file makes, written out here apart from the code that
// makes them; `word` is the file's menu path as one word of the loader.
QString CdImage(const QString& word) {
    return QStringLiteral("find --set-root /%1\r\nmap /%1 (0xff) || map --mem /%1 (0xff)\r\n"
                          "map --hook\r\nchainloader (0xff)")
        .arg(word);
}

QString FloppyImage(const QString& word) {
    return QStringLiteral("find --set-root /%1\r\nmap --mem /%1 (fd0)\r\nmap --hook\r\n"
                          "chainloader (fd0)+1\r\nrootnoverify (fd0)")
        .arg(word);
}

QString ChainLoad(const QString& word) {
    return QStringLiteral("find --set-root /%1\r\nchainloader /%1").arg(word);
}

// A file in the loader folder and the entry its drop should make.
struct NamedFile {
    QString name;
    QString title;
    QString command;
    bool nonAscii; // a warning on the drop
};

// Plain, nested, with spaces, with Hangul and with characters CP949 lacks (a question on
// the write too), with a variable reference the loader would expand.
const QList<NamedFile> kNames = {
    {QStringLiteral("alpha.iso"), QStringLiteral("alpha"), CdImage(QStringLiteral("alpha.iso")),
     false},
    {QStringLiteral("Beta.img"), QStringLiteral("Beta"), FloppyImage(QStringLiteral("Beta.img")),
     false},
    {QStringLiteral("boot/x.iso"), QStringLiteral("boot/x"), CdImage(QStringLiteral("boot/x.iso")),
     false},
    {QStringLiteral("cd/one two.iso"), QStringLiteral("cd/one two"),
     CdImage(QStringLiteral("cd/one\\ two.iso")), false},
    {QStringLiteral("dos.IMA"), QStringLiteral("dos"), FloppyImage(QStringLiteral("dos.IMA")),
     false},
    {QStringLiteral("tools/memdisk"), QStringLiteral("tools/memdisk"),
     ChainLoad(QStringLiteral("tools/memdisk")), false},
    {QStringLiteral("v1.2/kernel"), QStringLiteral("v1.2/kernel"),
     ChainLoad(QStringLiteral("v1.2/kernel")), false},
    {QStringLiteral("spaced name.bin"), QStringLiteral("spaced name"),
     ChainLoad(QStringLiteral("spaced\\ name.bin")), false},
    {QStringLiteral("우분투.iso"), QStringLiteral("우분투"), CdImage(QStringLiteral("우분투.iso")),
     true},
    {QStringLiteral("Őrs.img"), QStringLiteral("Őrs"), FloppyImage(QStringLiteral("Őrs.img")),
     true},
    {QStringLiteral("%PATH%/a^b.iso"), QStringLiteral("%PATH%/a^b"),
     CdImage(QStringLiteral("%PATH^%/a^b.iso")), false},
    {QStringLiteral("menus"), QStringLiteral("menus"), ChainLoad(QStringLiteral("menus")), false},
};

// How the file manager spells the loader folder in the paths of a drop. Windows ignores the
// case of names, the drive letter's too, so there each spelling names the same folder and
// the entries must come out the same; elsewhere the case is part of a name, and the folder
// is spelt as the system gives it.
enum Spelling { kAsGiven, kCapitals, kSmallLetters, kSpellings };

QString SpellingNote(int spelling) {
#ifdef Q_OS_WIN
    if (spelling == kCapitals) {
        return QStringLiteral(", the folder in capitals");
    }
    if (spelling == kSmallLetters) {
        return QStringLiteral(", the folder in small letters");
    }
#else
    Q_UNUSED(spelling);
#endif
    return QString();
}

// Typed into the editor fields; "\n" is the Enter key.
const QStringList kTyped = {
    QStringLiteral("a"), QStringLiteral("Boot"), QStringLiteral(" x"),    QStringLiteral("한"),
    QStringLiteral("Ő"), QStringLiteral("\n"),   QStringLiteral("map\n"), QStringLiteral("9"),
};
// Pasted at the end of a field: control characters, line breaks of every kind, a command
// line that the loader would take for a new entry, U+2028, a character outside the BMP, and
// text past the 32,767 characters Qt's one-line edit would keep.
const QStringList kPasted = {
    QStringLiteral("A\tB\x01"
                   "C\x1A"
                   "D\x1B"
                   "E"),
    QStringLiteral("one\r\ntwo"),
    QStringLiteral("x\ny\rz"),
    QStringLiteral("\r\n  Title split"),
    QStringLiteral("x\u2028y"),
    QStringLiteral("😀"),
    QString(33000, u'L'),
};
const QList<int> kListKeys = {Qt::Key_Up,    Qt::Key_Down, Qt::Key_Left,
                              Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
// Type-ahead letters; q matches no title.
const QString kTypeAhead = QStringLiteral("abcdtsvq");

enum class Kind {
    Drop,        // names: the files of one drop (the loader first, while none is set);
                 // number: the Spelling of their folder
    NonFileDrop, // number: which kind of drop that names no file
    ClickRow,    // number: the row from the top (0 the first), or from the bottom (-1 the
                 // last), so that a shortened run still clicks a row in the same place
    ListKey,     // number: the key
    TypeAhead,   // number: the letter in kTypeAhead, typed after Home
    Backspace,   // Home, then Backspace in the list
    TypeTitle,   // text
    TypeCommand, // text
    PasteTitle,  // number: the text in kPasted, pasted at the end with Ctrl+V
    PasteCommand,
    EraseTitle, // Backspace at the end of the field
    EraseCommand,
    Click,   // text: the button; number for btnMake: the answers to its questions in turn,
             // bit 0 the first (1 Yes), bit 1 the second
    Add,     // number: the preset picked; text: the dialog's button
    TimeOut, // number: the key, up or down
    Close,   // the window's close button, answered No
};

struct Action {
    Kind kind;
    int number = 0;
    QString text;
    QStringList names;
};

QString KeyName(int key) {
    return QKeySequence(key).toString();
}

QString Describe(const Action& action) {
    switch (action.kind) {
    case Kind::Drop:
        return QStringLiteral("drop %1%2")
            .arg(action.names.join(QStringLiteral(", ")), SpellingNote(action.number));
    case Kind::PasteTitle:
    case Kind::PasteCommand:
        return QStringLiteral("paste %1 at the end of %2")
            .arg(kPasted.at(action.number).size() > 40
                     ? QStringLiteral("%1 characters").arg(kPasted.at(action.number).size())
                     : Shown(kPasted.at(action.number)),
                 action.kind == Kind::PasteTitle ? QStringLiteral("edtTitle")
                                                 : QStringLiteral("mmoCommand"));
    case Kind::Close:
        return QStringLiteral("close the window, answering No");
    case Kind::NonFileDrop:
        return QStringList{QStringLiteral("an empty drop"), QStringLiteral("a drop of a link"),
                           QStringLiteral("a drop of text")}
            .at(action.number);
    case Kind::ClickRow:
        return action.number >= 0
                   ? QStringLiteral("click row %1 from the top").arg(action.number + 1)
                   : QStringLiteral("click row %1 from the bottom").arg(-action.number);
    case Kind::ListKey:
        return QStringLiteral("%1 in the list").arg(KeyName(action.number));
    case Kind::TypeAhead:
        return QStringLiteral("Home, then %1 in the list").arg(kTypeAhead.at(action.number));
    case Kind::Backspace:
        return QStringLiteral("Home, then Backspace in the list");
    case Kind::TypeTitle:
        return QStringLiteral("type %1 in edtTitle").arg(Shown(action.text));
    case Kind::TypeCommand:
        return QStringLiteral("type %1 in mmoCommand").arg(Shown(action.text));
    case Kind::EraseTitle:
        return QStringLiteral("Backspace at the end of edtTitle");
    case Kind::EraseCommand:
        return QStringLiteral("Backspace at the end of mmoCommand");
    case Kind::Click:
        return action.text == QLatin1String("btnMake")
                   ? QStringLiteral("click btnMake, answering %1 then %2")
                         .arg(action.number & 1 ? "Yes" : "No", action.number & 2 ? "Yes" : "No")
                   : QStringLiteral("click %1").arg(action.text);
    case Kind::Add:
        return QStringLiteral("click btnAdd, pick preset %1, click %2")
            .arg(action.number)
            .arg(action.text);
    case Kind::TimeOut:
        return QStringLiteral("%1 in cboTimeOut").arg(KeyName(action.number));
    }
    return QString();
}

// What the window should show, kept by the rules of the window alone.
struct Model {
    QString loaderPath;
    QList<_menu> entries;
    int selected = -1;
    QString title;   // what edtTitle shows
    QString command; // what mmoCommand shows, CR LF between lines
    bool apply = false;
    int timeOut = 0;
    QList<BoxKind> boxes; // the boxes the last action shows
    // What the last write left: its entries and timeout, and the bytes of menu.lst.
    QList<_menu> writtenEntries;
    int writtenTimeOut = 0;
    std::optional<QByteArray> file;

    bool full() const { return entries.size() == kMaxMenus; }
    bool pending() const { return selected >= 0 && entries[selected] != _menu{title, command}; }
    // Whether closing would lose what the window shows.
    bool unwritten() const {
        QList<_menu> shown = entries;
        if (selected >= 0) {
            shown[selected] = _menu{title, command};
        }
        return shown != writtenEntries || timeOut != writtenTimeOut;
    }
    bool upEnabled() const { return selected > 0; }
    bool downEnabled() const { return selected >= 0 && selected < entries.size() - 1; }
    bool deleteEnabled() const { return !entries.isEmpty(); }

    void Show(int i) {
        selected = i;
        title = entries[i].title;
        command = entries[i].command;
    }
    void Pick(int i) {
        if (!entries.isEmpty()) {
            Show(i);
        }
        apply = false;
    }
    void KeyInField() {
        if (!entries.isEmpty()) {
            apply = true;
        }
    }
    bool enabled(const QString& button) const {
        if (button == QLatin1String("btnUp")) {
            return upEnabled();
        }
        if (button == QLatin1String("btnDown")) {
            return downEnabled();
        }
        if (button == QLatin1String("btnDelete")) {
            return deleteEnabled();
        }
        if (button == QLatin1String("btnAffect")) {
            return apply;
        }
        return true;
    }
};

// A field's text after Backspace at its end: the last character (a pair of surrogates
// included), or the last line break.
QString Erased(QString command) {
    const bool twoUnits = command.endsWith(QStringLiteral("\r\n")) ||
                          (command.size() >= 2 && command.back().isLowSurrogate());
    command.chop(twoUnits ? 2 : 1);
    return command;
}

QString TypedCommand(const QString& typed) {
    QString command = typed;
    return command.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// The CP949 codes of the few characters outside ASCII that the actions bring in and CP949
// has; each other character outside ASCII is written as one "?".
const QHash<char32_t, QByteArray> kCp949 = {
    {U'우', "\xBF\xEC"},
    {U'분', "\xBA\xD0"},
    {U'투', "\xC5\xF5"},
    {U'한', "\xC7\xD1"},
};

QByteArray InCodePage(const QString& text, bool* lacking = nullptr) {
    QByteArray bytes;
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80) {
            bytes.append(static_cast<char>(c));
        } else if (kCp949.contains(c)) {
            bytes.append(kCp949.value(c));
        } else {
            bytes.append('?');
            if (lacking) {
                *lacking = true;
            }
        }
    }
    return bytes;
}

bool LacksCharacters(const QList<_menu>& entries) {
    bool lacking = false;
    for (const _menu& entry : entries) {
        InCodePage(entry.title + entry.command, &lacking);
    }
    return lacking;
}

// The whole menu.lst for the model's entries: the banner, the timeout line, one block each.
QByteArray MenuBytes(const QList<_menu>& entries, int timeOut) {
    QByteArray bytes = kBanner;
    bytes += timeOut == 0 ? kNoTimeoutLine : "timeout " + QByteArray::number(timeOut);
    bytes += "\r\n\r\n";
    for (const _menu& entry : entries) {
        bytes += "\r\n\r\n" + kSeparator + "\r\ntitle " + InCodePage(entry.title) + "\r\n" +
                 InCodePage(entry.command) + "\r\n";
    }
    return bytes;
}

// Whether the loader could read the entry back as typed: no control character in the title
// or in a command line, and no command line that the loader would take for a new title.
bool Writable(const _menu& entry) {
    const auto control = [](const QString& text) {
        return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
    };
    if (control(entry.title)) {
        return false;
    }
    for (const QString& line : entry.command.split(QStringLiteral("\r\n"))) {
        const QString words = line.mid(line.indexOf(QRegularExpression(QStringLiteral("[^ ]"))));
        if (control(line) || words.startsWith(QStringLiteral("title"), Qt::CaseInsensitive)) {
            return false;
        }
    }
    return true;
}

// What a field holds after text is pasted at its end: a title keeps what comes before the
// text's first line break; in commands CR LF, LF and CR each break the line, and U+2028 is a
// character like any other, in both.
QString PastedTitle(const QString& text) {
    return text.left(text.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
}

QString PastedCommand(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// The same action made simpler: fewer files in a drop, a row nearer the top, an earlier
// preset.
QList<Action> Simpler(const Action& action) {
    QList<Action> simpler;
    if (action.kind == Kind::Drop) {
        for (int i = 0; i < action.names.size() && action.names.size() > 1; ++i) {
            simpler.append(action);
            simpler.last().names.removeAt(i);
        }
    } else if (action.kind == Kind::ClickRow && action.number < -1) {
        for (int number = -1; number > action.number; --number) {
            simpler.append(action);
            simpler.last().number = number;
        }
    } else if (action.kind == Kind::ClickRow || action.kind == Kind::Add) {
        for (int number = 0; number < action.number; ++number) {
            simpler.append(action);
            simpler.last().number = number;
        }
    }
    return simpler;
}

quint32 EnvironmentNumber(const char* name, quint32 fallback) {
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// The generator: std::mt19937's numbers are the same everywhere, unlike the standard
// distributions, so a seed replays the same actions on every platform.
class Dice {
public:
    explicit Dice(quint32 seed)
        : engine_(seed) {}
    int Below(int n) { return static_cast<int>(engine_() % static_cast<quint32>(n)); }
    template <class List>
    const auto& Any(const List& list) {
        return list.at(Below(static_cast<int>(list.size())));
    }

private:
    std::mt19937 engine_;
};

} // namespace

// A long random sequence of what a user does, each action through real events, and after
// each one the window compared with a model of what it should show.
class WindowSoakTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomUserActions();

private:
    Action Next(Dice& dice, const Model& model, bool filling) const;
    // Runs actions on a fresh window, each made by next() for the state the model is in,
    // until next() makes none or one fails; returns the failure. `performed` gets the
    // actions run, the failing one last, and `done` their descriptions.
    using NextAction = std::function<std::optional<Action>(const Model&)>;
    QString Run(const NextAction& next, QList<Action>* performed, QStringList* done);
    QString Replay(const QList<Action>& actions, QList<Action>* performed, QStringList* done);
    void Report(quint32 seed, int session, const QList<Action>& actions, const QString& failure);
    QString Perform(const Action& action, Model& model);
    QString Mismatch(const Model& model) const;
    bool Apply(Model& model) const;
    QString Write(int answers, Model& model);
    QString CheckFile(const Model& model) const;
    QString FocusedOn(const char* name) const;
    QString Spelt(const QString& name, int spelling) const;
    void TypeInto(QWidget* field, const QString& text);
    void DropNonFile(int kind);
    QList<Action> Shrink(QList<Action> actions, bool* stopped);
};

void WindowSoakTest::initTestCase() {
    tarnwick::SetUpFonts();
    // A close that asks nothing closes the window, which is then shown again: the test
    // goes on.
    QApplication::setQuitOnLastWindowClosed(false);
}

Action WindowSoakTest::Next(Dice& dice, const Model& model, bool filling) const {
    Action action;
    const int roll = dice.Below(100);
    if (roll < 8) {
        action.kind = Kind::Drop;
        // Mostly a file or two; enough at once to come near the limit often in a filling
        // session, and rarely in the others.
        const bool many = dice.Below(filling ? 4 : 60) == 0;
        const int files = many ? 10 + dice.Below(30) : 1 + dice.Below(2);
        for (int i = 0; i < files; ++i) {
            action.names.append(dice.Any(kNames).name);
        }
        // Drawn on every platform, so that a seed makes the same actions everywhere.
        action.number = dice.Below(kSpellings);
    } else if (roll < 10) {
        action.kind = Kind::NonFileDrop;
        action.number = dice.Below(3);
    } else if (roll < 22) {
        action.kind = Kind::ClickRow;
        const int count = static_cast<int>(model.entries.size());
        const int row = dice.Below(std::max(count, 1));
        action.number = row < count / 2 ? row : row - count;
    } else if (roll < 30) {
        action.kind = Kind::ListKey;
        action.number = dice.Any(kListKeys);
    } else if (roll < 34) {
        action.kind = Kind::TypeAhead;
        action.number = dice.Below(kTypeAhead.size());
    } else if (roll < 35) {
        action.kind = Kind::Backspace;
    } else if (roll < 42) {
        action.kind = Kind::TypeTitle;
        action.text = dice.Any(kTyped);
        action.text.remove(u'\n');
    } else if (roll < 49) {
        action.kind = Kind::TypeCommand;
        action.text = dice.Any(kTyped);
    } else if (roll < 51) {
        action.kind = Kind::EraseTitle;
    } else if (roll < 53) {
        action.kind = Kind::EraseCommand;
    } else if (roll < 60) {
        action.kind = dice.Below(2) == 0 ? Kind::PasteTitle : Kind::PasteCommand;
        // The long text rarely: every paint of the list lays it out whole.
        do {
            action.number = dice.Below(static_cast<int>(kPasted.size()));
        } while (kPasted.at(action.number).size() > 1000 && dice.Below(4) != 0);
    } else if (roll < 61) {
        action.kind = Kind::Close;
    } else if (roll < 96) {
        // One of the enabled buttons, moving and deleting more often than the others.
        static const QStringList buttons = {
            QStringLiteral("btnUp"),     QStringLiteral("btnUp"),     QStringLiteral("btnDown"),
            QStringLiteral("btnDown"),   QStringLiteral("btnDelete"), QStringLiteral("btnDelete"),
            QStringLiteral("btnDelete"), QStringLiteral("btnAffect"), QStringLiteral("btnAffect"),
            QStringLiteral("btnMake"),   QStringLiteral("btnHelp1"),  QStringLiteral("btnAdd"),
            QStringLiteral("btnAdd")};
        QStringList enabled;
        for (const QString& button : buttons) {
            if (model.enabled(button)) {
                enabled.append(button);
            }
        }
        action.text = dice.Any(enabled);
        action.kind = action.text == QLatin1String("btnAdd") ? Kind::Add : Kind::Click;
        if (action.text == QLatin1String("btnMake")) {
            action.number = dice.Below(4);
        }
        if (action.kind == Kind::Add) {
            action.number = dice.Below(static_cast<int>(tarnwick::CommandPresets.size()));
            action.text =
                dice.Below(4) == 0 ? QStringLiteral("btnCancel") : QStringLiteral("btnInput");
        }
    } else {
        action.kind = Kind::TimeOut;
        action.number = dice.Below(3) == 0 ? Qt::Key_Up : Qt::Key_Down;
    }
    return action;
}

void WindowSoakTest::TypeInto(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        if (c == u'\n') {
            QTest::keyClick(field, Qt::Key_Return);
        } else if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void WindowSoakTest::DropNonFile(int kind) {
    auto* mime = new QMimeData;
    if (kind == 1) {
        mime->setUrls({QUrl(QStringLiteral("https://example.org/x.iso"))});
    } else if (kind == 2) {
        mime->setText(Path(QStringLiteral("x.iso")));
    }
    Drop(mime);
}

// Drives the window and moves the model the way the window should move; returns what went
// wrong on the way, if anything.
QString WindowSoakTest::Perform(const Action& action, Model& model) {
    model.boxes.clear();
    const int count = static_cast<int>(model.entries.size());
    switch (action.kind) {
    case Kind::Drop: {
        // While there is none, the drop's first file is the loader, and the rest is ignored.
        // A write checks that the loader is still there, so it is a real file.
        const bool choosesLoader = model.loaderPath.isEmpty();
        QStringList paths;
        if (choosesLoader) {
            MakeFile(QStringLiteral("grldr"));
            paths.append(Spelt(QStringLiteral("grldr"), action.number));
        }
        for (const QString& name : action.names) {
            paths.append(Spelt(name, action.number));
        }
        const tarnwick::testing_support::DropResult result = Drop(FilesMime(paths));
        if (!result.enterAccepted || !result.dropAccepted) {
            return QStringLiteral("the list refused local files");
        }
        if (choosesLoader) {
            model.loaderPath = paths.first();
            break;
        }
        bool refused = false;
        bool nonAscii = false;
        for (const QString& name : action.names) {
            if (model.full()) {
                refused = true;
                continue;
            }
            const NamedFile& file =
                *std::find_if(kNames.cbegin(), kNames.cend(),
                              [&name](const NamedFile& f) { return f.name == name; });
            model.entries.append(_menu{file.title, file.command});
            nonAscii = nonAscii || file.nonAscii;
            model.Show(static_cast<int>(model.entries.size()) - 1);
        }
        if (refused) {
            model.boxes.append(BoxKind::Warning);
        }
        if (nonAscii) {
            model.boxes.append(BoxKind::Warning);
        }
        break;
    }
    case Kind::NonFileDrop:
        DropNonFile(action.number);
        break;
    case Kind::ClickRow:
        if (count == 0) {
            // Below the rows: no pick.
            QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, QPoint(20, 200));
        } else {
            const int row = std::clamp(action.number >= 0 ? action.number : count + action.number,
                                       0, count - 1);
            ClickRow(row);
            model.Pick(row);
        }
        break;
    case Kind::ListKey:
        QTest::keyClick(List(), Qt::Key(action.number));
        if (count > 0) {
            int row = model.selected;
            if (action.number == Qt::Key_Up || action.number == Qt::Key_Left) {
                --row;
            } else if (action.number == Qt::Key_Down || action.number == Qt::Key_Right) {
                ++row;
            } else if (action.number == Qt::Key_Home) {
                row = 0;
            } else {
                row = count - 1;
            }
            model.Pick(std::clamp(row, 0, count - 1));
        }
        break;
    case Kind::TypeAhead: {
        // Home forgets the letters typed before, whenever they were typed.
        QTest::keyClick(List(), Qt::Key_Home);
        const QChar letter = kTypeAhead.at(action.number);
        QTest::keyClick(List(), letter.toLatin1());
        if (count > 0) {
            model.Pick(0);
            for (int i = 0; i < count; ++i) {
                if (model.entries[i].title.startsWith(letter, Qt::CaseInsensitive)) {
                    model.Pick(i);
                    break;
                }
            }
        }
        break;
    }
    case Kind::Backspace:
        QTest::keyClick(List(), Qt::Key_Home);
        QTest::keyClick(List(), Qt::Key_Backspace);
        // A pick even on an empty list, with no entry to show.
        model.Pick(0);
        break;
    case Kind::TypeTitle:
        QTest::keyClick(Title(), Qt::Key_End);
        TypeInto(Title(), action.text);
        model.KeyInField();
        model.title += action.text;
        break;
    case Kind::TypeCommand:
        QTest::keyClick(Command(), Qt::Key_End, Qt::ControlModifier);
        TypeInto(Command(), action.text);
        model.KeyInField();
        model.command += TypedCommand(action.text);
        break;
    case Kind::PasteTitle:
        QApplication::clipboard()->setText(kPasted.at(action.number));
        QTest::keyClick(Title(), Qt::Key_End);
        QTest::keyClick(Title(), Qt::Key_V, Qt::ControlModifier);
        model.KeyInField();
        model.title += PastedTitle(kPasted.at(action.number));
        break;
    case Kind::PasteCommand:
        QApplication::clipboard()->setText(kPasted.at(action.number));
        QTest::keyClick(Command(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(Command(), Qt::Key_V, Qt::ControlModifier);
        model.KeyInField();
        model.command += PastedCommand(kPasted.at(action.number));
        break;
    case Kind::EraseTitle:
        QTest::keyClick(Title(), Qt::Key_End);
        QTest::keyClick(Title(), Qt::Key_Backspace);
        model.KeyInField();
        model.title = Erased(model.title);
        break;
    case Kind::EraseCommand:
        QTest::keyClick(Command(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(Command(), Qt::Key_Backspace);
        model.KeyInField();
        model.command = Erased(model.command);
        break;
    case Kind::Click: {
        if (action.text == QLatin1String("btnMake")) {
            return Write(action.number, model);
        }
        const QByteArray button = action.text.toLatin1();
        const bool enabled = model.enabled(action.text);
        Click(button.constData());
        if (!enabled) {
            break;
        }
        const int i = model.selected;
        if (action.text == QLatin1String("btnUp")) {
            model.entries.swapItemsAt(i, i - 1);
            model.selected = i - 1;
        } else if (action.text == QLatin1String("btnDown")) {
            model.entries.swapItemsAt(i, i + 1);
            model.selected = i + 1;
        } else if (action.text == QLatin1String("btnDelete")) {
            model.entries.removeAt(i);
            if (model.entries.isEmpty()) {
                model.selected = -1;
                model.title.clear();
                model.command.clear();
            } else {
                model.Show(std::min(i, static_cast<int>(model.entries.size()) - 1));
            }
            return FocusedOn("lbxMenuList");
        } else if (action.text == QLatin1String("btnAffect")) {
            if (!Apply(model)) {
                return QString();
            }
            model.apply = false;
            return FocusedOn("lbxMenuList");
        } else if (action.text == QLatin1String("btnHelp1")) {
            model.boxes.append(BoxKind::Information);
        }
        break;
    }
    case Kind::Add: {
        if (model.loaderPath.isEmpty() || model.full()) {
            model.boxes.append(BoxKind::Warning);
            Click("btnAdd");
            break;
        }
        const QByteArray button = action.text.toLatin1();
        AnswerDialog(action.number, button.constData());
        Click("btnAdd");
        if (dialog->isVisible()) {
            return QStringLiteral("the dialog is still open");
        }
        if (action.text == QLatin1String("btnInput")) {
            const tarnwick::CommandPreset& preset = tarnwick::CommandPresets.at(action.number);
            model.entries.append(_menu{preset.title, preset.command});
            model.Show(static_cast<int>(model.entries.size()) - 1);
        }
        break;
    }
    case Kind::TimeOut:
        QTest::keyClick(TimeOut(), Qt::Key(action.number));
        model.timeOut = std::clamp(model.timeOut + (action.number == Qt::Key_Down ? 1 : -1), 0, 15);
        break;
    case Kind::Close:
        boxes->answerQuestionsWith(false);
        window->close();
        boxes->answerQuestionsWith(true);
        if (model.unwritten()) {
            model.boxes.append(BoxKind::Question);
        } else {
            // Nothing to lose: the window closed, and the session goes on in it shown again.
            if (window->isVisible()) {
                return QStringLiteral("the window did not close");
            }
            window->show();
            if (!QTest::qWaitForWindowActive(window.get())) {
                return QStringLiteral("the window shown again is not active");
            }
        }
        break;
    }
    return QString();
}

// The fields into the selected entry, as √ does: refused with a warning when the loader
// could not read them back. Whether they went in.
bool WindowSoakTest::Apply(Model& model) const {
    if (model.selected < 0) {
        return true;
    }
    const _menu edited{model.title, model.command};
    if (!Writable(edited)) {
        model.boxes.append(BoxKind::Warning);
        return false;
    }
    model.entries[model.selected] = edited;
    return true;
}

// ⒪: asks about an edit shown but not applied, then about characters CP949 lacks, each
// answered by the next bit of `answers`, then writes, or leaves the file as it was.
QString WindowSoakTest::Write(int answers, Model& model) {
    if (model.entries.isEmpty()) {
        model.boxes.append(BoxKind::Information);
        Click("btnMake");
        return CheckFile(model);
    }
    // The questions get the answers in the order they come, in the model as in the window;
    // the comparison of the boxes shown catches any other order.
    int asked = 0;
    const auto ask = [&] {
        model.boxes.append(BoxKind::Question);
        return ((answers >> asked++) & 1) != 0;
    };
    boxes->answerQuestionsInTurn({(answers & 1) != 0, (answers & 2) != 0});
    bool write = true;
    if (model.pending() && ask()) {
        write = Apply(model);
        model.apply = model.apply && !write;
    }
    if (write && LacksCharacters(model.entries)) {
        write = ask();
    }
    Click("btnMake");
    boxes->answerQuestionsInTurn({});
    if (write) {
        model.file = MenuBytes(model.entries, model.timeOut);
        model.writtenEntries = model.entries;
        model.writtenTimeOut = model.timeOut;
    }
    return CheckFile(model);
}

QString WindowSoakTest::FocusedOn(const char* name) const {
    const QWidget* focus = window->focusWidget();
    const QByteArray actual = focus ? focus->objectName().toUtf8() : QByteArray("(none)");
    return actual == name ? QString()
                          : QStringLiteral("the focus is on %1, not on %2")
                                .arg(QString::fromUtf8(actual), QString::fromLatin1(name));
}

// The native path of a file in the loader folder, the folder spelt as a drop may spell it.
QString WindowSoakTest::Spelt(const QString& name, int spelling) const {
    QString dir = QDir::toNativeSeparators(folder->path());
#ifdef Q_OS_WIN
    if (spelling == kCapitals) {
        dir = dir.toUpper();
    } else if (spelling == kSmallLetters) {
        dir = dir.toLower();
    }
#else
    Q_UNUSED(spelling);
#endif
    return dir + QDir::separator() + QDir::toNativeSeparators(name);
}

// menu.lst holds the bytes the model wrote last, or is not there; beside it is the loader
// alone.
QString WindowSoakTest::CheckFile(const Model& model) const {
    const QString menuPath = Path(QStringLiteral("menu.lst"));
    if (!model.file) {
        return QFile::exists(menuPath) ? QStringLiteral("menu.lst was written") : QString();
    }
    QFile file(menuPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("no menu.lst written");
    }
    const QByteArray bytes = file.readAll();
    if (bytes != *model.file) {
        const qsizetype size = std::min(bytes.size(), model.file->size());
        qsizetype at = 0;
        while (at < size && bytes[at] == model.file->at(at)) {
            ++at;
        }
        return QStringLiteral("menu.lst differs from the model's from byte %1: %2; expected %3")
            .arg(at)
            .arg(QString::fromLatin1(bytes.mid(at, 40).toPercentEncoding()),
                 QString::fromLatin1(model.file->mid(at, 40).toPercentEncoding()));
    }
    const QStringList left =
        QDir(folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (left != QStringList{QStringLiteral("grldr"), QStringLiteral("menu.lst")}) {
        return QStringLiteral("the folder holds %1").arg(left.join(QStringLiteral(", ")));
    }
    return QString();
}

// The window against the model: the table and the list hold the model's entries in order,
// the selection designates an entry whenever there is one, the fields show what the model
// says, every button is enabled by its rule, and the action showed the boxes it should.
QString WindowSoakTest::Mismatch(const Model& model) const {
    QStringList problems;
    const auto expect = [&problems](bool holds, const QString& problem) {
        if (!holds) {
            problems.append(problem);
        }
    };
    QStringList titles;
    bool sameEntries = window->table().count() == model.entries.size();
    for (int i = 0; i < model.entries.size(); ++i) {
        titles.append(model.entries[i].title);
        const _menu& entry = window->table().At(i);
        sameEntries = sameEntries && entry.title == model.entries[i].title &&
                      entry.command == model.entries[i].command;
    }
    expect(sameEntries, QStringLiteral("the table holds %1 entries titled %2; expected %3")
                            .arg(window->table().count())
                            .arg(Shown(TableTitles().join(u'|')), Shown(titles.join(u'|'))));
    expect(ListTitles() == TableTitles(),
           QStringLiteral("the list shows %1, the table holds %2")
               .arg(Shown(ListTitles().join(u'|')), Shown(TableTitles().join(u'|'))));
    const QList<QListWidgetItem*> selected = List()->selectedItems();
    const int selectedRow = selected.size() == 1 ? List()->row(selected.first()) : -1;
    expect(selected.size() <= 1, QStringLiteral("%1 rows selected").arg(selected.size()));
    expect(selectedRow == model.selected,
           QStringLiteral("row %1 selected; expected %2").arg(selectedRow).arg(model.selected));
    expect(model.entries.isEmpty() || selectedRow >= 0,
           QStringLiteral("no entry selected among %1").arg(model.entries.size()));
    expect(Title()->text() == model.title, QStringLiteral("edtTitle shows %1; expected %2")
                                               .arg(Shown(Title()->text()), Shown(model.title)));
    expect(Command()->commandText() == model.command,
           QStringLiteral("mmoCommand shows %1; expected %2")
               .arg(Shown(Command()->commandText()), Shown(model.command)));
    for (const char* name :
         {"btnUp", "btnDown", "btnDelete", "btnAffect", "btnAdd", "btnMake", "btnHelp1"}) {
        const bool enabled = Button(name)->isEnabled();
        expect(enabled == model.enabled(QString::fromLatin1(name)),
               QStringLiteral("%1 is %2").arg(name, enabled ? "enabled" : "disabled"));
    }
    expect(Control<QLineEdit>("edtGrldrPath")->text() == model.loaderPath,
           QStringLiteral("edtGrldrPath shows %1").arg(Shown(model.loaderPath)));
    expect(TimeOut()->currentIndex() == model.timeOut,
           QStringLiteral("cboTimeOut is at %1; expected %2")
               .arg(TimeOut()->currentIndex())
               .arg(model.timeOut));
    // Compared by name: Qt 6.4 compares two empty lists of enums with memcmp on null.
    QStringList shown;
    for (const tarnwick::MessageBoxRequest& box : boxes->boxes()) {
        shown.append(MessageBoxRecorder::KindName(box.kind));
    }
    QStringList expectedBoxes;
    for (const BoxKind kind : model.boxes) {
        expectedBoxes.append(MessageBoxRecorder::KindName(kind));
    }
    expect(shown == expectedBoxes, QStringLiteral("boxes shown: %1; expected: %2")
                                       .arg(boxes->describe(), expectedBoxes.join(u' ')));
    return problems.join(QStringLiteral("; "));
}

QString WindowSoakTest::Run(const NextAction& next, QList<Action>* performed, QStringList* done) {
    CloseWindow();
    OpenWindow();
    Model model;
    while (const std::optional<Action> action = next(model)) {
        performed->append(*action);
        boxes->clear();
        const bool choosesLoader = action->kind == Kind::Drop && model.loaderPath.isEmpty();
        QString failure = Perform(*action, model);
        if (done) {
            done->append(Describe(*action) +
                         (choosesLoader ? QStringLiteral(" (the loader first)") : QString()));
        }
        if (failure.isEmpty()) {
            failure = Mismatch(model);
        }
        if (!failure.isEmpty()) {
            return failure;
        }
    }
    return QString();
}

QString WindowSoakTest::Replay(const QList<Action>& actions, QList<Action>* performed,
                               QStringList* done) {
    int i = 0;
    return Run(
        [&actions, &i](const Model&) {
            return i < actions.size() ? std::optional<Action>(actions[i++]) : std::nullopt;
        },
        performed, done);
}

// The shortest list that still fails, found on fresh windows: halves, quarters and so on
// down to single actions are left out as long as what remains fails (delta debugging),
// then each action is made simpler where that still fails, and again until neither helps.
QList<Action> WindowSoakTest::Shrink(QList<Action> actions, bool* stopped) {
    QElapsedTimer clock;
    clock.start();
    // Keeps the candidate, up to its failing action, if it fails.
    const auto keepIfFails = [this, &actions](const QList<Action>& candidate) {
        QList<Action> performed;
        if (candidate.isEmpty() || Replay(candidate, &performed, nullptr).isEmpty()) {
            return false;
        }
        actions = performed;
        return true;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (int chunk = static_cast<int>(actions.size()) / 2; chunk >= 1; chunk /= 2) {
            for (int start = 0; start < actions.size();) {
                if (clock.elapsed() > kShrinkBudgetMs) {
                    *stopped = true;
                    return actions;
                }
                QList<Action> candidate = actions;
                candidate.remove(start, std::min<qsizetype>(chunk, candidate.size() - start));
                if (keepIfFails(candidate)) {
                    changed = true;
                } else {
                    start += chunk;
                }
            }
        }
        for (int i = 0; i < actions.size(); ++i) {
            for (const Action& simpler : Simpler(actions[i])) {
                QList<Action> candidate = actions;
                candidate[i] = simpler;
                if (keepIfFails(candidate)) {
                    changed = true;
                    break;
                }
            }
        }
    }
    return actions;
}

void WindowSoakTest::randomUserActions() {
    const quint32 seed = EnvironmentNumber("TARNWICK_SOAK_SEED", kDefaultSeed);
    const int count = static_cast<int>(EnvironmentNumber("TARNWICK_SOAK_ACTIONS", kDefaultActions));
    qInfo("seed %u, %d actions", seed, count);

    // Sessions on fresh windows, so that the start (no loader, a first few entries) comes
    // up again and again; the actions are made as a session goes, for the model's state.
    Dice dice(seed);
    for (int first = 0, session = 0; first < count; first += kSessionActions, ++session) {
        const int length = std::min(kSessionActions, count - first);
        const bool filling = session % 2 == 1;
        int made = 0;
        QList<Action> actions;
        const QString failure = Run(
            [&](const Model& model) {
                return made++ < length ? std::optional<Action>(Next(dice, model, filling))
                                       : std::nullopt;
            },
            &actions, nullptr);
        if (!failure.isEmpty()) {
            Report(seed, session, actions, failure);
            return;
        }
    }
    CloseWindow();
}

void WindowSoakTest::Report(quint32 seed, int session, const QList<Action>& actions,
                            const QString& failure) {
    bool stopped = false;
    const QList<Action> shortest = Shrink(actions, &stopped);
    QList<Action> performed;
    QStringList done;
    const QString shortFailure = Replay(shortest, &performed, &done);
    CloseWindow();
    QStringList lines = {
        QStringLiteral("seed %1 (TARNWICK_SOAK_SEED=%1), session %2: action %3 failed: %4")
            .arg(seed)
            .arg(session + 1)
            .arg(actions.size())
            .arg(failure),
        QStringLiteral("the shortest list found%1, %2 actions on a fresh window, fails with: %3")
            .arg(stopped ? QStringLiteral(" (shrinking stopped for time)") : QString())
            .arg(shortest.size())
            .arg(shortFailure)};
    for (int i = 0; i < done.size(); ++i) {
        lines.append(QStringLiteral("%1. %2").arg(i + 1).arg(done[i]));
    }
    QFAIL(qPrintable(lines.join(u'\n')));
}

QTEST_MAIN(WindowSoakTest)
#include "window_soak_test.moc"
