/*
 * Gives the abstract bitmap font its destructor, which logs a debug line.
 */
#include "render/CBitmapFont.h"

#include "platform/base/Debug.h"

using namespace wce;

CBitmapFont::~CBitmapFont() {
    OutputDebugString("~CBitmapFont()\n");
}
