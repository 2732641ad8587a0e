#include "document/dropped_file_entries.h"

#include "document/loader_words.h"
#include "document/path_containment.h"

#include <algorithm>
#include <optional>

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

bool IsCdImageExtension(const QString& upperExtension) {
    return upperExtension == QLatin1String(".ISO");
}

bool IsFloppyImageExtension(const QString& upperExtension) {
    return upperExtension == QLatin1String(".IMA") || upperExtension == QLatin1String(".IMG");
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
// other control bytes. The Unicode line breaks (U+0085, U+2028, U+2029) have no byte in
// the code page, and a command field would show them as breaks that are not in the file.
bool HasControlCharacter(const QString& path) {
    return std::any_of(path.cbegin(), path.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x85 || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

// Where "\" is a character of a name, the menu would still read it as a separator.
bool HasBackslashInName(const QString& path) {
    return IsPosixPath(path) && path.contains(u'\\');
}

// What keeps a path from being an entry, whatever it names on the disk.
std::optional<DropRefusal> PathRefusal(const QString& path, const QString& cleaned,
                                       const QString& loaderDir) {
    if (HasControlCharacter(path)) {
        return DropRefusal::ControlCharacter;
    }
    if (HasBackslashInName(path)) {
        return DropRefusal::BackslashInName;
    }
    if (!LiesInside(cleaned, loaderDir, kFileNameCase)) {
        return DropRefusal::OutsideLoaderDir;
    }
    return std::nullopt;
}

bool HasNonAscii(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x7F; });
}

void Refuse(const QString& path, DropRefusal reason, DropOutcome& outcome) {
    outcome.refused.append(RefusedPath{path, reason});
}

void ChooseLoader(TMenuTable& table, const QString& path, const DroppedFolders& folders,
                  DropOutcome& outcome) {
    // A loader directory holding a control character would refuse every later entry
    // (each path lies inside it) and could not be changed short of a restart.
    if (HasControlCharacter(path)) {
        Refuse(path, DropRefusal::ControlCharacter, outcome);
        return;
    }
    if (HasBackslashInName(path)) {
        Refuse(path, DropRefusal::BackslashInName, outcome);
        return;
    }
    // A folder's parent would become the place of menu.lst, which nobody asked for.
    const QString cleaned = CleanPath(path);
    if (folders.isFolder(cleaned)) {
        Refuse(path, DropRefusal::FolderAsLoader, outcome);
        return;
    }
    table.SetLoader(LoaderDirOf(cleaned));
    outcome.loaderPath = cleaned;
}

void AppendFile(TMenuTable& table, const QString& path, DropOutcome& outcome) {
    if (table.isFull()) {
        Refuse(path, DropRefusal::MenuFull, outcome);
        return;
    }
    const QString& loaderDir = table.loaderDir();
    const QString cleaned = CleanPath(path);
    if (const std::optional<DropRefusal> refusal = PathRefusal(path, cleaned, loaderDir)) {
        Refuse(path, *refusal, outcome);
        return;
    }
    const _menu entry = MakeFileEntry(cleaned, loaderDir);
    outcome.appended.append(table.Append(entry.title, entry.command));
    // Only the menu path reaches the commands, so only it can keep the loader from
    // finding the file.
    if (HasNonAscii(RelativeMenuPath(cleaned, loaderDir))) {
        outcome.nonAsciiPaths.append(path);
    }
}

// A folder can never boot, the images in it can. Only a folder inside the loader's folder
// is walked, so that a drop of a whole disk from elsewhere costs nothing.
void AppendDropped(TMenuTable& table, const QString& path, const DroppedFolders& folders,
                   DropOutcome& outcome) {
    const QString cleaned = CleanPath(path);
    if (PathRefusal(path, cleaned, table.loaderDir()) || !folders.isFolder(cleaned)) {
        AppendFile(table, path, outcome);
        return;
    }
    const QStringList images = folders.diskImagesIn(cleaned);
    if (images.isEmpty()) {
        Refuse(path, DropRefusal::FolderWithoutImages, outcome);
        return;
    }
    for (const QString& image : images) {
        AppendFile(table, image, outcome);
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
    if (IsCdImageExtension(extension)) {
        entry.command = CdImageCommand(word);
    } else if (IsFloppyImageExtension(extension)) {
        entry.command = FloppyImageCommand(word);
    } else {
        entry.command = ChainLoadCommand(word);
    }
    return entry;
}

bool IsDiskImage(const QString& path) {
    const QString extension = UpperExtension(path);
    return IsCdImageExtension(extension) || IsFloppyImageExtension(extension);
}

DropOutcome ApplyDrop(TMenuTable& table, const QStringList& paths, const DroppedFolders& folders) {
    DropOutcome outcome;
    if (!table.loaderSet()) {
        // Whatever comes first names the loader; the rest of this drop is ignored.
        if (!paths.isEmpty()) {
            ChooseLoader(table, paths.first(), folders, outcome);
        }
        return outcome;
    }
    for (const QString& path : paths) {
        AppendDropped(table, path, folders, outcome);
    }
    return outcome;
}

DropOutcome ApplyDrop(TMenuTable& table, const QStringList& paths) {
    return ApplyDrop(table, paths, FoldersOnDisk());
}

} // namespace tarnwick
