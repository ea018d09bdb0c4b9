#pragma once
// What the two term screens share: a term field and an "Exact match" box under menu bar 123
// (Next, New Search), Next greyed while the field is empty, the Back key handed to the field
// (where it deletes a character), a tiled background, and an optional caption in place of the
// template's. The object keeps its last accepted term and box state between runs.
#include "core/CScreen.h"
#include "platform/gdi/Gdi.h"

class CTermScreen : public CScreen {
public:
    ~CTermScreen() override;

    // Runs the screen with caption as its title (none: the template's own); the command it
    // ended with: 40002 Next, 40046 New Search, 2 when cancelled by the platform, or a failure.
    virtual int RunWithCaption(wce::HWND owner, wce::HINSTANCE instance, const wce::WCHAR* caption);
    int Run(wce::HWND owner, wce::HINSTANCE instance) override;
    // Enables Next while the field holds text and sets the box from the stored state.
    virtual void SetUpButtons();
    // Next (or Enter): the field becomes the stored term; an empty field keeps the screen open.
    virtual void OnNext();
    virtual void OnEnd(int command);
    virtual void OnTextChange();
    virtual void OnSize();

    int GetExact() const { return m_exact; }

protected:
    CTermScreen(wce::UINT templateId, wce::DLGPROC procedure, int fieldId, wce::UINT tileBitmapId);

    // The term shown in the field when the screen opens, and where the field's text goes.
    virtual const wce::WCHAR* StoredFieldText() const = 0;
    virtual void StoreFieldText(const wce::WCHAR* text) = 0;
    virtual void OnPaint();

    // The dialog procedures' shared handling after their trace line.
    wce::INT_PTR HandleMessage(wce::HWND dialog, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);
    bool FieldIsEmpty() const;
    wce::HWND Field() const;
    wce::HBRUSH Background() const { return m_tileBrush.get(); }
    // The field's width: the client area's less its left margin at both sides.
    void WidenToClient(wce::HWND control) const;

    int m_exact = 0;

private:
    wce::BOOL OnInitDialog(wce::HWND dialog);
    wce::BOOL OnCommand(wce::WPARAM wParam);
    wce::HBRUSH OnCtlColor(wce::UINT message, wce::HDC dc, wce::HWND control) const;
    wce::UINT m_templateId;
    wce::DLGPROC m_procedure;
    int m_fieldId;
    wce::UINT m_tileBitmapId;
    const wce::WCHAR* m_caption = nullptr;
    wce::UniqueBitmap m_tileBitmap;
    wce::UniqueBrush m_tileBrush;
};
