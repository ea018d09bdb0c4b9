/*
 * Pairs each number from StringIds.h with its UTF-16 text. LoadNerikaResources registers this
 * array first, and the module it gets back then receives the menu bars, bitmaps and dialogs. The
 * entries stand in ascending order of number, and each number appears once. Not all of them are
 * messages: some are key paths or a file name, so rewording those changes where data is looked up.
 * Line breaks and outer spaces, as in the new-file entry, are part of the text. The last entry is
 * two literals joined by the compiler, so the space after "setting" keeps the words apart.
 */
#include "resources/StringTable.h"

#include "resources/StringIds.h"

// Menu and button captions are not here: they belong to the menu resources, whose command
// numbers overlap these (40170, 40173).
const wce::StringResource kStringTable[] = {
    {IDS_APP_TITLE, u"Nerika"},
    {IDS_SEARCH_KANJI_STROKES, u"Kanji\nStrokes"},
    {IDS_SEARCH_JAPANESE, u"Japanese"},
    {IDS_SEARCH_ENGLISH, u"English"},
    {IDS_SEARCH_KANJI_READING, u"Kanji\nReading"},
    {IDS_SEARCH_KANJI_MEANING, u"Kanji\nMeaning"},
    {IDS_ERROR_CAPTION, u"Error Message"},
    {IDS_SMALL_FONT_UNUSABLE, u"No small Japanese font found."},
    {IDS_NO_MATCHES, u"No matches found."},
    {IDS_NO_MATCHES_ERROR,
     u"No matches found due to error. Please verify that dictionaries and index files are installed."},
    {IDS_NO_KANJI_INFO, u"No kanji info available."},
    {IDS_NO_SEARCH_TERM, u"No search term."},
    {IDS_NO_DICTIONARY_ENTRY, u"Unable to find dictionary entry."},
    {IDS_NO_STORAGE_CARD, u"No storage card found."},
    {IDS_CANNOT_READ_WORD, u"Unable to read word info."},
    {IDS_FILE_EXISTS_OVERWRITE, u"File already exists. Overwrite?"},
    {IDS_CANNOT_WRITE_FILE, u"Unable to write to file."},
    {IDS_INVALID_FILE_NAME, u"File name contains invalid characters or is too long."},
    {IDS_INVALID_SEARCH_RESULT, u"Invalid search result."},
    {IDS_NO_LARGE_FONT, u"No large Japanese font found."},
    {IDS_NO_SMALL_FONT, u"No small Japanese font found."},
    {IDS_COMPANION_KEY, u"Software\\Pelimarc\\Vantorixa"},
    {IDS_HISTORY_FILE_NAME, u"Nerika.hst"},
    {IDS_SEARCH_HISTORY, u"History"},
    {IDS_SEARCH_KANJI_RADICALS, u"Kanji\nRadicals"},
    {IDS_RADICALS_TITLE, u"Radicals:"},
    {IDS_READING_SEARCH, u"Reading Search"},
    {IDS_MEANING_SEARCH, u"Meaning Search"},
    {IDS_DICS_KEY, u"Dics"},
    {IDS_MESSAGE_CAPTION, u"Nerika Msg"},
    {IDS_LARGE_FONT_UNUSABLE, u"No large Japanese font found."},
    {IDS_CANNOT_OPEN_DATA_BIN, u"Fatal Error: unable to open data.bin file."},
    {IDS_CANNOT_OPEN_DICTIONARY, u"Cannot open dictionary."},
    {IDS_WINDOW_CREATION_FAILED, u"Window creation failed."},
    {IDS_DICTIONARIES_FAILED, u"Failed to load dictionaries."},
    {IDS_HISTORY_CREATION_FAILED, u"Search history creation failed."},
    {IDS_UNKNOWN_DICTIONARY, u"Unknown"},
    {IDS_STROKE_RANGE_HINT, u"Leave blank to find all matching kanji."},
    {IDS_NEW_FLASHCARD_FILE, u" ---New File--- "},
    {IDS_MATCHES_TITLE, u"Matches"},
    {IDS_FLASHCARD_SAVED, u"Flashcard successfully saved."},
    {IDS_COMPANION_KEY_OLD, u"Software\\Vantorixa"},
    {IDS_OUT_OF_MEMORY, u"Out of memory."},
    {IDS_ASK_ROMAJI,
     u"Display word and kanji readings using romaji rather than kana? You can change this setting "
     u"later by selecting \"Options\" in the menu."},
};

// Total bytes divided by the bytes of one entry, 44 at present. This has to be done here, where
// the array's length is known; the header declares it without one.
const std::size_t kStringTableSize = sizeof kStringTable / sizeof kStringTable[0];
