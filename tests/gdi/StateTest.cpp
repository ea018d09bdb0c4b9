// Device context state: saving and restoring, selection of objects and what may be deleted.
#include <vector>

#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;
using gdi_test::SelectedDC;

// Checks what a device context remembers and how its selections limit the life of GDI objects.
// Saves form a stack of numbered levels, and restoring one brings back its colours, modes and
// selected objects. An object selected into a DC cannot be deleted until another takes its place
// or the DC itself is deleted. The remaining tests cover handles that are stale, numerous or
// stock, and the descriptions that bitmaps give of themselves.
TEST(SaveRestore, LevelsBringBackColoursModesAndObjects) {
    DibCanvas canvas(4, 4);
    HDC dc = canvas.Dc();
    UniqueBrush red(CreateSolidBrush(RGB(255, 0, 0)));
    UniquePen pen(CreatePen(PS_SOLID, 2, RGB(0, 255, 0)));
    const HGDIOBJ firstBrush = GetCurrentObject(dc, OBJ_BRUSH);
    const int first = SaveDC(dc);
    EXPECT_EQ(first, 1);
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, red.get());
    const int second = SaveDC(dc);
    EXPECT_EQ(second, 2);
    SetTextColor(dc, RGB(4, 5, 6));
    SelectObject(dc, pen.get());
    // A negative level counts back from the top, so -1 undoes the changes made since the second
    // save: the text colour returns to RGB(1, 2, 3), the red brush stays and the green pen goes.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), red.get());
    EXPECT_NE(GetCurrentObject(dc, OBJ_PEN), pen.get());
    // A positive level is absolute. This returns to the state of the first save, before any
    // change, and leaves the stack empty.
    EXPECT_TRUE(RestoreDC(dc, first));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), firstBrush);
    EXPECT_FALSE(RestoreDC(dc, 1));  // nothing saved any more
    EXPECT_FALSE(RestoreDC(dc, -1));
}

TEST(SaveRestore, RestoringTheSelectedBitmapOfAMemoryDC) {
    DibCanvas a(2, 2, RGB(1, 1, 1));
    DibCanvas b(2, 2, RGB(2, 2, 2));
    UniqueDC dc(CreateCompatibleDC(nullptr));
    UniqueBitmap own(CreateCompatibleBitmap(a.Dc(), 3, 3));
    const HGDIOBJ initial = SelectObject(dc.get(), own.get());
    const int level = SaveDC(dc.get());
    UniqueBitmap other(CreateCompatibleBitmap(a.Dc(), 5, 5));
    SelectObject(dc.get(), other.get());
    // Reselects the bitmap that was current at the save and so lets go of the later one.
    RestoreDC(dc.get(), level);
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), own.get());
    // The bitmap selected after the save is free again.
    EXPECT_TRUE(DeleteObject(other.release()));
    // The bitmap is declared after the DC and destroyed before it, so it has to be unselected here
    // or its deletion would be refused.
    SelectObject(dc.get(), initial);
}

TEST(Objects, SelectedObjectsCannotBeDeleted) {
    DibCanvas canvas(2, 2);
    UniqueBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
    const HGDIOBJ previous = SelectObject(canvas.Dc(), brush.get());
    EXPECT_FALSE(DeleteObject(brush.get()));
    EXPECT_EQ(GetObjectType(brush.get()), OBJ_BRUSH);  // still alive
    SelectObject(canvas.Dc(), previous);
    // Ownership is released first so that the wrapper does not delete the same handle a second
    // time.
    EXPECT_TRUE(DeleteObject(brush.release()));
}

TEST(Objects, DeletedAndUnknownHandlesAreRefused) {
    DibCanvas canvas(2, 2);
    // Held as a plain handle because the test deletes it itself and then goes on using the stale
    // value.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_EQ(SelectObject(canvas.Dc(), static_cast<HGDIOBJ>(brush)), nullptr);
    EXPECT_FALSE(DeleteDC(nullptr));
}

TEST(Objects, ManyHandlesStayKnownUntilDeletedInAnyOrder) {
    // Enough objects and DCs to make the handle tables grow several times, deleted out of order
    // so that entries move within the tables.
    constexpr int kCount = 600;
    std::vector<HBRUSH> brushes;
    std::vector<HDC> dcs;
    for (int i = 0; i < kCount; ++i) {
        // The colour encodes the index, so each brush can be recognised later: 300 becomes RGB(44,
        // 1, 7).
        brushes.push_back(CreateSolidBrush(RGB(i % 256, i / 256, 7)));
        dcs.push_back(CreateCompatibleDC(nullptr));
    }
    std::vector<bool> deleted(kCount, false);
    for (int i = 0; i < kCount; ++i) {
        // 7919 is not divisible by 3, so this holds exactly when i is. Every third entry goes, 200
        // of the 600, which leaves gaps throughout the tables.
        if ((i * 7919) % 3 == 0) {
            ASSERT_TRUE(DeleteObject(brushes[i]));
            ASSERT_TRUE(DeleteDC(dcs[i]));
            deleted[i] = true;
        }
    }
    for (int i = 0; i < kCount; ++i) {
        if (deleted[i]) {
            EXPECT_EQ(GetObjectType(brushes[i]), 0u) << i;
            // A deleted DC answers with CLR_INVALID, while its deleted brush reports type 0.
            EXPECT_EQ(GetTextColor(dcs[i]), CLR_INVALID) << i;
            continue;
        }
        LOGBRUSH description{};
        ASSERT_EQ(GetObject(brushes[i], sizeof description, &description), static_cast<int>(sizeof description)) << i;
        // A handle that led to another entry after the moves would show the wrong colour here.
        EXPECT_EQ(description.lbColor, RGB(i % 256, i / 256, 7)) << i;
        // The returned previous colour must be the initial black. If two handles reached the same
        // DC, the second would see the RGB(1, 1, 1) set through the first.
        EXPECT_EQ(SetTextColor(dcs[i], RGB(1, 1, 1)), RGB(0, 0, 0)) << i;
    }
    // The survivors go in reverse order, so removal runs against the order of creation. The
    // repeated deletions check that each handle is forgotten at once.
    for (int i = kCount - 1; i >= 0; --i) {
        if (deleted[i])
            continue;
        EXPECT_TRUE(DeleteObject(brushes[i])) << i;
        EXPECT_TRUE(DeleteDC(dcs[i])) << i;
        EXPECT_FALSE(DeleteObject(brushes[i])) << i;
        EXPECT_FALSE(DeleteDC(dcs[i])) << i;
    }
}

TEST(Objects, StockObjectsSurviveDeletion) {
    const HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    ASSERT_NE(white, nullptr);
    // Deleting a stock object reports success but has no effect: the handle stays valid and is
    // handed out again.
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetObjectType(white), OBJ_BRUSH);
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
    EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), OBJ_FONT);
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
    EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST(Objects, ABitmapIsSelectedIntoOneDCAtATime) {
    UniqueBitmap bitmap(CreateBitmap(4, 4, 1, 32, nullptr));
    SelectedDC first(bitmap.get());
    UniqueDC second(CreateCompatibleDC(nullptr));
    // Refusal shows as a null result, and the bitmap stays with the first DC.
    EXPECT_EQ(SelectObject(second.get(), bitmap.get()), nullptr);
}

TEST(Objects, DeletingTheDCFreesItsSelection) {
    UniqueBitmap bitmap(CreateBitmap(4, 4, 1, 32, nullptr));
    {
        UniqueDC dc(CreateCompatibleDC(nullptr));
        SelectObject(dc.get(), bitmap.get());
        // The block ends without unselecting the bitmap, so only the deletion of the DC can make
        // the later DeleteObject succeed.
        EXPECT_FALSE(DeleteObject(bitmap.get()));
    }
    EXPECT_TRUE(DeleteObject(bitmap.release()));
}

TEST(Objects, CompatibleBitmapFollowsTheDCsCurrentBitmap) {
    // A fresh memory DC still holds its 1 x 1 monochrome bitmap, so it makes monochrome ones.
    UniqueDC fresh(CreateCompatibleDC(nullptr));
    UniqueBitmap mono(CreateCompatibleBitmap(fresh.get(), 8, 8));
    BITMAP info{};
    ASSERT_EQ(GetObject(mono.get(), sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmBitsPixel, 1);
    // Without a DC to follow, the bitmap gets 32 bits per pixel.
    UniqueBitmap colour(CreateCompatibleBitmap(nullptr, 8, 8));
    GetObject(colour.get(), sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmWidth, 8);
    // The pixels of such a bitmap are not exposed, unlike those of a DIB section, which reports a
    // pointer to its bits.
    EXPECT_EQ(info.bmBits, nullptr);
}

TEST(Objects, DibSectionDescribesItsBits) {
    DibCanvas canvas(5, 3);
    BITMAP info{};
    ASSERT_GT(GetObject(canvas.Bitmap(), sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 3);
    // Five pixels of 4 bytes each make 20 bytes a row.
    EXPECT_EQ(info.bmWidthBytes, 20);
    EXPECT_NE(info.bmBits, nullptr);
    // With no buffer, GetObject returns the size the caller would need to provide.
    EXPECT_EQ(GetObject(canvas.Bitmap(), 0, nullptr), static_cast<int>(sizeof(BITMAP)));
}

TEST(Objects, DibSectionsOf24BitsStoreBlueGreenRed) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    UniqueBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_NE(dib, nullptr);
    SelectedDC dc(dib.get());
    SetPixel(dc.Dc(), 1, 0, RGB(10, 20, 30));
    const BYTE* bytes = static_cast<const BYTE*>(bits);
    // At 3 bytes a pixel, pixel 1 starts at offset 3. RGB(10, 20, 30) is stored there as blue 30,
    // green 20, red 10.
    EXPECT_EQ(bytes[3], 30);
    EXPECT_EQ(bytes[4], 20);
    EXPECT_EQ(bytes[5], 10);
    EXPECT_EQ(GetPixel(dc.Dc(), 1, 0), RGB(10, 20, 30));
}

TEST(Objects, UnsupportedDibSectionsAreRefused) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 7;
    // Starts as a non-null value so that the check after the call proves that a failed creation
    // clears the pointer.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    // The depth is valid again, so the zero width is the only reason left to refuse.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biWidth = 0;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

}  // namespace
