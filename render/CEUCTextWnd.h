#pragma once
// A child window that shows one EUC-JP text laid out by its own blitter, optionally with a
// bitmap pinned to the bottom-right corner of the visible area of its parent.
#include <memory>

#include "core/CBaseWindow.h"
#include "render/CEUCTextBlitter.h"

class CBitmapFont;

inline constexpr int kTextWindowTextLimit = 2047;  // bytes kept, besides the terminating zero
inline constexpr const wce::WCHAR* kEUCTextWindowClass = u"EUCTextWindow";

class CEUCTextWnd : public CBaseWindow {
public:
    using CBaseWindow::Create;

    ~CEUCTextWnd() override;

    void OnPaint(wce::HDC dc) override;
    wce::LRESULT OnEraseBackground(wce::HDC dc) override;

    // With the system window colour as background; the font is not owned.
    bool Create(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance, CBitmapFont* font,
                const wce::WCHAR* className);
    // Copies text (cut to the limit) and lays it out in the window's own rectangle. With
    // LayoutReportHeight in flags, *outRect (if given) receives that rectangle with the text's
    // bottom. No text: nothing changes.
    void SetText(const char* text, wce::RECT* outRect, unsigned flags);
    void SetFont(CBitmapFont* font);
    // Not owned.
    void SetBitmap(wce::HBITMAP bitmap);

    const char* GetText() const { return m_text.get(); }

private:
    void DrawPinnedBitmap(wce::HDC dc) const;

    std::unique_ptr<char[]> m_text;
    CEUCTextBlitter m_blitter;
    wce::HBITMAP m_bitmap = nullptr;
};
