#pragma once
// Copying the terms of the search screens within their fixed room.
#include "platform/base/Types.h"

// Copies the terminated text into size characters (terminator included), cutting what does not
// fit; none copies an empty text.
void CopyTerm(wce::WCHAR* target, int size, const wce::WCHAR* text);
// The same for EUC-JP bytes.
void CopyTerm(char* target, int size, const char* text);
// Copies the converted kana into size bytes; a final "n" the converter has left (a term ending
// in n) becomes hiragana ん, a final "N" katakana ン, when both bytes fit, and is dropped when not.
void TakeKanaTerm(char* target, int size, const char* kana);
