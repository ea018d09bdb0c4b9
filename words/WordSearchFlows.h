#pragma once
// The word search flows the search controller and the kanji screens start: the term (or options)
// screen, the search run over the dictionaries, then the results. Each returns the command that
// ended it: 40002, 40040 (Back out of the first screen), 40043 or 40046 (New Search), 2 (cancelled
// by the platform) or a screen's failure result. The results go to ShowWordResults unless a
// caller gives another screen for them.
#include <functional>

#include "platform/user/User.h"
#include "words/WordResult.h"

class CESearchTermDlg;
class CJSearchTermDlg;
class CJpnTextDlg;
class CWordSearchParamDlg;

// Shows the results of a run (ShowWordResults in the program): results, their count, the display
// parts (7, or 15 for readings in romaji); the command the results screens ended with.
using WordResultsScreen = std::function<int(WordResult* results, int count, int displayParts)>;
// ShowWordResults over the display set up by start-up.
WordResultsScreen ShownWordResults();

// Search type 1: the term screen cleared, "Exact match" from "emeng", then the English flow.
int EnglishWordSearch(wce::HWND owner, CESearchTermDlg& termScreen, CJpnTextDlg& textScreen,
                      const WordResultsScreen& showResults = ShownWordResults());
// Search type 2: the term screen cleared, "Exact match" from "emjpn", then the Japanese flow.
int JapaneseWordSearch(wce::HWND owner, CJSearchTermDlg& termScreen, CJpnTextDlg& textScreen,
                       const WordResultsScreen& showResults = ShownWordResults());

// The flows themselves, showing the term screen as it stands. Back from the results shows it
// again with the term and box kept; the box's state goes into the options each time a search runs.
int RunEnglishWordFlow(wce::HWND owner, CESearchTermDlg& termScreen, CJpnTextDlg& textScreen,
                       const WordResultsScreen& showResults = ShownWordResults());
int RunJapaneseWordFlow(wce::HWND owner, CJSearchTermDlg& termScreen, CJpnTextDlg& textScreen,
                        const WordResultsScreen& showResults = ShownWordResults());

// The compounds of the options screen's kanji (set beforehand with SetKanji): 40040 when the user
// backs out of the options, 2 when they are cancelled, 40002 in every other case.
int FindCompounds(wce::HWND owner, CWordSearchParamDlg& optionsScreen,
                  const WordResultsScreen& showResults = ShownWordResults());

// The same over the options screen's single object, its owner the display's (the kanji screens
// call this once they have set the kanji).
int FindCompounds();

// Display parts of the results and entries: headword, reading and glosses, the reading in romaji
// when the options ask for it.
unsigned int WordDisplayParts();
