/*
 * Gives a number to each text of the program, for use with LoadString. A number defined here
 * yields a text only if kStringTable has an entry for it, so the two files have to change
 * together. The numbers ascend but have gaps, so none can be worked out from its neighbour.
 */
#pragma once
// Numbers of the texts in the string table (StringTable.cpp).
#include "platform/base/Types.h"

inline constexpr wce::UINT IDS_APP_TITLE = 105;  // "Nerika", also the notice caption
// The texts of the kanji searches hold a line break between their two words, as in
// "Kanji\nStrokes".
inline constexpr wce::UINT IDS_SEARCH_KANJI_STROKES = 40015;
inline constexpr wce::UINT IDS_SEARCH_JAPANESE = 40019;
inline constexpr wce::UINT IDS_SEARCH_ENGLISH = 40020;
inline constexpr wce::UINT IDS_SEARCH_KANJI_READING = 40021;
inline constexpr wce::UINT IDS_SEARCH_KANJI_MEANING = 40022;
inline constexpr wce::UINT IDS_ERROR_CAPTION = 40079;  // "Error Message"
// Reads the same as IDS_NO_SMALL_FONT; only the number tells the two cases apart.
inline constexpr wce::UINT IDS_SMALL_FONT_UNUSABLE = 40102;
inline constexpr wce::UINT IDS_NO_MATCHES = 40107;
inline constexpr wce::UINT IDS_NO_MATCHES_ERROR = 40108;
inline constexpr wce::UINT IDS_NO_KANJI_INFO = 40109;
inline constexpr wce::UINT IDS_NO_SEARCH_TERM = 40110;
inline constexpr wce::UINT IDS_NO_DICTIONARY_ENTRY = 40111;
inline constexpr wce::UINT IDS_NO_STORAGE_CARD = 40112;
inline constexpr wce::UINT IDS_CANNOT_READ_WORD = 40113;
inline constexpr wce::UINT IDS_FILE_EXISTS_OVERWRITE = 40115;
inline constexpr wce::UINT IDS_CANNOT_WRITE_FILE = 40116;
inline constexpr wce::UINT IDS_INVALID_FILE_NAME = 40117;
inline constexpr wce::UINT IDS_INVALID_SEARCH_RESULT = 40121;
inline constexpr wce::UINT IDS_NO_LARGE_FONT = 40135;
inline constexpr wce::UINT IDS_NO_SMALL_FONT = 40136;
// A backslash-separated path, not a text to show; IDS_COMPANION_KEY_OLD holds a second, shorter
// one.
inline constexpr wce::UINT IDS_COMPANION_KEY = 40139;
inline constexpr wce::UINT IDS_HISTORY_FILE_NAME = 40140;
inline constexpr wce::UINT IDS_SEARCH_HISTORY = 40141;
inline constexpr wce::UINT IDS_SEARCH_KANJI_RADICALS = 40142;
inline constexpr wce::UINT IDS_RADICALS_TITLE = 40144;
inline constexpr wce::UINT IDS_READING_SEARCH = 40149;
inline constexpr wce::UINT IDS_MEANING_SEARCH = 40150;
inline constexpr wce::UINT IDS_DICS_KEY = 40151;
inline constexpr wce::UINT IDS_MESSAGE_CAPTION = 40152;  // "Nerika Msg", the error caption
// Has the same wording as IDS_NO_LARGE_FONT.
inline constexpr wce::UINT IDS_LARGE_FONT_UNUSABLE = 40154;
inline constexpr wce::UINT IDS_CANNOT_OPEN_DATA_BIN = 40155;
inline constexpr wce::UINT IDS_CANNOT_OPEN_DICTIONARY = 40157;
inline constexpr wce::UINT IDS_WINDOW_CREATION_FAILED = 40159;
inline constexpr wce::UINT IDS_DICTIONARIES_FAILED = 40161;
inline constexpr wce::UINT IDS_HISTORY_CREATION_FAILED = 40162;
inline constexpr wce::UINT IDS_UNKNOWN_DICTIONARY = 40166;
// Equal to the command IDM_ANALYZE_KANJI; texts and commands are separate sets of numbers.
inline constexpr wce::UINT IDS_STROKE_RANGE_HINT = 40170;
inline constexpr wce::UINT IDS_NEW_FLASHCARD_FILE = 40171;
// Equal to the command IDM_OPTIONS, which does no harm for the same reason.
inline constexpr wce::UINT IDS_MATCHES_TITLE = 40173;
inline constexpr wce::UINT IDS_FLASHCARD_SAVED = 40177;
inline constexpr wce::UINT IDS_COMPANION_KEY_OLD = 40179;
inline constexpr wce::UINT IDS_OUT_OF_MEMORY = 40189;
inline constexpr wce::UINT IDS_ASK_ROMAJI = 40190;
