#pragma once

#include <QFont>
#include <QStringList>

namespace tarnwick {

// The families "굴림" and Tahoma are drawn in, best first: on Windows the fonts themselves,
// elsewhere the installed fonts closest to them.
extern const QStringList kGulimFamilies;
extern const QStringList kTahomaFamilies;

// The first of families that is installed; empty when none is.
QString FirstInstalledFamily(const QStringList& families);

// Resolves both families once and makes the window font the application's font, so that no
// widget lays out a text in a font the tool does not use. Call once, after the application
// object exists and before any widget is created.
void SetUpFonts();

// The window font of both forms: Tahoma, 11 pixels. Its Hangul comes from "굴림".
QFont WindowFont();

// Tahoma, 11 pixels, bold: the symbol buttons that stand out.
QFont BoldWindowFont();

// "굴림" at a character height in pixels.
QFont GulimFont(int pixelHeight, bool bold = false);

} // namespace tarnwick
