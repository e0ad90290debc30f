#pragma once
// A read-only history of formatted lines (chat panes): text is appended at the end in a
// character format, never read as markup. It keeps a text limit: past two thirds of it, the
// older half goes (TrimPastTwoThirds), so a long session never grows without end.
//
// A hidden history keeps what is appended aside and puts it in, in one edit, when it shows or is
// read: a table fills four filtered histories and shows one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/control.h"

class QShowEvent;
class QTextEdit;

namespace ui {

struct CharFormat {
    bool bold = false;
    bool italic = false;
    ColorRef color = 0;
    const char* face = nullptr; // null: the control's own
    int points = 0; // 0: the control's own
};

// Where trimming cuts a history of that text: the start of the line holding the middle
// character, when the text is longer than two thirds of the limit; 0 when nothing is cut.
size_t HistoryTrimPoint(std::string_view text, size_t limit);

class RichHistory : public Control {
public:
    static constexpr int kDefaultLimit = 32000;

    RichHistory(Window* parent, uint32_t id, int limit = kDefaultLimit);
    ~RichHistory() override;

    // Text is cp1252 bytes; "\r\n" breaks a line.
    void Append(std::string_view text, const CharFormat& format);
    void Clear();
    // The characters held, a line break counting one.
    int Length() const;
    int LineCount() const;
    int Limit() const { return m_limit; }
    // Cuts the older half when past two thirds of the limit (the cut part becomes one empty
    // line) and scrolls to the end; true when it cut.
    bool TrimPastTwoThirds();
    void ScrollToEnd();
    // The text as cp1252 with "\r\n" line breaks.
    std::string Text() const;

    QTextEdit* Edit() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Waiting;
    // Puts in what waited.
    void Flush() const;

    QTextEdit* m_edit;
    int m_limit;
    std::unique_ptr<Waiting> m_waiting;
};

} // namespace ui
