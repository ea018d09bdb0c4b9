// The single-line edit control: typing, Back, selection by message and by the stylus, number-only
// fields, the notifications, horizontal scrolling, the caret's blink, read-only fields and the
// colours they ask for.
#include "platform/user/Dialog.h"
#include "tests/user/EditFixture.h"

namespace user_test {
namespace {

using namespace wce;
using Notes = std::vector<std::string>;

// Every test here starts with one empty scrolling field that has the focus and an empty
// notification log. Text goes in by SetText or by typed keys. Expectations then read the text, the
// selection, the pixels or the order of the parent's notifications.
class SingleLineEditTest : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        MakeEdit(WS_BORDER | ES_AUTOHSCROLL, 10, 10, 120, 20);
        Focus();
        // Taking the focus notifies the parent too, so the log is emptied last. Tests that compare
        // m_notes as a whole depend on this.
        m_notes.clear();
    }
    // The window belongs to the UI thread, so the call goes through Run. It logs an EN_UPDATE and
    // EN_CHANGE pair like typing does, which matters to tests that inspect m_notes afterwards.
    void SetText(const WCHAR* text) {
        Run([&] { SetWindowText(m_edit, text); });
    }
};

TEST_F(SingleLineEditTest, TypedLettersGoInAtTheCaretAndBackDeletesTheOneBefore) {
    Type("abc");
    Key(VK_BACK);
    EXPECT_EQ(Text(), u"ab");
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
    Key(VK_LEFT);
    Type("x");
    EXPECT_EQ(Text(), u"axb");
    Key(VK_HOME);
    Key(VK_BACK);  // nothing before the caret: no change
    EXPECT_EQ(Text(), u"axb");
    // Five edits give five pairs. Left, Home and the Back at position 0 change no text and so add
    // nothing.
    EXPECT_EQ(m_notes, (Notes{"EN_UPDATE", "EN_CHANGE a", "EN_UPDATE", "EN_CHANGE ab", "EN_UPDATE", "EN_CHANGE abc",
                              "EN_UPDATE", "EN_CHANGE ab", "EN_UPDATE", "EN_CHANGE axb"}));
}

// The shell hands the hardware Back key to the focus as a posted WM_KEYDOWN VK_BACK; the loop's
// TranslateMessage makes the WM_CHAR the field deletes with, so one press deletes one character.
TEST_F(SingleLineEditTest, TheBackKeyHandedOverByTheShellDeletesOneCharacter) {
    SetText(u"term");
    // Back deletes relative to the caret, so the caret is put after the "m" explicitly.
    Send(EM_SETSEL, 4, 4);
    Run([] { PostMessage(GetFocus(), WM_KEYDOWN, VK_BACK, 1); });
    EXPECT_EQ(Text(), u"ter");
    // The two state bits mark the release of a key that was down. Only the press may delete, so
    // the text has to stay "ter".
    Run([] { PostMessage(GetFocus(), WM_KEYUP, VK_BACK, KF_PREVIOUS_STATE | KF_TRANSITION_STATE | 1); });
    EXPECT_EQ(Text(), u"ter");
}

TEST_F(SingleLineEditTest, TypingReplacesTheSelectionAndBackDeletesIt) {
    SetText(u"hello world");
    Send(EM_SETSEL, 0, 5);
    Type("j");
    EXPECT_EQ(Text(), u"j world");
    EXPECT_EQ(Selection(), std::make_pair(1, 1));
    // The text is now 7 characters long, so 1 to 7 covers " world" and Back leaves just "j".
    Send(EM_SETSEL, 1, 7);
    Key(VK_BACK);
    EXPECT_EQ(Text(), u"j");
}

TEST_F(SingleLineEditTest, EveryChangeNotifiesTheParentSetTextIncluded) {
    SetText(u"one");
    SetText(u"one");  // the same text again still counts as a change
    Send(EM_SETSEL, 3, 3);
    // The selection is empty at 3, so the replacement is a plain insertion after "one" and counts
    // as one change.
    Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u" two"));
    Send(EM_SETSEL, 0, 3);  // selecting changes nothing
    Key(VK_RIGHT);
    EXPECT_EQ(m_notes,
              (Notes{"EN_UPDATE", "EN_CHANGE one", "EN_UPDATE", "EN_CHANGE one", "EN_UPDATE", "EN_CHANGE one two"}));
}

// start and end go to EM_SETSEL as they stand, even reversed or negative. selected is the ordered
// range expected back.
struct SelectionCase {
    const char* name;
    int start;
    int end;
    std::pair<int, int> selected;
    const char16_t* afterTyping;  // "x" typed over the selection
};

class EditSelectionTest : public SingleLineEditTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(EditSelectionTest, SetSelChoosesWhatTypingReplaces) {
    SetText(u"abcdef");
    // Gives each case a known caret at 2. The case with start -1 needs it: the selection collapses
    // there, and "x" lands between "b" and "c".
    Send(EM_SETSEL, 2, 2);
    Send(EM_SETSEL, static_cast<WPARAM>(GetParam().start), GetParam().end);
    EXPECT_EQ(Selection(), GetParam().selected);
    // The return value carries the same range packed in one number, start in the low word and end
    // in the high word: 1 to 4 comes back as 0x00040001.
    const LRESULT packed = Send(EM_GETSEL);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(packed)), GetParam().selected.first);
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(packed)), GetParam().selected.second);
    Type("x");
    EXPECT_EQ(Text(), GetParam().afterTyping);
}

// A reversed pair is put in order: 4, 1 selects 1 to 4, so "x" replaces "bcd" and leaves "axef".
// An end of -1 or 100 stops at the text length, 6.
INSTANTIATE_TEST_SUITE_P(Cases, EditSelectionTest,
                         ::testing::Values(SelectionCase{"forward", 1, 3, {1, 3}, u"axdef"},
                                           SelectionCase{"backward", 4, 1, {1, 4}, u"axef"},
                                           SelectionCase{"all", 0, -1, {0, 6}, u"x"},
                                           SelectionCase{"past_the_end", 3, 100, {3, 6}, u"abcx"},
                                           SelectionCase{"minus_one_drops_it", -1, 0, {2, 2}, u"abxcdef"},
                                           SelectionCase{"caret_only", 6, 6, {6, 6}, u"abcdefx"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The keys are pressed in order from position 3 of a six-character text, and caret is where the
// last one must leave it.
struct MoveCase {
    const char* name;
    std::vector<UINT> keys;
    int caret;
};

class EditCaretKeyTest : public SingleLineEditTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(EditCaretKeyTest, ArrowsHomeAndEndMoveTheCaret) {
    SetText(u"abcdef");
    Send(EM_SETSEL, 3, 3);
    for (UINT key : GetParam().keys)
        Key(key);
    // Equal ends also prove that the keys left no selection behind.
    EXPECT_EQ(Selection(), std::make_pair(GetParam().caret, GetParam().caret));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditCaretKeyTest,
                         ::testing::Values(MoveCase{"left", {VK_LEFT}, 2}, MoveCase{"right", {VK_RIGHT}, 4},
                                           MoveCase{"home", {VK_HOME}, 0}, MoveCase{"end", {VK_END}, 6},
                                           MoveCase{"left_at_start", {VK_HOME, VK_LEFT}, 0},
                                           MoveCase{"right_at_end", {VK_END, VK_RIGHT, VK_RIGHT}, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingleLineEditTest, TheDeleteKeyDeletesTheCharacterAfterTheCaret) {
    SetText(u"abc");
    Send(EM_SETSEL, 1, 1);
    Key(VK_DELETE);
    EXPECT_EQ(Text(), u"ac");
}

TEST_F(SingleLineEditTest, TheLimitStopsTypingAndTellsTheParent) {
    // The first three letters fit. The fourth is refused, which makes EN_MAXTEXT the last note.
    Send(EM_LIMITTEXT, 3);
    EXPECT_EQ(Send(EM_GETLIMITTEXT), 3);
    Type("abcd");
    EXPECT_EQ(Text(), u"abc");
    EXPECT_EQ(m_notes.back(), "EN_MAXTEXT");
    Send(EM_SETSEL, 0, 0);
    // The limit holds for replacement as well as typing. The selection at 0 is empty, so no room
    // is freed in a text already 3 long.
    Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"xy"));  // nothing fits
    EXPECT_EQ(Text(), u"abc");
}

TEST_F(SingleLineEditTest, ANewFieldTakesThirtyThousandCharacters) {
    EXPECT_EQ(Send(EM_GETLIMITTEXT), 30000);
}

TEST_F(SingleLineEditTest, TheFieldTakesCharactersAndArrowsButLeavesEnterToTheDialog) {
    const LRESULT code = Send(WM_GETDLGCODE);
    // The whole mask is compared, so an extra flag fails too. Claiming all keys would keep Enter
    // from the dialog manager.
    EXPECT_EQ(code, DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL);
    EXPECT_EQ(code & DLGC_WANTALLKEYS, 0);
}

TEST_F(SingleLineEditTest, AHundredCharacterTermScrollsSoThatItsEndAndTheCaretShow) {
    // "abc", 96 spaces and "w": the end is the only ink far from the start.
    Type("abc" + std::string(96, ' ') + "w");
    EXPECT_EQ(Text().size(), 100u);
    const RECT client = ClientOnScreen(), format = FormatOnScreen();
    // For a single-line field this message returns a character index, not a line number. Past 50
    // the view starts among the spaces, which is why the later check can expect no ink left of the
    // "w".
    EXPECT_GT(Send(EM_GETFIRSTVISIBLELINE), 50);  // the first character in view: a space
    const LRESULT last = Send(EM_POSFROMCHAR, 99);
    // The position is in client coordinates, hence the added client.left. The cast to short keeps
    // the sign for a character scrolled off to the left.
    const int lastX = client.left + static_cast<short>(LOWORD(static_cast<std::uintptr_t>(last)));
    EXPECT_GE(lastX, format.left);
    EXPECT_LT(lastX, format.right);
    EXPECT_GT(Ink(RECT{lastX, format.top, format.right, format.bottom}), 0);  // the "w" and the caret
    EXPECT_EQ(Ink(RECT{format.left, format.top, lastX - 1, format.bottom}), 0);
    // The caret is the column that blinks, at the right end of the text in view.
    const int before = Ink(RECT{lastX, format.top, format.right, format.bottom});
    // Half a blink hides the caret while the "w" stays, so the ink must drop but need not reach
    // zero.
    Advance(500);
    EXPECT_LT(Ink(RECT{lastX, format.top, format.right, format.bottom}), before);
    // Home brings the start back.
    Key(VK_HOME);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
    EXPECT_GT(Ink(RECT{format.left, format.top, format.left + 20, format.bottom}), 0);
    EXPECT_EQ(Ink(RECT{format.left + 30, format.top, format.right, format.bottom}), 0);
}

TEST_F(SingleLineEditTest, TheCaretBlinksOnTheClockWhileTheFieldHasTheFocus) {
    const RECT format = FormatOnScreen();
    // The field is empty, so the caret stands at the left edge of the text area.
    const int x = format.left, y = (format.top + format.bottom) / 2;
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT), paper = GetSysColor(COLOR_WINDOW);
    std::vector<COLORREF> seen;
    // Each colour is read before the clock moves, so the samples fall at 0, 500, 1000 and 1500 ms.
    for (int step = 0; step < 4; ++step) {
        seen.push_back(Pixel(x, y));
        Advance(500);
    }
    EXPECT_EQ(seen, (std::vector<COLORREF>{ink, paper, ink, paper}));
    // The clock is now at 2000 ms, a phase in which the caret shows, so paper in the next column
    // does prove its width.
    EXPECT_EQ(Pixel(x + 1, y), paper);  // one pixel wide
    // Moves into a hidden phase; otherwise the Home key below would have nothing to bring back.
    Advance(500);
    EXPECT_EQ(Pixel(x, y), paper);
    Key(VK_HOME);  // a caret that moves shows at once
    EXPECT_EQ(Pixel(x, y), ink);
    Run([&] { SetFocus(m_parent); });
    std::vector<COLORREF> unfocused;
    // Three samples 500 ms apart span both phases, so a caret that still blinked would be caught.
    for (int step = 0; step < 3; ++step) {
        unfocused.push_back(Pixel(x, y));
        Advance(500);
    }
    EXPECT_EQ(unfocused, (std::vector<COLORREF>{paper, paper, paper}));
    EXPECT_EQ(m_notes.back(), "EN_KILLFOCUS");
}

TEST_F(SingleLineEditTest, NumberOnlyFieldsRefuseEverythingButDigits) {
    // MakeEdit points m_edit at the new field, so the helpers now act on this one. It needs the
    // focus again, and the log is cleared after that.
    MakeEdit(WS_BORDER | ES_NUMBER, 10, 40, 60, 20);
    Focus();
    m_notes.clear();
    Type("1a2 b3");
    EXPECT_EQ(Text(), u"123");
    EXPECT_EQ(m_notes, (Notes{"EN_UPDATE", "EN_CHANGE 1", "EN_UPDATE", "EN_CHANGE 12", "EN_UPDATE", "EN_CHANGE 123"}));
    // Back is no digit either, but it edits instead of inserting and must still work.
    Key(VK_BACK);
    EXPECT_EQ(Text(), u"12");
}

TEST_F(SingleLineEditTest, ReadOnlyFieldsRefuseTypingUntilMadeWritable) {
    SetText(u"fixed");
    Send(EM_SETREADONLY, TRUE);
    EXPECT_NE(Style() & ES_READONLY, 0u);
    Send(EM_SETSEL, 5, 5);
    // SetText has already logged an EN_UPDATE, which would defeat the search below.
    m_notes.clear();
    Type("ab");
    Key(VK_BACK);
    Key(VK_DELETE);
    EXPECT_EQ(Text(), u"fixed");
    EXPECT_TRUE(std::find(m_notes.begin(), m_notes.end(), "EN_UPDATE") == m_notes.end());
    Send(EM_SETREADONLY, FALSE);
    // The refused keys did not move the caret from 5, so the letter is appended.
    Type("s");
    EXPECT_EQ(Text(), u"fixeds");
}

TEST_F(SingleLineEditTest, TheStylusPlacesTheCaretAndADragSelects) {
    SetText(u"abcdef");
    const RECT client = ClientOnScreen(), format = FormatOnScreen();
    const int y = (format.top + format.bottom) / 2;
    Tap(format.right - 2, y);  // past the end of the text
    EXPECT_EQ(Selection(), std::make_pair(6, 6));
    Tap(format.left, y);
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    const LRESULT third = Send(EM_POSFROMCHAR, 3);
    // This is the left edge of "d", the boundary between the third and fourth characters.
    const int thirdX = client.left + static_cast<short>(LOWORD(static_cast<std::uintptr_t>(third)));
    // The pen-down anchors the selection at 0 and the move extends it to the boundary at 3, so
    // "abc" is selected.
    Inject(InputEvent{InputEvent::Kind::PenDown, format.left, y, 0});
    Inject(InputEvent{InputEvent::Kind::PenMove, thirdX, y, 0});
    Inject(InputEvent{InputEvent::Kind::PenUp, thirdX, y, 0});
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
    // The selection is drawn in the highlight colours.
    EXPECT_EQ(Pixel(thirdX - 2, format.top), GetSysColor(COLOR_HIGHLIGHT));
    // Two pixels to either side of the boundary separate a selected "c" from an unselected "d".
    EXPECT_NE(Pixel(thirdX + 2, format.top), GetSysColor(COLOR_HIGHLIGHT));
    Type("z");
    EXPECT_EQ(Text(), u"zdef");
}

TEST_F(SingleLineEditTest, ATapOnAnotherFieldMovesTheFocusThere) {
    // MakeEdit overwrites m_edit, so the old handle is kept for the comparison. The new field is
    // not given the focus, which leaves that to the tap.
    HWND first = m_edit;
    MakeEdit(WS_BORDER, 10, 60, 100, 20);
    const RECT format = FormatOnScreen();
    m_notes.clear();
    Tap(format.left + 5, (format.top + format.bottom) / 2);
    HWND focus = nullptr;
    // GetFocus answers for the calling thread, so it has to be asked on the UI thread.
    Run([&] { focus = GetFocus(); });
    EXPECT_EQ(focus, m_edit);
    EXPECT_NE(focus, first);
    EXPECT_NE(std::find(m_notes.begin(), m_notes.end(), "EN_SETFOCUS"), m_notes.end());
}

TEST_F(SingleLineEditTest, AWritableFieldAsksForEditColoursAndAReadOnlyOneForStaticColours) {
    static HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    m_answerBrush = red;
    const RECT client = ClientOnScreen();
    // Forces a repaint, so that the field asks for its colours again now that a brush is set.
    Run([&] { InvalidateRect(m_edit, nullptr, TRUE); });
    EXPECT_EQ(m_colours.back(), "WM_CTLCOLOREDIT");
    // A point near the bottom right corner shows the background brush, away from any text.
    EXPECT_EQ(Pixel(client.right - 3, client.bottom - 3), RGB(200, 0, 0));
    MakeEdit(WS_BORDER | ES_READONLY, 10, 60, 100, 20, u"read");
    const RECT readOnly = ClientOnScreen();
    EXPECT_EQ(m_colours.back(), "WM_CTLCOLORSTATIC");
    EXPECT_EQ(Pixel(readOnly.right - 3, readOnly.bottom - 3), RGB(200, 0, 0));
    m_answerBrush = nullptr;
}

// A number field in a dialog, as the stroke-count screens have it: the dialog gives it the focus,
// letters are refused, the Back key handed over by the shell deletes, and Enter reaches the
// dialog as IDOK.
std::vector<std::string> g_dialogNotes;
// Filled in at WM_INITDIALOG so that the test can post to the field directly.
HWND g_field = nullptr;

INT_PTR StrokeCountProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        g_field = GetDlgItem(dialog, 1004);
        // TRUE lets the dialog manager focus the first tab stop, here the number field, so typing
        // reaches it without further help.
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    if (LOWORD(wParam) == IDOK) {
        // The number becomes the result of the dialog call. With no success flag passed, an empty
        // field would simply give 0.
        EndDialog(dialog, static_cast<INT_PTR>(GetDlgItemInt(dialog, 1004, nullptr, FALSE)));
        return TRUE;
    }
    // For a control's message the low word is its id and the high word the notification. EN_CHANGE
    // comes after the edit, so the text read below is already the new one.
    if (LOWORD(wParam) == 1004 && HIWORD(wParam) == EN_CHANGE) {
        WCHAR text[16] = {};
        GetDlgItemText(dialog, 1004, text, 16);
        // Narrowing each character to char is enough because the field holds only digits.
        g_dialogNotes.push_back(std::string(text, text + std::char_traits<char16_t>::length(text)));
        return TRUE;
    }
    return FALSE;
}

// Built on EditTest directly, since the field comes from the dialog template.
TEST_F(EditTest, InADialogTheNumberFieldTypesDeletesAndLeavesEnterToTheDialog) {
    static const DialogItemResource items[] = {
        {u"EDIT", u"", 1004, ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0, 4, 4, 40, 12}};
    static const DialogResource strokeCount = {
        u"Stroke Count", WS_POPUP | WS_VISIBLE, 0, nullptr, 0, 0, 0, 120, 60, items, 1};
    g_dialogNotes.clear();
    // Differs from the expected number, so a dialog that never ended is told apart.
    INT_PTR result = -5;
    // The dialog call returns only after EndDialog. It is therefore started by a posted message,
    // which leaves the test free to send keys meanwhile.
    m_later = [&] { result = DialogBoxIndirectParam(nullptr, &strokeCount, m_parent, &StrokeCountProc, 0); };
    PostMessage(m_parent, kLater, 0, 0);
    Idle();
    // The test's own Run cannot reach the UI thread while the dialog's loop runs: post directly.
    Type("1a2");
    // "1a2" has left "12". Back makes it "1" and the next key "15", which Enter then returns.
    PostMessage(g_field, WM_KEYDOWN, VK_BACK, 1);
    Idle();
    Type("5");
    Key(VK_RETURN);
    EXPECT_EQ(result, 15);
    EXPECT_EQ(g_dialogNotes, (std::vector<std::string>{"1", "12", "1", "15"}));
}

}  // namespace
}  // namespace user_test
