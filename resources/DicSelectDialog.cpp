#include "platform/user/controls/ListViewControl.h"
#include "resources/DialogLayout.h"
#include "resources/ResourceIds.h"

namespace {

// One list view laid over the whole screen when it is filled.
const wce::DialogItemResource kDicSelectItems[] = {
    {u"SysListView32", nullptr, IDC_DIC_LIST,
     wce::WS_VISIBLE | wce::WS_TABSTOP | wce::LVS_REPORT | wce::LVS_SINGLESEL | wce::LVS_SHOWSELALWAYS |
         wce::LVS_NOCOLUMNHEADER,
     0, 0, 0, kScreenWidth, kScreenHeight},
};

}  // namespace

const wce::DialogResource kDicSelectDialog = {
    u"Dic Selection", kScreenStyle, 0, nullptr, 0, 0, 0, kScreenWidth, kScreenHeight, kDicSelectItems, 1};
