#pragma once
// An X server without a screen (Xvfb) for the life of the object, and the X tools the tests of
// the real window use on it: xdotool to find windows and press keys, xwd to dump a window's
// pixels, x-close-window to close one.
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/xvfb/XwdImage.h"

class XServer {
public:
    // Empty when Xvfb, xdotool and xwd are installed, else what is missing (a reason to skip).
    static std::string MissingTools();

    XServer();
    ~XServer();
    // False with the reason in error when the server did not start.
    bool Start(std::string& error);
    // "DISPLAY=:N", for the programs started on it.
    std::string DisplayVariable() const { return "DISPLAY=" + m_display; }

    // The id of the first window titled exactly title, waiting for it up to timeoutMs; 0 if none.
    unsigned long FindWindow(const std::string& title, int timeoutMs = 20000) const;
    // Presses and releases a key (an X key name: F1, Escape, Down ...) in the window.
    bool Key(unsigned long window, const std::string& key) const;
    bool Close(unsigned long window) const;
    bool Dump(unsigned long window, XwdImage& image, std::string& error) const;

private:
    std::string Run(const std::vector<std::string>& arguments, int* status = nullptr) const;

    ChildProcess m_server;
    std::string m_display;
};
