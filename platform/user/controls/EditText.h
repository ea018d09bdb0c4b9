#pragma once
// Internal to the window layer: the text of an edit control with its selection. The selection
// runs from the anchor (where it started) to the caret (where the caret is); both are indexes
// between characters, 0..Length().
#include <string>
#include <string_view>

namespace wce {

class EditText {
public:
    static constexpr int kDefaultLimit = 30000;
    static constexpr int kMaximumLimit = 0x7FFFFFFE;

    const std::u16string& Text() const { return m_text; }
    int Length() const { return static_cast<int>(m_text.size()); }
    int Caret() const { return m_caret; }
    int Anchor() const { return m_anchor; }
    int SelectionStart() const;
    int SelectionEnd() const;
    bool HasSelection() const { return m_anchor != m_caret; }

    // Replaces the whole text (the limit does not apply) and puts the caret at the start.
    void SetText(std::u16string_view text);
    // Both ends are clamped to the text.
    void Select(int anchor, int caret);
    // Moves the caret; extend keeps the anchor (a selection grows), otherwise both move.
    void MoveCaret(int to, bool extend);

    // Replaces the selection with as much of text as the limit allows; the caret ends after
    // the inserted text. truncated tells whether some of it was left out.
    struct Change {
        bool changed = false;
        bool truncated = false;
    };
    Change ReplaceSelection(std::u16string_view text);
    // The selection, or else the character before the caret (a "\r\n" pair as one).
    bool DeleteBackward();
    // The selection, or else the character after the caret.
    bool DeleteForward();
    // The index one character before or after index, stepping over "\r\n" as one.
    int Previous(int index) const;
    int Next(int index) const;

    int Limit() const { return m_limit; }
    // 0 or less gives the largest limit.
    void SetLimit(int limit);

private:
    int Clamp(int index) const;

    std::u16string m_text;
    int m_anchor = 0;
    int m_caret = 0;
    int m_limit = kDefaultLimit;
};

}  // namespace wce
