/*
 * Turns the fault CheckEntryText finds in a title and command into a focused field and a warning
 * box, and returns true only when there is none. The texts about the command take the faulty
 * line's number for %1: a check.line of 3 reads "3번째 줄".
 */
#include "ui/entry_text_refusal.h"

#include "document/entry_text.h"
#include "ui/message_boxes.h"

#include <QWidget>

namespace tarnwick {

namespace {

const QString kControlInTitle = QStringLiteral(
    "메뉴 이름 (title)에 탭 같은 제어 문자가 있어 menu.lst에 쓸 수 없습니다. Grub4Dos는 "
    "그런 문자에서 메뉴 읽기를 멈춥니다.\r\n그 문자를 지우고 다시 시도하세요.");
const QString kControlInCommand = QStringLiteral(
    "메뉴 명령어의 %1번째 줄에 탭 같은 제어 문자가 있어 menu.lst에 쓸 수 없습니다. "
    "Grub4Dos는 그런 문자에서 메뉴 읽기를 멈춥니다.\r\n그 문자를 지우고 다시 시도하세요.");
const QString kTitleLine = QStringLiteral(
    "메뉴 명령어의 %1번째 줄이 title로 시작합니다. menu.lst를 다시 읽으면 그 줄에서 새 "
    "메뉴가 시작되어 이 메뉴가 둘로 나뉩니다.\r\n그 줄을 고치고 다시 시도하세요.");

} // namespace

bool AcceptEntryText(const QString& title, const QString& command, QWidget& titleField,
                     QWidget& commandField) {
    const EntryTextCheck check = CheckEntryText(title, command);
    switch (check.fault) {
    case EntryTextFault::None:
        return true;
    case EntryTextFault::ControlCharacterInTitle:
        // The focus is set before the box is shown, so the field already holds it when the box
        // goes away.
        titleField.setFocus();
        ShowMessageBox(BoxKind::Warning, kControlInTitle);
        return false;
    case EntryTextFault::ControlCharacterInCommand:
        commandField.setFocus();
        ShowMessageBox(BoxKind::Warning, kControlInCommand.arg(check.line));
        return false;
    case EntryTextFault::CommandLineStartsWithTitle:
        commandField.setFocus();
        ShowMessageBox(BoxKind::Warning, kTitleLine.arg(check.line));
        return false;
    }
    // Reached only by a fault with no case above: the text is then refused without a box.
    return false;
}

} // namespace tarnwick
