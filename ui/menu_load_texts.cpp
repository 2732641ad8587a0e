/*
 * Puts together the Korean texts for finding, refusing and backing up an existing menu.lst, and
 * only returns them: showing a box is left to the caller. Two of the functions read a finished
 * MenuRead, one for a menu that can be loaded and one for a menu that cannot, which takes its
 * cause from ProblemText. The other two wrap a path or a system reason. Lines are parted by
 * kLineBreak, the CR LF that the message boxes expect.
 */
#include "ui/menu_load_texts.h"

#include "ui/message_boxes.h"

namespace tarnwick {

namespace {

// The switch has no default, so a compiler that warns about unhandled enum values can point out a
// new MenuReadProblem without a text. None falls through to the empty string.
QString ProblemText(const MenuRead& read) {
    switch (read.problem) {
    case MenuReadProblem::None:
        break;
    case MenuReadProblem::NotAFile:
        return QStringLiteral("menu.lst가 파일이 아니라 폴더입니다.");
    case MenuReadProblem::Unreadable:
        return QStringLiteral("파일을 읽을 수 없습니다: %1").arg(read.reason);
    case MenuReadProblem::TooLarge:
        return QStringLiteral("파일이 너무 큽니다: %1바이트 (최대 %2바이트)")
            .arg(read.size)
            .arg(kMaxMenuFileBytes);
    // The byte is padded to two hex digits: 7 is shown as 0x07.
    case MenuReadProblem::ControlByte:
        return QStringLiteral("%1번째 줄에 제어 문자(0x%2)가 있습니다. 메뉴 파일이 아니거나 "
                              "손상된 파일입니다.")
            .arg(read.line)
            .arg(read.badByte, 2, 16, QLatin1Char('0'));
    case MenuReadProblem::NotInCodePage:
        return QStringLiteral("%1번째 줄을 CP949로도 UTF-8로도 읽을 수 없습니다.").arg(read.line);
    case MenuReadProblem::LineTooLong:
        return QStringLiteral("%1번째 줄이 Grub4Dos가 읽는 한 줄의 최대 길이(%2바이트)보다 "
                              "깁니다.")
            .arg(read.line)
            .arg(kMaxMenuLineBytes);
    // Here reason holds the menu's title. It is filled in last, so a "%1" inside the title is not
    // taken for a placeholder.
    case MenuReadProblem::TitleWithoutCommand:
        return QStringLiteral("%1번째 줄의 메뉴 \"%2\"에 명령어가 없습니다.")
            .arg(read.line)
            .arg(read.reason);
    case MenuReadProblem::TooManyEntries:
        return QStringLiteral("메뉴가 %1개 있어, 이 도구가 다룰 수 있는 %2개보다 많습니다. "
                              "불러오면 메뉴를 잃게 되므로 불러오지 않습니다.")
            .arg(read.entryCount)
            .arg(kMaxMenus);
    }
    return QString();
}

} // namespace

QString LoadMenuQuestion(const MenuRead& read, const QString& path) {
    QStringList paragraphs;
    // The path is joined with +, not put in through arg(), so a percent sign in it stays as it is.
    paragraphs.append(QStringLiteral("로더파일 위치에 menu.lst 파일이 있습니다:") + kLineBreak +
                      path + kLineBreak +
                      QStringLiteral("메뉴 %1개를 찾았습니다.").arg(read.entryCount));
    if (!read.preamble.isEmpty()) {
        paragraphs.append(QStringLiteral("첫 메뉴 앞의 설정 줄 %1개(default, color 등)는 "
                                         "그대로 다시 씁니다.")
                              .arg(read.preamble.size()));
    }
    if (!read.keptTimeout.isEmpty()) {
        paragraphs.append(QStringLiteral("대기 시간 줄 \"%1\"은 목록에 없는 값이라 그대로 둡니다. "
                                         "대기 시간을 목록에서 고르면 고른 값으로 바뀝니다.")
                              .arg(read.keptTimeout));
    }
    if (read.wasUtf8) {
        paragraphs.append(QStringLiteral("이 파일은 UTF-8로 되어 있습니다. 작성할 때는 이 도구의 "
                                         "다른 파일처럼 CP949로 씁니다."));
    }
    paragraphs.append(QStringLiteral("이 메뉴를 불러오시겠습니까?") + kLineBreak +
                      QStringLiteral("아니요: 빈 메뉴로 시작합니다. 작성할 때 지금의 파일은 "
                                     "menu.lst.bak으로 보관합니다."));
    // Two breaks between paragraphs leave one blank line.
    return paragraphs.join(kLineBreak + kLineBreak);
}

QString MenuNotLoadedReport(const MenuRead& read, const QString& path) {
    return QStringLiteral("로더파일 위치의 menu.lst 파일을 불러오지 못해 빈 메뉴로 시작합니다.") +
           kLineBreak + path + kLineBreak + ProblemText(read) + kLineBreak + kLineBreak +
           QStringLiteral("파일은 바꾸지 않았습니다. 작성할 때는 지금의 파일을 menu.lst.bak으로 "
                          "보관합니다.");
}

QString OldMenuKeptReport(const QString& copyPath) {
    return QStringLiteral("이 도구가 불러오거나 작성하지 않은 menu.lst 파일이 있어, 바꾸기 전의 "
                          "내용을 다음 파일로 보관했습니다:") +
           kLineBreak + copyPath;
}

QString OldMenuNotKeptReason(const QString& systemReason) {
    return QStringLiteral("바꿀 파일의 내용을 menu.lst.bak으로 보관하지 못했습니다: %1")
        .arg(systemReason);
}

} // namespace tarnwick
