#include "document/dropped_file_entries.h"

#include "document/loader_words.h"
#include "document/path_containment.h"

#include <algorithm>

namespace tarnwick {

namespace {

// Windows paths are read on every platform, so "\" and the drive colon separate names
// as well as "/".
bool IsSeparator(QChar c) {
    return c == u'\\' || c == u'/' || c == u':';
}

// Where the file-name part begins: just after the last separator, or at 0.
int FileNameStart(const QString& path) {
    const auto last = std::find_if(path.crbegin(), path.crend(), IsSeparator);
    return static_cast<int>(path.crend() - last);
}

// Only a to z change: a full Unicode upper-casing turns "ı" into "I", and x.ıso would
// then be taken for a CD image.
QString AsciiUpper(QString text) {
    for (QChar& c : text) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - u'a' + u'A');
        }
    }
    return text;
}

// From the last "." of the file-name part to its end, upper-cased; empty without a dot.
QString UpperExtension(const QString& path) {
    const int dot = path.lastIndexOf(u'.');
    if (dot < FileNameStart(path)) {
        return QString();
    }
    return AsciiUpper(path.mid(dot));
}

QString CdImageCommand(const QString& word) {
    return QStringLiteral("find --set-root /") + word + QStringLiteral("\r\n") +
           QStringLiteral("map /") + word + QStringLiteral(" (0xff) || map --mem /") + word +
           QStringLiteral(" (0xff)\r\n") + QStringLiteral("map --hook\r\n") +
           QStringLiteral("chainloader (0xff)");
}

QString FloppyImageCommand(const QString& word) {
    return QStringLiteral("find --set-root /") + word + QStringLiteral("\r\n") +
           QStringLiteral("map --mem /") + word + QStringLiteral(" (fd0)\r\n") +
           QStringLiteral("map --hook\r\n") + QStringLiteral("chainloader (fd0)+1\r\n") +
           QStringLiteral("rootnoverify (fd0)");
}

QString ChainLoadCommand(const QString& word) {
    return QStringLiteral("find --set-root /") + word + QStringLiteral("\r\n") +
           QStringLiteral("chainloader /") + word;
}

// A line break would add lines to menu.lst, and the loader stops reading the menu at
// other control bytes.
bool HasControlCharacter(const QString& path) {
    return std::any_of(path.cbegin(), path.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

bool HasNonAscii(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x7F; });
}

void ChooseLoader(TMenuTable& table, const QString& path, DropOutcome& outcome) {
    // A loader directory holding a control character would refuse every later entry
    // (each path lies inside it) and could not be changed short of a restart.
    if (HasControlCharacter(path)) {
        outcome.refused.append(RefusedPath{path, DropRefusal::ControlCharacter});
        return;
    }
    table.SetLoader(LoaderDirOf(path));
    outcome.loaderPath = path;
}

void AppendEntry(TMenuTable& table, const QString& path, DropOutcome& outcome) {
    if (table.isFull()) {
        outcome.refused.append(RefusedPath{path, DropRefusal::MenuFull});
        return;
    }
    if (HasControlCharacter(path)) {
        outcome.refused.append(RefusedPath{path, DropRefusal::ControlCharacter});
        return;
    }
    const QString& loaderDir = table.loaderDir();
    if (!LiesInside(path, loaderDir, kFileNameCase)) {
        outcome.refused.append(RefusedPath{path, DropRefusal::OutsideLoaderDir});
        return;
    }
    const _menu entry = MakeFileEntry(path, loaderDir);
    outcome.appended.append(table.Append(entry.title, entry.command));
    // Only the menu path reaches the commands, so only it can keep the loader from
    // finding the file.
    if (HasNonAscii(RelativeMenuPath(path, loaderDir))) {
        outcome.nonAsciiPaths.append(path);
    }
}

} // namespace

QString LoaderDirOf(const QString& path) {
    return path.left(FileNameStart(path));
}

QString RelativeMenuPath(const QString& path, const QString& loaderDir) {
    QString menuPath = path.mid(loaderDir.size());
    menuPath.replace(u'\\', u'/');
    return menuPath;
}

_menu MakeFileEntry(const QString& path, const QString& loaderDir) {
    const QString menuPath = RelativeMenuPath(path, loaderDir);
    const QString extension = UpperExtension(path);
    const QString word = LoaderWord(menuPath);

    _menu entry;
    entry.title = menuPath.chopped(std::min(extension.size(), menuPath.size()));
    if (extension == QLatin1String(".ISO")) {
        entry.command = CdImageCommand(word);
    } else if (extension == QLatin1String(".IMA") || extension == QLatin1String(".IMG")) {
        entry.command = FloppyImageCommand(word);
    } else {
        entry.command = ChainLoadCommand(word);
    }
    return entry;
}

DropOutcome ApplyDrop(TMenuTable& table, const QStringList& paths) {
    DropOutcome outcome;
    if (!table.loaderSet()) {
        // Whatever comes first names the loader; the rest of this drop is ignored.
        if (!paths.isEmpty()) {
            ChooseLoader(table, paths.first(), outcome);
        }
        return outcome;
    }
    for (const QString& path : paths) {
        AppendEntry(table, path, outcome);
    }
    return outcome;
}

} // namespace tarnwick
