#pragma once

#include <functional>

namespace tarnwick {

class TfrmMain;

// A whole run of the tool: the application object, both windows, the event loop until the
// main window closes. Always returns 0. beforeShow, when given, is handed the main window
// just before it is first shown; the tool itself passes nothing.
int RunTarnwick(int& argc, char** argv, const std::function<void(TfrmMain&)>& beforeShow = {});

} // namespace tarnwick
