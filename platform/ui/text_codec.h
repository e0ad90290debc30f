#pragma once
// The system carries text as Windows-1252 bytes; widgets take QString. Conversion happens here
// only, through our own table, so the locale never changes what a byte means.
#include <QString>
#include <string>
#include <string_view>

namespace ui {

QString ToQString(std::string_view cp1252);
// Characters without a Windows-1252 byte become '?'.
std::string FromQString(const QString& text);
// True when c has a Windows-1252 byte (a surrogate never has).
bool InCp1252(QChar c);

} // namespace ui
