#pragma once
// Shows one bitmap enlarged by the largest whole factor that fits, centred in the window.
#include "core/CBaseWindow.h"

class CBMPWindow : public CBaseWindow {
public:
    using CBaseWindow::Create;

    ~CBMPWindow() override;

    void OnPaint(wce::HDC dc) override;
    wce::LRESULT OnEraseBackground(wce::HDC dc) override;

    // Neither the bitmap nor the brush is owned; without a brush the platform erases with the
    // system window colour.
    virtual bool Create(int x, int y, int width, int height, wce::HBITMAP bitmap, wce::HWND parent,
                        wce::HINSTANCE instance, const wce::WCHAR* className, wce::HBRUSH brush);

private:
    wce::HBITMAP m_bitmap = nullptr;
    wce::HBRUSH m_brush = nullptr;
};
