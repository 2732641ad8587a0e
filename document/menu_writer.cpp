#include "document/menu_writer.h"

#include "document/code_page.h"
#include "document/save_file.h"

namespace tarnwick {

namespace {

const char kBanner[] =
    "#########################################################################\r\n"
    "#\r\n"
    "#     Grub4Dos menu.lst\r\n"
    "#\r\n"
    "#########################################################################\r\n"
    "\r\n"
    "\r\n"
    "\r\n";

// Two empty lines end the previous block (or the space after the timeout line), then the
// separator rule and one empty line open the next.
const char kEntryOpening[] = "\r\n"
                             "\r\n"
                             "#-------------------------------------------------------------------"
                             "---------------------------------\r\n"
                             "\r\n";

const char kLineEnd[] = "\r\n";

struct ComposedMenu {
    QByteArray bytes;
    QList<ReplacedEntry> replaced;
};

// No text grows by more than twice its length in code units, so one reservation holds the
// whole file.
qsizetype MostBytesOf(const TMenuTable& table) {
    qsizetype bytes = sizeof kBanner + 64;
    for (int i = 0; i < table.count(); ++i) {
        bytes += sizeof kEntryOpening + sizeof "title \r\n\r\n" +
                 2 * (table.At(i).title.size() + table.At(i).command.size());
    }
    return bytes;
}

ComposedMenu Compose(const TMenuTable& table, int timeoutChoice) {
    ComposedMenu menu;
    menu.bytes.reserve(MostBytesOf(table));
    menu.bytes.append(kBanner);
    AppendInMenuCodePage(TimeoutLine(timeoutChoice), menu.bytes);
    menu.bytes.append(kLineEnd);
    menu.bytes.append(kLineEnd);
    for (int i = 0; i < table.count(); ++i) {
        const _menu& entry = table.At(i);
        menu.bytes.append(kEntryOpening);
        menu.bytes.append("title ");
        bool replaced = AppendInMenuCodePage(entry.title, menu.bytes);
        menu.bytes.append(kLineEnd);
        replaced = AppendInMenuCodePage(entry.command, menu.bytes) || replaced;
        menu.bytes.append(kLineEnd);
        if (replaced) {
            menu.replaced.append(ReplacedEntry{i, entry.title});
        }
    }
    return menu;
}

} // namespace

QString TimeoutLine(int choice) {
    if (choice >= 1 && choice <= 15) {
        return QStringLiteral("timeout ") + QString::number(choice);
    }
    return QStringLiteral("# timeout 설정안함");
}

QByteArray ComposeMenuLst(const TMenuTable& table, int timeoutChoice) {
    return Compose(table, timeoutChoice).bytes;
}

WriteResult WriteMenuLst(const TMenuTable& table, int timeoutChoice) {
    ComposedMenu menu = Compose(table, timeoutChoice);
    WriteResult result;
    result.path = table.loaderDir() + QStringLiteral("menu.lst");
    result.reason = SaveFileAtomically(result.path, menu.bytes);
    result.ok = result.reason.isEmpty();
    if (result.ok) {
        result.replaced = std::move(menu.replaced);
    }
    return result;
}

} // namespace tarnwick
