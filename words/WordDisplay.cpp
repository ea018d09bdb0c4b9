/*
 * Turns search results into screens: a message for none, the entry itself for one, and otherwise a
 * list that leads to entries and back. An entry is composed from its dictionary's text file into
 * the shared text screen, and only then is that screen run. The command it ends with is either
 * followed here or handed up to the caller. Everything works through g_display, whose screens are
 * used without a null test, so SetWordDisplay must have supplied them first.
 */
#include "words/WordDisplay.h"

#include "core/MessageBox.h"
#include "core/Settings.h"
#include "platform/registry/Registry.h"
#include "render/CJpnTextDlg.h"
#include "resources/ResourceIds.h"
#include "resources/ResultsResourceIds.h"
#include "resources/StringIds.h"
#include "words/CSearchResultsJpn.h"
#include "words/DicList.h"
#include "words/EntryRow.h"
#include "words/EntryText.h"
#include "words/WordDicFile.h"

using namespace wce;

namespace {

WordDisplay g_display;

constexpr int kKeyNameChars = 64;

// NoDictionary covers both a position outside the list and a text file that does not open.
// ShowSingleResult ends differently for it than for Unreadable.
enum class EntryLoad { Loaded, NoDictionary, Unreadable };

EntryLoad LoadEntry(DWORD lineStart, WORD dicId) {
    // The low byte alone picks the dictionary: id 0x0203 is position 3, and the search kind 2
    // plays no part here.
    const int position = DicIdPosition(dicId);
    if (position >= g_dicList.Count()) {
        return EntryLoad::NoDictionary;
    }
    WordDicFile file = OpenWordDicFile(g_dicList.At(position).textPath);
    if (!file) {
        return EntryLoad::NoDictionary;
    }
    // One static buffer serves all loads, so each load overwrites the text of the one before.
    static EntryText entry;
    const unsigned parts = g_settings.rtype != 0 ? kWordDisplayPartsRomaji : kWordDisplayParts;
    if (!ComposeEntryText(file.get(), lineStart, parts, entry)) {
        return EntryLoad::Unreadable;
    }
    // The screen is touched only after composing has succeeded, so text and headword change
    // together or not at all.
    g_display.textScreen->SetText(entry.text);
    g_display.textScreen->SetWord(entry.headword);
    return EntryLoad::Loaded;
}

void ShowError(UINT textId) {
    MessageBoxById(g_display.owner, textId, IDS_MESSAGE_CAPTION, MB_OK);
}

// Says why an entry could not be loaded.
void ReportLoadFailure(EntryLoad load) {
    ShowError(load == EntryLoad::Unreadable ? IDS_CANNOT_READ_WORD : IDS_CANNOT_OPEN_DICTIONARY);
}

void Remember(const WordResult& result) {
    // Calling an empty std::function throws, so a display without a history is tested for here.
    if (g_display.addToHistory) {
        g_display.addToHistory(result);
    }
}

int RunEntryScreen() {
    // The registry is asked on every run, so the menu bar follows the companion's presence at that
    // moment.
    const UINT menuBar = IsCompanionInstalled() ? IDR_ENTRY_COMPANION_MENUBAR : IDR_ENTRY_MENUBAR;
    return g_display.textScreen->Run(g_display.owner, g_display.instance, menuBar);
}

// The flashcard export and the kanji analysis are not built yet: each says so on the debug
// output and the entry is shown again.
int ExportFlashcard(const WordResult&, int destination) {
    OutputDebugString(destination == static_cast<int>(IDM_DEVICE) ? "Export Flashcard (Device): not built yet\n"
                                                                  : "Export Flashcard (Storage Card): not built yet\n");
    return IDM_OK;
}

int AnalyzeKanji(const char*) {
    OutputDebugString("Analyze Kanji: not built yet\n");
    return IDM_BACK;
}

bool IsExport(int command) {
    return command == static_cast<int>(IDM_DEVICE) || command == static_cast<int>(IDM_STORAGE_CARD);
}

// The commands of an entry screen that lead on from it: the export and the analysis, after
// which the entry is shown again (showAgain). Any other command is returned.
int FollowEntryCommands(const WordResult& result, int command, const std::function<int()>& showAgain) {
    for (;;) {
        if (IsExport(command)) {
            if (ExportFlashcard(result, command) == IDCANCEL) {
                return IDCANCEL;
            }
        } else if (command == static_cast<int>(IDM_ANALYZE_KANJI)) {
            const int analysis = AnalyzeKanji(g_display.textScreen->GetWord());
            // Only Back from the analysis returns to the entry; another command ends the loop and
            // goes to the caller.
            if (analysis != static_cast<int>(IDM_BACK)) {
                return analysis;
            }
        } else {
            return command;
        }
        // The callback decides what showing again means. ShowSingleResult runs the screen with the
        // text already loaded, while ShowResultList goes through ShowWordEntry, which loads the
        // entry and remembers it once more.
        command = showAgain();
    }
}

int ShowNoMatches() {
    WCHAR text[kMessageTextChars] = {};
    LoadString(GetModuleHandle(nullptr), IDS_NO_MATCHES, text, kMessageTextChars);
    g_display.textScreen->SetTextFromWide(text);
    g_display.textScreen->SetWord("");
    return g_display.textScreen->Run(g_display.owner, g_display.instance, IDR_NO_MATCHES_MENUBAR);
}

int ShowSingleResult(const WordResult& result, int& count) {
    const EntryLoad load = LoadEntry(result.lineStart, result.dicId);
    if (load == EntryLoad::NoDictionary) {
        ShowError(IDS_CANNOT_OPEN_DICTIONARY);
        // This reaches the count the caller gave to ShowWordResults. An unreadable line leaves it
        // at 1.
        count = 0;
        return IDM_SELECT;
    }
    if (load == EntryLoad::Unreadable) {
        // Nothing was shown: back to the term the search came from.
        ShowError(IDS_CANNOT_READ_WORD);
        return IDM_BACK;
    }
    Remember(result);
    return FollowEntryCommands(result, RunEntryScreen(), RunEntryScreen);
}

int ShowResultList(const WordResult* results, int count, unsigned parts) {
    CSearchResultsJpn& screen = *g_display.resultsScreen;
    // Kept outside the loop so that the list reopens on the row chosen last.
    int selectedIndex = 0;
    for (;;) {
        screen.SetResults(results, count, selectedIndex, parts);
        const int command = screen.Run(g_display.owner, g_display.instance);
        if (command != static_cast<int>(IDM_SELECT)) {
            return command;
        }
        const WordResult chosen = screen.GetSelectedResult();
        selectedIndex = screen.GetSelectedIndex();
        // 0xFFFFFFFF stands for no entry line. It ends the list, whereas a real entry that fails
        // to load returns to it.
        if (chosen.lineStart == 0xFFFFFFFF) {
            ShowError(IDS_NO_MATCHES_ERROR);
            return IDM_SELECT;
        }
        // chosen is captured by reference; it lives until the end of this round, and the callback
        // is not used after that.
        auto showEntry = [&chosen] { return ShowWordEntry(chosen.lineStart, chosen.dicId); };
        const int entry = FollowEntryCommands(chosen, showEntry(), showEntry);
        // ShowWordEntry also returns IDM_BACK when it could not load the entry, so after the error
        // message the list comes up again.
        if (entry != static_cast<int>(IDM_BACK)) {
            return entry;
        }
    }
}

}  // namespace

// Replaces the whole display at once. The screens are plain pointers and are not owned here, so
// they must outlive their use.
void SetWordDisplay(WordDisplay display) {
    g_display = std::move(display);
}

// The reference is to the live object: a later SetWordDisplay changes what its holder reads.
const WordDisplay& GetWordDisplay() {
    return g_display;
}

bool IsCompanionInstalled() {
    for (UINT keyText : {IDS_COMPANION_KEY, IDS_COMPANION_KEY_OLD}) {
        WCHAR name[kKeyNameChars] = {};
        // A key name that cannot be loaded is skipped, so the other one still gets its try.
        if (LoadString(GetModuleHandle(nullptr), keyText, name, kKeyNameChars) <= 0) {
            continue;
        }
        HKEY key = nullptr;
        // The key is opened only to see whether it exists, and closed at once; no value is read.
        if (RegOpenKeyEx(HKEY_CURRENT_USER, name, 0, 0, &key) == ERROR_SUCCESS) {
            RegCloseKey(key);
            return true;
        }
    }
    return false;
}

bool LoadWordEntry(DWORD lineStart, WORD dicId) {
    return LoadEntry(lineStart, dicId) == EntryLoad::Loaded;
}

int ShowWordEntry(DWORD lineStart, WORD dicId) {
    if (lineStart == 0xFFFFFFFF) {
        ShowError(IDS_INVALID_SEARCH_RESULT);
        return IDM_BACK;
    }
    const EntryLoad load = LoadEntry(lineStart, dicId);
    if (load != EntryLoad::Loaded) {
        ReportLoadFailure(load);
        return IDM_BACK;
    }
    // Remembered before the screen runs, so the entry is recorded whatever command ends the
    // screen.
    Remember(WordResult{lineStart, dicId});
    return RunEntryScreen();
}

int ShowWordResults(const WordResult* results, int& count, unsigned parts) {
    if (results == nullptr || count <= 0) {
        return ShowNoMatches();
    }
    // A single result without a valid line goes to the list instead, where choosing it brings up
    // the error.
    if (count == 1 && results[0].lineStart != 0xFFFFFFFF) {
        return ShowSingleResult(results[0], count);
    }
    return ShowResultList(results, count, parts);
}
