/*
 * Runs the system in a real window through SDL2. Create opens the window and hands out no object
 * unless every step succeeded. Frames go into a streaming texture that Show stretches over the
 * window, so an exposed window is repainted without asking for a new frame. WaitForInput turns
 * SDL's events into pen, key and control events, and Wake ends it through an SDL event type
 * registered in Open, which is why Open has to come first.
 */
#include "platform/backend/Sdl2.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "platform/backend/KeyMap.h"
#include "platform/gdi/internal/Surface.h"

namespace wce {

std::unique_ptr<Sdl2Backend> Sdl2Backend::Create(int width, int height, int scale, const std::string& title,
                                                 std::string* error) {
    std::unique_ptr<Sdl2Backend> backend(new Sdl2Backend(width, height, scale));
    if (!backend->Open(title, error)) {
        return nullptr;
    }
    return backend;
}

Sdl2Backend::Sdl2Backend(int width, int height, int scale)
    : m_width(width), m_height(height), m_scale(std::max(1, scale)), m_start(std::chrono::steady_clock::now()) {}

Sdl2Backend::~Sdl2Backend() {
    // Open may have stopped part-way, hence the null checks. The texture belongs to the renderer
    // and the renderer to the window, so they go in the reverse order of their making.
    if (m_texture != nullptr) {
        SDL_DestroyTexture(m_texture);
    }
    if (m_renderer != nullptr) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    // The whole of SDL, so that its D-Bus connection is let go too.
    SDL_Quit();
}

bool Sdl2Backend::Open(const std::string& title, std::string* error) {
    auto fail = [&](const char* what) {
        // SDL's error text is copied now, since Create next destroys the object, which shuts SDL
        // down.
        if (error != nullptr) {
            *error = std::string(what) + ": " + SDL_GetError();
        }
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail("cannot open a window");
    }
    // The pixels stay square: one screen pixel is scale x scale window pixels.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, m_width * m_scale,
                                m_height * m_scale, SDL_WINDOW_SHOWN);
    if (m_window == nullptr) {
        return fail("cannot open a window");
    }
    m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (m_renderer == nullptr) {
        return fail("cannot draw in the window");
    }
    if (!MakeTexture()) {
        return fail("cannot draw in the window");
    }
    m_wakeEvent = SDL_RegisterEvents(1);
    if (m_wakeEvent == static_cast<std::uint32_t>(-1)) {
        return fail("cannot register the wake-up event");
    }
    // Letters come as key presses (the window layer makes WM_CHAR), not as host text input.
    SDL_StopTextInput();
    return true;
}

bool Sdl2Backend::MakeTexture() {
    if (m_texture != nullptr) {
        SDL_DestroyTexture(m_texture);
    }
    // Screen pixels are 0x00RRGGBB words, which is SDL's RGB888.
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
    if (m_texture == nullptr) {
        return false;
    }
    // Black until the first frame, rather than whatever the texture held.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderPresent(m_renderer);
    return true;
}

void Sdl2Backend::Present(const Surface& screen, const RECT& dirty) {
    RECT area = dirty;
    // Each right or bottom bound is clamped after its left or top, which is its lower limit, so an
    // inverted or outside area ends up empty instead of handing clamp a low above its high.
    area.left = std::clamp<LONG>(area.left, 0, std::min(screen.Width(), m_width));
    area.right = std::clamp<LONG>(area.right, area.left, std::min(screen.Width(), m_width));
    area.top = std::clamp<LONG>(area.top, 0, std::min(screen.Height(), m_height));
    area.bottom = std::clamp<LONG>(area.bottom, area.top, std::min(screen.Height(), m_height));
    if (area.right > area.left && area.bottom > area.top) {
        SDL_Rect rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
        // The pitch is that of a full screen row, not of the dirty part: at width 240 it is 960
        // bytes, which leads from one copied row to the one below it.
        const int pitch = screen.Width() * static_cast<int>(sizeof(std::uint32_t));
        SDL_UpdateTexture(m_texture, &rect, screen.Row(area.top) + area.left, pitch);
    }
    Show();
}

void Sdl2Backend::Show() {
    // The whole texture is drawn each time, because SDL does not promise that the back buffer
    // survives a present.
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

void Sdl2Backend::ScreenResized(int width, int height) {
    // The size is set first, as the window, the new texture and the pen mapping all use it.
    m_width = width;
    m_height = height;
    SDL_SetWindowSize(m_window, m_width * m_scale, m_height * m_scale);
    MakeTexture();
}

void Sdl2Backend::WaitForInput(DWORD timeout, std::vector<InputEvent>& events) {
    SDL_Event event;
    // The deadline is fixed once, so events that lead to nothing, such as mouse moves with the pen
    // up, do not lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    for (;;) {
        int got = 0;
        if (timeout == kInfinite) {
            got = SDL_WaitEvent(&event);
        } else {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            got = SDL_WaitEventTimeout(&event, static_cast<int>(std::max<std::int64_t>(0, left.count())));
        }
        if (got == 0) {
            return;  // the time is up
        }
        bool done = Translate(event, events);
        // Take what else has arrived, so a burst of input is one wake-up.
        while (SDL_PollEvent(&event) != 0) {
            // Translate has to stand before the ||: the other way round it would be skipped once
            // done is true, and the rest of the burst would be lost.
            done = Translate(event, events) || done;
        }
        if (done) {
            return;
        }
    }
}

bool Sdl2Backend::Translate(const SDL_Event& event, std::vector<InputEvent>& events) {
    if (event.type == m_wakeEvent) {
        // A wake-up appends nothing of its own; it only ends the wait.
        return true;
    }
    switch (event.type) {
        case SDL_QUIT:
            events.push_back({InputEvent::Kind::Close});
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                events.push_back({InputEvent::Kind::Close});
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                Show();  // the texture holds the last frame
            }
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            m_penDown = true;
            events.push_back({InputEvent::Kind::PenDown, ScreenX(event.button.x), ScreenY(event.button.y)});
            return true;
        case SDL_MOUSEMOTION:
            if (!m_penDown) {
                return false;  // a stylus off the glass is not seen
            }
            events.push_back({InputEvent::Kind::PenMove, ScreenX(event.motion.x), ScreenY(event.motion.y)});
            return true;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a reported press, so no PenUp goes out without its
            // PenDown.
            if (event.button.button != SDL_BUTTON_LEFT || !m_penDown) {
                return false;
            }
            m_penDown = false;
            events.push_back({InputEvent::Kind::PenUp, ScreenX(event.button.x), ScreenY(event.button.y)});
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::size_t before = events.size();
            TranslateKey(event, events);
            // A key that stands for no device key adds nothing and so does not end the wait.
            return events.size() != before;
        }
        default:
            return false;
    }
}

void Sdl2Backend::TranslateKey(const SDL_Event& event, std::vector<InputEvent>& events) {
    // The window layer makes the repeats of a held key from its clock.
    if (event.key.repeat != 0) {
        return;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    const bool down = event.type == SDL_KEYDOWN;
    // R pressed with Ctrl is remembered until its release, because Ctrl may be let go first; the
    // release of R would otherwise go out as a KeyUp with no KeyDown before it.
    if (key == SDLK_r && (down ? (event.key.keysym.mod & KMOD_CTRL) != 0 : m_rotateHeld)) {
        m_rotateHeld = down;
        if (down) {
            events.push_back({InputEvent::Kind::Rotate});
        }
        return;
    }
    if (down && (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) {
        return;  // host shortcuts are not device keys; releases always pass, so no key stays down
    }
    const UINT virtualKey = KeyMap::FromSdlKey(key);
    if (virtualKey == 0) {
        return;
    }
    InputEvent input{down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp};
    input.key = virtualKey;
    events.push_back(input);
}

int Sdl2Backend::ScreenX(int windowX) const {
    // With scale 2 and width 240, window x 479 gives 239; points beyond the edges, such as 500 or
    // -10, are held at 239 and 0.
    return std::clamp(windowX / m_scale, 0, m_width - 1);
}

int Sdl2Backend::ScreenY(int windowY) const {
    return std::clamp(windowY / m_scale, 0, m_height - 1);
}

void Sdl2Backend::Wake() {
    SDL_Event event{};
    event.type = m_wakeEvent;
    SDL_PushEvent(&event);  // thread-safe
}

DWORD Sdl2Backend::Now() {
    auto elapsed = std::chrono::steady_clock::now() - m_start;
    // The cast keeps the low 32 bits, so the count starts over after about 49.7 days.
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Sdl2Backend::SleepFor(DWORD milliseconds) {
    // Real time passes here, and Wake does not cut it short.
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace wce
