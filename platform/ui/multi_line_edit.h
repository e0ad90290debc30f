#pragma once
// A multi-line plain-text edit. Its text is cp1252 bytes with lines split by "\r\n", and the
// limit counts those bytes. A change of the person's, typed or pasted, is cut to the limit and
// loses every character that has no cp1252 byte, so what shows is what Text() gives; then the
// parent gets kNotifyEditChange. SetText notifies nobody.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/control.h"

class QPlainTextEdit;

namespace ui {

class MultiLineEdit : public Control {
public:
    MultiLineEdit(Window* parent, uint32_t id, int limit = 0);

    // 0 sets no limit. The program's own text is not cut.
    void SetLimit(int bytes);
    int Limit() const { return m_limit; }

    void SetText(std::string_view text);
    std::string Text() const;

    QPlainTextEdit* Edit() const { return m_edit; }

private:
    // Cuts the person's change to what may stay; false when the text is as it was.
    bool Mend();

    QPlainTextEdit* m_edit;
    int m_limit;
    bool m_quiet = false;
    int m_changeAt = 0;
    // The text as last accepted, by cursor positions.
    QString m_shown;
};

} // namespace ui
