/*
 * Runs the word searches as loops: show the input screen, save its options in g_settings, search
 * the dictionaries, show the results. Back from the results starts the next round at the input
 * screen, and any other command ends the flow. The English and Japanese flows differ in how they
 * get the term's bytes and in their search flags. The compound flow builds its term from one kanji
 * and reduces most endings to IDM_SELECT. One results object per flow is refilled by each
 * RunSearch.
 */
#include "words/WordSearchFlows.h"

#include <memory>

#include "core/MessageBox.h"
#include "core/Settings.h"
#include "render/CJpnTextDlg.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "resources/WordSearchIds.h"
#include "words/CESearchTermDlg.h"
#include "words/CJSearchTermDlg.h"
#include "words/CWordSearchParamDlg.h"
#include "words/EntryLine.h"
#include "words/SearchFlags.h"
#include "words/SearchRun.h"
#include "words/WordDisplay.h"

using namespace wce;

namespace {

// Loaded texts of the string table have room for this many characters.
constexpr int kTextChars = 350;

// The results, or "No matches found." when nothing was found and some dictionary failed.
int ShowOutcome(HWND owner, SearchRunResults& outcome, CJpnTextDlg& textScreen, const WordResultsScreen& showResults) {
    // An empty run without failures still goes to showResults, with count 0; allSucceeded is also
    // true when no dictionary qualified. Only an empty run with a failure is answered here, past
    // the caller's results screen.
    if (outcome.count > 0 || outcome.allSucceeded) {
        return showResults(outcome.results, outcome.count, static_cast<int>(WordDisplayParts()));
    }
    WCHAR text[kTextChars] = {};
    LoadString(GetModuleHandle(nullptr), IDS_NO_MATCHES, text, kTextChars);
    textScreen.SetTextFromWide(text);
    return textScreen.Run(owner, GetModuleHandle(nullptr), IDR_NO_MATCHES_MENUBAR);
}

void NoSearchTerm(HWND owner) {
    MessageBoxById(owner, IDS_NO_SEARCH_TERM, IDS_APP_TITLE, MB_OK);
}

}  // namespace

WordResultsScreen ShownWordResults() {
    return [](WordResult* results, int count, int displayParts) {
        // ShowWordResults takes the count by reference and may set it to 0; the copy keeps that
        // change from the run's own count.
        int shown = count;
        return ShowWordResults(results, shown, static_cast<unsigned>(displayParts));
    };
}

int FindCompounds() {
    CWordSearchParamDlg* options = CWordSearchParamDlg::Live();
    // Without a live options screen there is no kanji to search for, so the flow ends as it does
    // after an error.
    if (options == nullptr) {
        return IDM_SELECT;
    }
    return FindCompounds(GetWordDisplay().owner, *options);
}

unsigned int WordDisplayParts() {
    // The setting is read on each call, so a changed reading option takes effect with the next
    // results shown.
    const unsigned int parts = EF_HEADWORD | EF_READING | EF_MEANINGS;
    return g_settings.rtype != 0 ? parts | EF_ROMAJI : parts;
}

int EnglishWordSearch(HWND owner, CESearchTermDlg& termScreen, CJpnTextDlg& textScreen,
                      const WordResultsScreen& showResults) {
    termScreen.Clear();
    termScreen.SetTerm(u"", g_settings.emeng);
    return RunEnglishWordFlow(owner, termScreen, textScreen, showResults);
}

int JapaneseWordSearch(HWND owner, CJSearchTermDlg& termScreen, CJpnTextDlg& textScreen,
                       const WordResultsScreen& showResults) {
    termScreen.Clear();
    termScreen.SetTerm(u"", nullptr, g_settings.emjpn);
    return RunJapaneseWordFlow(owner, termScreen, textScreen, showResults);
}

int RunEnglishWordFlow(HWND owner, CESearchTermDlg& termScreen, CJpnTextDlg& textScreen,
                       const WordResultsScreen& showResults) {
    const HINSTANCE instance = GetModuleHandle(nullptr);
    // Allocated once and reused in every round. RunSearch resets the count and the success flag
    // first, so older rows beyond the new count do not matter.
    auto outcome = std::make_unique<SearchRunResults>();
    for (;;) {
        const int command = termScreen.Run(owner, instance);
        if (command != IDM_SELECT) {
            return command;
        }
        WCHAR term[kTermCapacity] = {};
        int exact = 0;
        termScreen.GetTerm(term, kTermCapacity, &exact);
        // Saved before the term is tested, so the box's state is kept even when the term turns out
        // empty.
        g_settings.emeng = static_cast<BYTE>(exact);
        // Case is always folded: 4 without the exact box, 4 + 2 = 6 with it.
        const BYTE flags = SF_FOLD_CASE | (exact != 0 ? SF_EXACT : 0);
        if (term[0] == 0) {
            NoSearchTerm(owner);
            continue;
        }
        char narrow[kTermCapacity] = {};
        // The last byte is held back because WideCharToMultiByte leaves no terminator when the
        // text does not fit; the next line sets it.
        WideCharToMultiByte(CP_ACP, 0, term, -1, narrow, kTermCapacity - 1, nullptr, nullptr);
        narrow[kTermCapacity - 1] = 0;
        // The search folds narrow in place. It is a local copy made anew each round, so the term
        // is not altered on the screen.
        RunSearch(narrow, kEnglishSearchKind, flags, SearchRunDics::Enabled, *outcome);
        const int shown = ShowOutcome(owner, *outcome, textScreen, showResults);
        if (shown != IDM_BACK) {
            return shown;
        }
    }
}

int RunJapaneseWordFlow(HWND owner, CJSearchTermDlg& termScreen, CJpnTextDlg& textScreen,
                        const WordResultsScreen& showResults) {
    const HINSTANCE instance = GetModuleHandle(nullptr);
    auto outcome = std::make_unique<SearchRunResults>();
    for (;;) {
        const int command = termScreen.Run(owner, instance);
        if (command != IDM_SELECT) {
            return command;
        }
        char kana[kTermCapacity] = {};
        int exact = 0;
        termScreen.GetTerm(nullptr, kana, kTermCapacity, &exact);
        g_settings.emjpn = static_cast<BYTE>(exact);
        // An exact search here also asks for the start flag, unlike the English one: 8 + 2 + 1 =
        // 11, against 8 for a plain search.
        const BYTE flags = SF_FOLD_KANA | (exact != 0 ? SF_EXACT | SF_START_ONLY : 0);
        if (kana[0] == 0) {
            NoSearchTerm(owner);
            continue;
        }
        RunSearch(kana, kJapaneseSearchKind, flags, SearchRunDics::Enabled, *outcome);
        const int shown = ShowOutcome(owner, *outcome, textScreen, showResults);
        if (shown != IDM_BACK) {
            return shown;
        }
    }
}

int FindCompounds(HWND owner, CWordSearchParamDlg& optionsScreen, const WordResultsScreen& showResults) {
    const HINSTANCE instance = GetModuleHandle(nullptr);
    auto outcome = std::make_unique<SearchRunResults>();
    for (;;) {
        BYTE flags = 0;
        // The options are rebuilt from the settings in every round, so coming back from the
        // results shows the choices saved by the last search.
        if (g_settings.emkanji != 0) {
            flags |= kExactMatchFlag;
        }
        if (g_settings.lskanji != 0) {
            flags |= kLimitToStartFlag;
        }
        optionsScreen.SetFlags(flags);
        const int command = optionsScreen.Run(owner, instance);
        if (command == IDM_BACK || command == IDCANCEL) {
            return command;
        }
        // Back and cancel were passed on above; any other command than the search itself is
        // reported as IDM_SELECT.
        if (command != IDM_SELECT) {
            return IDM_SELECT;
        }
        optionsScreen.GetFlags(&flags);
        // The masked bit is stored rather than 0 or 1, which is why the settings are compared with
        // 0 when read.
        g_settings.emkanji = flags & kExactMatchFlag;
        g_settings.lskanji = flags & kLimitToStartFlag;

        BYTE kanji[2] = {};
        optionsScreen.GetKanji(kanji);
        // Adding 0x80 to each byte turns a JIS code into its EUC-JP form: 30 21 becomes B0 A1. The
        // third byte ends the term.
        char term[3] = {static_cast<char>(kanji[0] + 0x80), static_cast<char>(kanji[1] + 0x80), 0};
        BYTE searchFlags = 0;
        if ((flags & kLimitToStartFlag) != 0) {
            searchFlags |= SF_START_ONLY;
        }
        // Exact includes the limit to the start: exact alone gives 2 + 1 = 3, the same as both
        // boxes, and the limit alone gives 1. No folding is asked for.
        if ((flags & kExactMatchFlag) != 0) {
            searchFlags |= SF_EXACT | SF_START_ONLY;
        }
        RunSearch(term, kJapaneseSearchKind, searchFlags, SearchRunDics::EnabledUsable, *outcome);
        // An empty run with a failure ends the flow with a message box. An empty run without one
        // goes on to the results screen.
        if (outcome->count == 0 && !outcome->allSucceeded) {
            MessageBoxById(owner, IDS_NO_MATCHES_ERROR, IDS_MESSAGE_CAPTION, MB_OK);
            return IDM_SELECT;
        }
        const int shown = showResults(outcome->results, outcome->count, static_cast<int>(WordDisplayParts()));
        // Back reopens the options; every other ending, a cancel included, becomes IDM_SELECT for
        // the caller.
        if (shown != IDM_BACK) {
            return IDM_SELECT;
        }
    }
}
