#pragma once

class QCoreApplication;

namespace tarnwick {

// Makes Qt's own texts (the buttons of message boxes, the fields' context menus) Korean,
// as every text of the tool is, whatever language the system speaks. Without Qt's Korean
// catalog they stay English. Call once, after the application object exists.
void InstallKoreanQtTexts(QCoreApplication& application);

} // namespace tarnwick
