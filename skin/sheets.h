#pragma once
#include <QString>

namespace skin {

// Writes every image sheet of the sheet table, and the four-colour card decks, under
// <root>/ImageFiles. False when a file cannot be written.
bool WriteSheets(const QString& root);

} // namespace skin
