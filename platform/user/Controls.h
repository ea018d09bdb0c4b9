#pragma once
// Public device API: the built-in controls the screens create from their dialog templates, each
// with its styles, messages and notifications. The window API itself is platform/user/User.h.
#include "platform/user/User.h"
#include "platform/user/controls/ButtonControl.h"
#include "platform/user/controls/EditControl.h"
#include "platform/user/controls/ListBoxControl.h"
#include "platform/user/controls/ListViewControl.h"
#include "platform/user/controls/Notify.h"
#include "platform/user/controls/StaticControl.h"
#include "platform/user/controls/UpDownControl.h"
