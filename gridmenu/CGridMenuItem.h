#pragma once
// One cell of a grid menu: a rounded cell with a caption and an optional number, or drawn over
// two background bitmaps (normal and selected) whose colour 0x8080FF is transparent.
#include <cstddef>
#include <string>

#include "platform/base/Types.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Objects.h"

// Number alignment: the platform's text-drawing alignment values.
inline constexpr int kNumberAlignLeft = 0;
inline constexpr int kNumberAlignCenter = 1;
inline constexpr int kNumberAlignRight = 2;

// The colour of a cell bitmap's pixels that are not drawn.
inline constexpr wce::COLORREF kCellBitmapTransparent = wce::RGB(255, 128, 128);

// A cell's data block, for owners that let the grid free it (DeleteItemsAndData).
void* NewItemData(std::size_t bytes);
void FreeItemData(void* data);

class CGridMenuItem {
public:
    CGridMenuItem();
    virtual ~CGridMenuItem();
    CGridMenuItem(const CGridMenuItem&) = delete;
    CGridMenuItem& operator=(const CGridMenuItem&) = delete;

    virtual void SetRect(int x, int y, int width, int height);
    virtual void SetRect(const wce::RECT& rect);
    virtual void Paint(wce::HDC dc);
    virtual void PaintBackground(wce::HDC dc);
    virtual void PaintCaption(wce::HDC dc);
    virtual void PaintNumber(wce::HDC dc);
    virtual void PaintWithBitmaps(wce::HDC dc);

    // Copies the caption (may be null).
    void Init(wce::LPCWSTR caption, wce::DWORD value, void* data, int id);
    // Moves the cell, keeping its size.
    void SetPosition(int x, int y);
    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }
    void SetNumber(int number) { m_number = number; }
    int GetNumber() const { return m_number; }
    void SetShowNumber(bool show) { m_showNumber = show; }
    bool GetShowNumber() const { return m_showNumber; }
    void SetNumberFormat(int format) { m_numberFormat = format; }
    void SetItemColors(wce::COLORREF face, wce::COLORREF label);
    void SetBitmaps(wce::HBITMAP normal, wce::HBITMAP selected);
    void SetSelected(bool selected) { m_selected = selected; }
    bool IsSelected() const { return m_selected; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    void* GetData() const { return m_data; }
    wce::DWORD GetValue() const { return m_value; }
    const std::u16string& GetCaption() const { return m_caption; }
    const wce::RECT& GetRect() const { return m_rect; }
    // Not owned; the digit height is measured in it.
    void SetCaptionFont(wce::HFONT font);
    int GetDigitHeight() const { return m_digitHeight; }

protected:
    bool HasBitmaps() const { return m_normalBitmap != nullptr && m_selectedBitmap != nullptr; }
    // Text colour and background of the cell in its current state.
    wce::COLORREF TextColor() const { return m_selected ? m_faceColor : m_labelColor; }
    wce::COLORREF FillColor() const { return m_selected ? m_labelColor : m_faceColor; }
    int Width() const { return m_rect.right - m_rect.left; }
    int Height() const { return m_rect.bottom - m_rect.top; }

    int m_id = 0;
    int m_number = 0;
    wce::DWORD m_value = 0;
    wce::HBITMAP m_normalBitmap = nullptr;
    wce::HBITMAP m_selectedBitmap = nullptr;
    wce::HFONT m_captionFont = nullptr;
    wce::RECT m_rect{};
    wce::COLORREF m_faceColor = 0xFF0000;
    wce::COLORREF m_labelColor = 0xFFFFFF;
    bool m_showNumber = false;
    int m_numberFormat = kNumberAlignCenter;
    int m_digitHeight = 0;
    bool m_selected = false;
    bool m_enabled = true;
    int m_captionInset = 2;
    int m_numberInset = 2;
    std::u16string m_caption;
    void* m_data = nullptr;

private:
    void MeasureDigitHeight();
    void UpdateInsets();
};
