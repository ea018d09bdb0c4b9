#pragma once
// The message a grid sends (synchronously) to its parent when a cell is chosen: wParam is the
// cell's index (or the digit's character for a scrollable grid's number keys), lParam the cell.
#include "platform/base/Types.h"

inline constexpr wce::UINT GridMenuSelected = 0x8000;

// The grid sizes the Options screen offers run from 2 to 6 cells each way; a stored size outside
// that range (0, negative, huge) is clamped to it when a grid is sized.
inline constexpr int kMinGridCells = 2;
inline constexpr int kMaxGridCells = 6;
int ClampGridCells(int count);
