#include "core/app/MainModule.h"

#include "gridmenu/CGridMenuItem.h"
#include "gridmenu/CTitledGridMenu.h"
#include "render/CBMPWindow.h"
#include "render/CHBFBitmapFont.h"
#include "render/CJpnTextDlg.h"

MainModule g_main;
