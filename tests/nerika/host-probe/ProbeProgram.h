#pragma once
// The small program nerika-host-probe runs in place of the system, also run in-process by the
// tests as the first copy: one copy per device root (a second raises the first and ends), one
// window of class kProbeClass titled kProbeTitle over the work area, coloured as
// ProbeColours.h says, and what it saw written under kProbeKey: "activations" (activations after
// the first) and "closed" = 1 once WM_CLOSE came.
#include "platform/base/Types.h"

inline constexpr const wce::WCHAR* kProbeClass = u"NerikaProbe";
inline constexpr const wce::WCHAR* kProbeTitle = u"Probe";
inline constexpr const wce::WCHAR* kProbeKey = u"Software\\Pelimarc\\Nerika\\Probe";

int ProbeMain(wce::HINSTANCE instance);
