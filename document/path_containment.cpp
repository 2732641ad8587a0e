#include "document/path_containment.h"

#include <QStringList>

namespace tarnwick {

namespace {

const QString kUp = QStringLiteral("..");

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The root's length in path and its cleaned form: "/" for every POSIX path (however many
// slashes begin it), "\\" for a share, "D:\" or "D:" for a drive, "\" for the current
// drive, nothing for a relative path.
std::pair<qsizetype, QString> RootOf(const QString& path, bool posix, QChar separator) {
    const auto isSeparator = [&](qsizetype i) {
        return i < path.size() && (path[i] == u'/' || (!posix && path[i] == u'\\'));
    };
    if (posix) {
        qsizetype end = 0;
        while (isSeparator(end)) {
            ++end;
        }
        return {end, QString(separator)};
    }
    if (isSeparator(0) && isSeparator(1)) {
        return {2, QString(2, separator)};
    }
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == u':') {
        return isSeparator(2) ? std::pair{qsizetype(3), path.left(2) + separator}
                              : std::pair{qsizetype(2), path.left(2)};
    }
    if (isSeparator(0)) {
        return {1, QString(separator)};
    }
    return {0, QString()};
}

// Whether the names after the root are already as cleaning would leave them: separated by
// separator alone, none empty, "." or "..". Nearly every dropped path is, and comes back
// as it is without being split into names.
bool NamesAreClean(const QString& path, qsizetype rootLength, bool posix, QChar separator) {
    qsizetype start = rootLength;
    for (qsizetype i = rootLength; i <= path.size(); ++i) {
        const bool atEnd = i == path.size();
        if (!atEnd && path[i] != u'/' && (posix || path[i] != u'\\')) {
            continue;
        }
        if (!atEnd && path[i] != separator) {
            return false;
        }
        const QStringView name = QStringView(path).mid(start, i - start);
        if (name.isEmpty()) {
            // Only a path that is its root alone ends in an empty name.
            return atEnd && i == rootLength;
        }
        if (name == u"." || name == kUp) {
            return false;
        }
        start = i + 1;
    }
    return true;
}

} // namespace

bool IsPosixPath(const QString& path) {
    return path.startsWith(u'/');
}

QString CleanPath(const QString& path) {
    const bool posix = IsPosixPath(path);
    const QChar separator = posix ? u'/' : u'\\';
    const auto [rootLength, root] = RootOf(path, posix, separator);
    if (QStringView(path).left(rootLength) == root &&
        NamesAreClean(path, rootLength, posix, separator)) {
        return path;
    }

    QStringList names;
    qsizetype start = rootLength;
    for (qsizetype i = rootLength; i <= path.size(); ++i) {
        const bool atEnd = i == path.size();
        if (!atEnd && path[i] != u'/' && (posix || path[i] != u'\\')) {
            continue;
        }
        const QString name = path.mid(start, i - start);
        start = i + 1;
        if (name.isEmpty() || name == u'.') {
            continue;
        }
        if (name == kUp && !names.isEmpty() && names.last() != kUp) {
            names.removeLast();
        } else {
            names.append(name);
        }
    }
    return root + names.join(separator);
}

bool LiesInside(const QString& path, const QString& dir, Qt::CaseSensitivity nameCase) {
    if (path.size() <= dir.size() || !path.startsWith(dir, nameCase)) {
        return false;
    }
    // A cleaned path keeps ".." only where it climbs above its own start.
    const QString rest = path.mid(dir.size());
    return rest != kUp && !rest.startsWith(kUp + u'/') && !rest.startsWith(kUp + u'\\');
}

} // namespace tarnwick
