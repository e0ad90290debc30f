#pragma once
#include <QImage>
#include <QString>
#include <vector>

namespace skin {

// A picture the generator wrote, kept for the contact sheet.
struct Picture {
    QString name; // the file's name under the skin folder
    QImage image;
};
using Pictures = std::vector<Picture>;

// Writes every image sheet of the sheet table, and the four-colour card decks, under
// <root>/ImageFiles. False when a file cannot be written.
bool WriteSheets(const QString& root, Pictures& written);
// Draws one sheet as it is written (four-colour decks for the card sheets on request).
QImage DrawSheet(int sheet, bool fourColour);
// The table background, chairs and markers under <root>/table, and the application icon
// under <root>/icons.
bool WriteTablePictures(const QString& root, Pictures& written);
bool WriteIcons(const QString& root, Pictures& written);
// Saves a picture as BMP, JPEG or PNG by the name's ending.
bool SavePicture(const QImage& image, const QString& path);

} // namespace skin
