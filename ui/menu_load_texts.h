#pragma once

#include "document/menu_reader.h"

#include <QString>

namespace tarnwick {

// The question at a loader drop beside an existing menu.lst: what was found in it, what
// stays as it is, and what No means.
QString LoadMenuQuestion(const MenuRead& read, const QString& path);

// Why the menu.lst at `path` was not loaded; the window starts with an empty menu.
QString MenuNotLoadedReport(const MenuRead& read, const QString& path);

// After a write that replaced a file this run had not loaded or written.
QString OldMenuKeptReport(const QString& copyPath);

// Why nothing was written: the file to be replaced could not be kept first.
QString OldMenuNotKeptReason(const QString& systemReason);

} // namespace tarnwick
