#pragma once
// Window tests of the system's own windows, run on the test thread as the UI thread over the
// headless back end: a visible top-level parent window, the program module, a device root,
// input injected and the messages pumped until nothing is pending, and the presented screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/Headless.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "tests/support/TemporaryDevice.h"

using ScreenPixels = std::vector<std::uint32_t>;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    wce::HWND Parent() const { return m_parent; }
    wce::HINSTANCE Instance() const { return m_instance; }
    const TemporaryDevice& Device() const { return m_device; }

    // Dispatches every pending message, paint included, and presents the screen.
    void RunUntilIdle();
    void KeyDown(wce::UINT key);
    void KeyUp(wce::UINT key);
    // Down and up, each followed by RunUntilIdle.
    void PressKey(wce::UINT key);
    void Tap(int screenX, int screenY);

    // What the screen shows at a point of a window's client area.
    wce::COLORREF ClientPixel(wce::HWND window, int x, int y) const;
    ScreenPixels Screen() const;
    // The screen as build/tests/<name>.png, for a person to look at.
    void SaveScreen(const std::string& name) const;

private:
    TemporaryDevice m_device;
    wce::HeadlessBackend* m_backend = nullptr;
    wce::HINSTANCE m_instance = nullptr;
    wce::HWND m_parent = nullptr;
};

// A 32-bit bitmap (not selected anywhere) whose pixel (x, y) is pixel(x, y).
wce::UniqueBitmap MakePicture(int width, int height, wce::COLORREF (*pixel)(int x, int y));
