/*
 * Defines the one MainModule record; the includes complete the types that its unique_ptr members
 * must be able to delete.
 */
#include "core/app/MainModule.h"

#include "gridmenu/CGridMenuItem.h"
#include "gridmenu/CTitledGridMenu.h"
#include "history/CSearchHistory.h"
#include "render/CBMPWindow.h"
#include "render/CHBFBitmapFont.h"
#include "render/CJpnTextDlg.h"
#include "words/CESearchTermDlg.h"
#include "words/CJSearchTermDlg.h"
#include "words/CRowImageCache.h"
#include "words/CSearchResultsJpn.h"
#include "words/CWordSearchParamDlg.h"

MainModule g_main;
