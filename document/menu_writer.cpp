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

ComposedMenu Compose(const TMenuTable& table, int timeoutChoice) {
    ComposedMenu menu;
    menu.bytes.append(kBanner);
    menu.bytes.append(ToMenuCodePage(TimeoutLine(timeoutChoice)).bytes);
    menu.bytes.append(kLineEnd);
    menu.bytes.append(kLineEnd);
    for (int i = 0; i < table.count(); ++i) {
        const _menu& entry = table.At(i);
        const EncodedText title = ToMenuCodePage(QStringLiteral("title ") + entry.title);
        const EncodedText command = ToMenuCodePage(entry.command);
        menu.bytes.append(kEntryOpening);
        menu.bytes.append(title.bytes);
        menu.bytes.append(kLineEnd);
        menu.bytes.append(command.bytes);
        menu.bytes.append(kLineEnd);
        if (title.replaced || command.replaced) {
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
