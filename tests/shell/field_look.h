#pragma once
// Which edit fields of a window show the desktop's white or grey face, not the skin's cream.
#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include <string>
#include <vector>

namespace shelltest {

// The fields of the window whose face, right of any text, is neither the skin's cream nor its
// greyed cream; named by their object name, or their place when they have none.
inline std::vector<std::string> PlainFields(const QWidget& window)
{
    const QColor cream(0xFF, 0xF8, 0xEC), greyed(0xEA, 0xDC, 0xC8);
    std::vector<std::string> plain;
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        const QImage face = field->grab().toImage();
        const QColor at = face.pixelColor(face.width() - 4, face.height() / 2);
        if (at != cream && at != greyed)
            plain.push_back(field->objectName().isEmpty()
                                ? "field at " + std::to_string(field->mapTo(&window, QPoint()).x()) + "," +
                                      std::to_string(field->mapTo(&window, QPoint()).y())
                                : field->objectName().toStdString());
    }
    return plain;
}

} // namespace shelltest
