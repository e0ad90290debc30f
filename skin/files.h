#pragma once
#include <QString>

namespace skin {

// "config.ini" with every text colour at its default.
bool WriteConfigIni(const QString& root);
// "agreement.txt" and the local welcome page.
bool WriteTexts(const QString& root);

} // namespace skin
