#pragma once
// The program's bitmaps: PNG files drawn by tools/nerika-mkpictures during the build and embedded
// as byte arrays (the source, Pictures.cpp, is generated in the build folder).
#include <cstddef>

#include "platform/base/Resources.h"

extern const wce::ResourceEntry kPictureResources[];
extern const std::size_t kPictureResourcesSize;
