#pragma once
// The main menu's screens under test: the whole program on a tiny device, a menu item chosen by
// the right soft key and a tap, and what the screens' controls hold, read while the program idles.
#include <gtest/gtest.h>

#include <string>

#include "platform/Windows.h"
#include "tests/support/ProgramDevice.h"
#include "tests/support/UiDriver.h"

class MenuScreensTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the menu of the right soft key and taps the item with that text.
    void Choose(const std::u16string& item);
    // Starts the program (unless it runs) and opens a screen from its menu; the screen's dialog.
    wce::HWND Open(const std::u16string& item, const std::u16string& title);
    bool OnMainScreen() const;
    std::u16string LeftButton() const;
    // The settings key's 32-bit number (or the low bytes of a shorter value), 0 when absent.
    static wce::DWORD StoredNumber(const wce::WCHAR* name);

    ProgramDevice m_device;
    UiDriver m_ui;
};
