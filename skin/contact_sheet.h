#pragma once
#include <QString>

#include "skin/sheets.h"

namespace skin {

// Writes each picture as a PNG under the folder, the tables as the window composes them, and
// overview.png with everything scaled side by side, for a person to look at.
bool WriteContactSheets(const QString& folder, const QString& skinRoot, const Pictures& pictures);

} // namespace skin
