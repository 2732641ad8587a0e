#pragma once

#include <QFont>

namespace tarnwick {

// Lets "굴림" and "Tahoma" resolve to installed fonts on machines that lack them, so that
// Korean never renders as boxes. Call once, after the application object exists.
void InstallFontSubstitutions();

// The window font of both forms: Tahoma, 11 pixels.
QFont WindowFont();

// "굴림" at a character height in pixels.
QFont GulimFont(int pixelHeight, bool bold = false);

// Tahoma, 11 pixels, bold: the symbol buttons that stand out.
QFont BoldWindowFont();

} // namespace tarnwick
