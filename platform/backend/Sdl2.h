#pragma once
// Internal to the device layer (the host program includes it).
// The real window: the screen scaled up with nearest-neighbour pixels, the left mouse button as
// the stylus and the host keyboard as the device keys (KeyMap). Made, presented and waited on
// from one thread, the UI thread; Wake may come from any thread.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace wce {

class Sdl2Backend : public Backend {
public:
    // A window showing a width x height screen scale times; null with the reason in error when
    // there is no display or SDL cannot start.
    static std::unique_ptr<Sdl2Backend> Create(int width, int height, int scale, const std::string& title,
                                               std::string* error);
    ~Sdl2Backend() override;
    Sdl2Backend(const Sdl2Backend&) = delete;
    Sdl2Backend& operator=(const Sdl2Backend&) = delete;

    void Present(const Surface& screen, const RECT& dirty) override;
    void ScreenResized(int width, int height) override;
    void WaitForInput(DWORD timeout, std::vector<InputEvent>& events) override;
    void Wake() override;
    DWORD Now() override;
    void SleepFor(DWORD milliseconds) override;

private:
    Sdl2Backend(int width, int height, int scale);
    bool Open(const std::string& title, std::string* error);
    bool MakeTexture();
    void Show();
    // Appends what one SDL event means to the device; true when it ends the wait.
    bool Translate(const SDL_Event& event, std::vector<InputEvent>& events);
    void TranslateKey(const SDL_Event& event, std::vector<InputEvent>& events);
    int ScreenX(int windowX) const;
    int ScreenY(int windowY) const;

    int m_width;
    int m_height;
    int m_scale;
    bool m_penDown = false;
    bool m_rotateHeld = false;  // Ctrl+R was pressed: its release is no device key
    std::uint32_t m_wakeEvent = 0;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace wce
