#pragma once

#include <QString>

namespace tarnwick {

// A disk opened for reading through udisks2, the desktop's disk service, which asks the
// user (through polkit) where the tool itself may not open it. Returns the descriptor, or
// -1 with the service's reason (none running, refused, cancelled).
int OpenThroughUdisks(const QString& device, QString* reason);

} // namespace tarnwick
