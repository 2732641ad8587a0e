#include "document/menu_writer.h"

#include "document/code_page.h"
#include "document/menu_layout.h"
#include "document/save_file.h"

namespace tarnwick {

namespace {

// No text grows by more than twice its length in code units, so one reservation holds the
// whole file.
qsizetype MostBytesOf(const TMenuTable& table) {
    qsizetype bytes = sizeof kBanner + 64;
    for (const QString& line : table.preamble()) {
        bytes += 2 * line.size() + sizeof kLineEnd;
    }
    for (int i = 0; i < table.count(); ++i) {
        bytes += sizeof kEntryOpening + sizeof "title \r\n\r\n" +
                 2 * (table.At(i).title.size() + table.At(i).command.size());
    }
    return bytes;
}

} // namespace

QString TimeoutLine(int choice) {
    if (choice >= 1 && choice <= 15) {
        return QStringLiteral("timeout ") + QString::number(choice);
    }
    return QStringLiteral("# timeout 설정안함");
}

QList<ReplacedEntry> EntriesLosingCharacters(const TMenuTable& table) {
    QList<ReplacedEntry> entries;
    for (int i = 0; i < table.count(); ++i) {
        const _menu& entry = table.At(i);
        if (ToMenuCodePage(entry.title).replaced || ToMenuCodePage(entry.command).replaced) {
            entries.append(ReplacedEntry{i, entry.title});
        }
    }
    return entries;
}

QByteArray ComposeMenuLst(const TMenuTable& table, int timeoutChoice) {
    QByteArray bytes;
    bytes.reserve(MostBytesOf(table));
    bytes.append(kBanner);
    AppendInMenuCodePage(TimeoutLine(timeoutChoice), bytes);
    bytes.append(kLineEnd);
    // Lines kept from a loaded menu.lst (default, color, a timeout the list cannot show)
    // go where the loader reads them: before the first entry, after the tool's own.
    for (const QString& line : table.preamble()) {
        AppendInMenuCodePage(line, bytes);
        bytes.append(kLineEnd);
    }
    bytes.append(kLineEnd);
    for (int i = 0; i < table.count(); ++i) {
        const _menu& entry = table.At(i);
        bytes.append(kEntryOpening);
        bytes.append("title ");
        AppendInMenuCodePage(entry.title, bytes);
        bytes.append(kLineEnd);
        AppendInMenuCodePage(entry.command, bytes);
        bytes.append(kLineEnd);
    }
    return bytes;
}

WriteResult WriteMenuLst(const TMenuTable& table, int timeoutChoice) {
    WriteResult result;
    result.path = table.loaderDir() + QStringLiteral("menu.lst");
    result.reason = SaveFileAtomically(result.path, ComposeMenuLst(table, timeoutChoice));
    result.ok = result.reason.isEmpty();
    return result;
}

} // namespace tarnwick
