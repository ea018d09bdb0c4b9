#pragma once
// Public device API: the device's drawing interface, as the system's sources include it. Only
// public headers (marked "Public device API") are included here; the drawing lock, scoped
// selects, surfaces and PNG files are in platform/gdi/internal, the renderer in
// platform/gdi/engine, for the layer, its back ends and the test driver only.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/RasterOperation.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/Text.h"
