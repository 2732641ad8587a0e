#include "ui/fonts.h"

#include <QStringList>

namespace tarnwick {

namespace {

const QString kGulim = QStringLiteral("굴림");
const QString kTahoma = QStringLiteral("Tahoma");

QFont PixelFont(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace

void InstallFontSubstitutions() {
    const QStringList korean = {QStringLiteral("Gulim"),
                                QStringLiteral("NanumGothic"),
                                QStringLiteral("Noto Sans CJK KR"),
                                QStringLiteral("Malgun Gothic"),
                                QStringLiteral("UnDotum"),
                                QStringLiteral("Baekmuk Gulim")};
    QFont::insertSubstitutions(kGulim, korean);
    // Tahoma's own texts are Latin or symbols; the Korean ones after them fill in Hangul.
    QFont::insertSubstitutions(
        kTahoma, QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                             QStringLiteral("Noto Sans"), QStringLiteral("Arial")} +
                     korean);
}

QFont WindowFont() {
    return PixelFont(kTahoma, 11, false);
}

QFont BoldWindowFont() {
    return PixelFont(kTahoma, 11, true);
}

QFont GulimFont(int pixelHeight, bool bold) {
    return PixelFont(kGulim, pixelHeight, bold);
}

} // namespace tarnwick
