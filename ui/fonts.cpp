#include "ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace tarnwick {

const QStringList kGulimFamilies = {
    QStringLiteral("굴림"),          QStringLiteral("Gulim"),
    QStringLiteral("NanumGothic"),   QStringLiteral("Noto Sans CJK KR"),
    QStringLiteral("Malgun Gothic"), QStringLiteral("UnDotum"),
    QStringLiteral("Baekmuk Gulim")};
const QStringList kTahomaFamilies = {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                                     QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans"),
                                     QStringLiteral("Arial")};

namespace {

// A family asked for by a name the font database does not hold sends Qt through the font
// system's substitutions and fallback search again for every size, weight and script; an
// installed family is matched at once. With none of the list installed, the system's own
// font stands in.
QString ResolvedFamily(const QStringList& families) {
    const QString installed = FirstInstalledFamily(families);
    return installed.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
                               : installed;
}

const QString& GulimFamily() {
    static const QString family = ResolvedFamily(kGulimFamilies);
    return family;
}

// Tahoma's own texts are Latin or symbols; its Hangul (labels, tooltips, message boxes) is
// drawn in the Korean font rather than in whatever the font system would pick for it. The
// boxes show the line breaks and tabs of refused paths as control pictures (U+2400 to
// U+241F), which neither font has: Debian's FreeSans draws them (Windows finds them in Segoe
// UI Symbol by itself).
const QStringList& TahomaFamilies() {
    static const QStringList families = [] {
        QStringList resolved = {ResolvedFamily(kTahomaFamilies), GulimFamily()};
        const QString pictures = FirstInstalledFamily({QStringLiteral("FreeSans")});
        if (!pictures.isEmpty()) {
            resolved.append(pictures);
        }
        return resolved;
    }();
    return families;
}

QFont PixelFont(const QStringList& families, int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace

QString FirstInstalledFamily(const QStringList& families) {
#ifdef Q_OS_WIN
    // Windows lists a font under its name in the user's language (나눔고딕 on a Korean
    // system) and knows its other names as aliases, which Qt adds to its list of families
    // once one has been looked up: the answer must not depend on what was asked before, so
    // it is the name the texts are drawn in.
    for (const QString& family : families) {
        if (QFontDatabase::hasFamily(family)) {
            const QString drawn = QFontInfo(QFont(family)).family();
            return drawn.compare(family, Qt::CaseInsensitive) == 0 ? family : drawn;
        }
    }
#else
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
#endif
    return QString();
}

void SetUpFonts() {
    QApplication::setFont(WindowFont());
}

QFont WindowFont() {
    return PixelFont(TahomaFamilies(), 11, false);
}

QFont BoldWindowFont() {
    return PixelFont(TahomaFamilies(), 11, true);
}

QFont GulimFont(int pixelHeight, bool bold) {
    return PixelFont({GulimFamily()}, pixelHeight, bold);
}

} // namespace tarnwick
