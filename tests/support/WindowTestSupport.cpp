/*
 * Drives windows on the test's own thread: SetUp installs a headless back end, registers a module
 * and opens a parent window, and the input helpers inject events into that back end. KeyDown and
 * KeyUp only inject, so their caller must call RunUntilIdle, while PressKey and Tap pump after
 * each half. ClientPixel and Screen read the presented screen, so pump before reading what a
 * change has drawn. TearDown undoes the set-up in reverse, removing the back end last.
 */
#include "tests/support/WindowTestSupport.h"

#include <filesystem>
#include <memory>

#include "platform/base/Resources.h"

using namespace wce;

namespace {

constexpr const WCHAR* kParentClass = u"WindowTestParent";
const StringResource kStrings[] = {{1, u"window tests"}};

}  // namespace

void WindowTest::SetUp() {
    auto backend = std::make_unique<HeadlessBackend>(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // Borrowed pointer, taken before the move below hands ownership away; it must not be used once
    // TearDown has replaced the back end.
    m_backend = backend.get();
    SetBackend(std::move(backend));
    m_instance = RegisterModule(kStrings, 1);
    WNDCLASS info{};
    info.lpfnWndProc = DefWindowProc;
    info.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    info.hInstance = m_instance;
    info.lpszClassName = kParentClass;
    RegisterClass(&info);  // once per process; later calls keep the first
    m_parent = CreateWindowEx(0, kParentClass, u"Parent", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, nullptr, m_instance, nullptr);
    ASSERT_NE(m_parent, nullptr);
    RunUntilIdle();
}

void WindowTest::TearDown() {
    // A test may have destroyed the parent itself.
    if (IsWindow(m_parent))
        DestroyWindow(m_parent);
    // Messages left by the destruction are dispatched while the back end is still installed.
    RunUntilIdle();
    SetBackend(nullptr);
}

void WindowTest::RunUntilIdle() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

void WindowTest::KeyDown(UINT key) {
    m_backend->Inject(InputEvent{InputEvent::Kind::KeyDown, 0, 0, key});
}

void WindowTest::KeyUp(UINT key) {
    m_backend->Inject(InputEvent{InputEvent::Kind::KeyUp, 0, 0, key});
}

void WindowTest::PressKey(UINT key) {
    KeyDown(key);
    RunUntilIdle();
    KeyUp(key);
    RunUntilIdle();
}

void WindowTest::Tap(int screenX, int screenY) {
    m_backend->Inject(InputEvent{InputEvent::Kind::PenDown, screenX, screenY, 0});
    RunUntilIdle();
    m_backend->Inject(InputEvent{InputEvent::Kind::PenUp, screenX, screenY, 0});
    RunUntilIdle();
}

COLORREF WindowTest::ClientPixel(HWND window, int x, int y) const {
    POINT point{x, y};
    ClientToScreen(window, &point);
    // The mask drops the top byte, so only the 24 colour bits are converted.
    return ColorFromPixel(m_backend->PresentedPixel(point.x, point.y) & 0xFFFFFF);
}

ScreenPixels WindowTest::Screen() const {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    ScreenPixels pixels;
    // Row by row from the top: pixel (x, y) ends up at index y * width + x.
    pixels.reserve(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(m_backend->PresentedPixel(x, y) & 0xFFFFFF);
    }
    return pixels;
}

void WindowTest::SaveScreen(const std::string& name) const {
    const std::filesystem::path folder = std::filesystem::path(NERIKA_BINARY_DIR) / "tests";
    std::filesystem::create_directories(folder);
    m_backend->SaveScreenshot(folder / (name + ".png"));
}

UniqueBitmap MakePicture(int width, int height, COLORREF (*pixel)(int x, int y)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run top-down, so row 0 is the top one and y * width + x
    // needs no flip.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* pixels = static_cast<std::uint32_t*>(bits);
    // When no bitmap could be created the loop never runs, so the null bits are not touched and an
    // empty handle is returned.
    for (int y = 0; bitmap && y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels[y * width + x] = PixelFromColor(pixel(x, y));
    }
    return bitmap;
}
