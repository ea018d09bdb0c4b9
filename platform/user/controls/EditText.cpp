/*
 * Keeps a text and its selection consistent through edits. Typed and deleted text both go through
 * ReplaceSelection: the delete methods first stretch an empty selection over the neighbouring
 * character, then replace it with nothing. Clamping keeps anchor and caret inside the text.
 */
#include "platform/user/controls/EditText.h"

#include <algorithm>

namespace wce {

int EditText::SelectionStart() const {
    return std::min(m_anchor, m_caret);
}

int EditText::SelectionEnd() const {
    return std::max(m_anchor, m_caret);
}

int EditText::Clamp(int index) const {
    return std::clamp(index, 0, Length());
}

void EditText::SetText(std::u16string_view text) {
    m_text.assign(text);
    m_anchor = m_caret = 0;
}

void EditText::Select(int anchor, int caret) {
    m_anchor = Clamp(anchor);
    m_caret = Clamp(caret);
}

void EditText::MoveCaret(int to, bool extend) {
    m_caret = Clamp(to);
    if (!extend)
        m_anchor = m_caret;
}

EditText::Change EditText::ReplaceSelection(std::u16string_view text) {
    const int start = SelectionStart(), end = SelectionEnd();
    // Selected characters free their room first: limit 10, length 9 and 3 selected leave room for
    // 4. The floor of 0 matters when SetText or a lowered limit leaves the text over the limit.
    const int room = std::max(0, m_limit - (Length() - (end - start)));
    Change change;
    if (static_cast<int>(text.size()) > room) {
        text = text.substr(0, static_cast<std::size_t>(room));
        change.truncated = true;
    }
    // Replacing a selection counts as a change even when the new text equals the old.
    change.changed = end > start || !text.empty();
    m_text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), text);
    m_anchor = m_caret = start + static_cast<int>(text.size());
    return change;
}

bool EditText::DeleteBackward() {
    if (HasSelection())
        return ReplaceSelection(u"").changed;
    if (m_caret == 0)
        return false;
    m_anchor = Previous(m_caret);
    return ReplaceSelection(u"").changed;
}

bool EditText::DeleteForward() {
    if (HasSelection())
        return ReplaceSelection(u"").changed;
    if (m_caret == Length())
        return false;
    m_anchor = Next(m_caret);
    return ReplaceSelection(u"").changed;
}

int EditText::Previous(int index) const {
    index = Clamp(index);
    // In "a\r\nb", index 3 steps back to 1, over the whole pair.
    if (index >= 2 && m_text[index - 2] == u'\r' && m_text[index - 1] == u'\n')
        return index - 2;
    return std::max(0, index - 1);
}

int EditText::Next(int index) const {
    index = Clamp(index);
    if (index + 2 <= Length() && m_text[index] == u'\r' && m_text[index + 1] == u'\n')
        return index + 2;
    return std::min(Length(), index + 1);
}

void EditText::SetLimit(int limit) {
    m_limit = limit <= 0 ? kMaximumLimit : limit;
}

}  // namespace wce
