#pragma once

#include <QString>

#include <array>

namespace tarnwick {

// A ready-made entry offered by the add-command dialog. `command` has CR LF between lines
// and none after the last.
struct CommandPreset {
    QString listText;
    QString title;
    QString command;
};

// In the order the dialog lists them; position 0 is "type it yourself" and empties the fields.
extern const std::array<CommandPreset, 7> CommandPresets;

} // namespace tarnwick
