// Handles of drawing objects and DCs: a deleted one stays dead when a new object of its kind
// takes its slot (and likely its memory), a handle of one kind is never taken for another, and
// two threads creating and deleting at once each keep their own objects.
#include <array>
#include <atomic>
#include <thread>

#include "platform/base/HandleTable.h"
#include "platform/files/Files.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;

// Deletes drawing objects and DCs, then uses the old handle values again to check that the calls
// fail and that whatever now occupies the slot is unaffected. The slot tests create the second
// object straight after deleting the first, because anything created in between could take the
// freed slot. Further tests pass a handle off as another kind through casts and try to delete a
// stock object. The final test repeats creating, painting and deleting on two threads, which count
// failures in a shared atomic and publish their last deleted handle to each other.
LOGFONT FontOfHeight(LONG height) {
    LOGFONT font{};
    font.lfHeight = height;
    return font;
}

struct KindCase {
    const char* name;
    // Variants 0 and 1 differ in size, colour or height, so the second object is not a duplicate
    // of the first.
    HGDIOBJ (*make)(int variant);
    UINT type;
};

// The lambdas capture nothing and so convert to plain function pointers. Their return type is
// spelled out because each creation function returns its own handle type, which would not match
// the pointer.
const KindCase kKinds[] = {
    {"bitmap", [](int variant) -> HGDIOBJ { return CreateBitmap(2 + variant, 2, 1, 32, nullptr); }, OBJ_BITMAP},
    {"brush", [](int variant) -> HGDIOBJ { return CreateSolidBrush(variant == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255)); },
     OBJ_BRUSH},
    {"pen", [](int variant) -> HGDIOBJ { return CreatePen(PS_SOLID, 1 + variant, RGB(0, 0, 0)); }, OBJ_PEN},
    {"font",
     [](int variant) -> HGDIOBJ {
         const LOGFONT font = FontOfHeight(-11 - variant);
         return CreateFontIndirect(&font);
     },
     OBJ_FONT},
    {"region", [](int variant) -> HGDIOBJ { return CreateRectRgn(0, 0, 1 + variant, 1); }, OBJ_REGION},
};

class DeletedObject : public ::testing::TestWithParam<KindCase> {};

TEST_P(DeletedObject, StaysDeadWhenTheNextObjectOfItsKindTakesItsSlot) {
    const KindCase& kind = GetParam();
    const HGDIOBJ first = kind.make(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(DeleteObject(first));
    // The new object has an owner that frees it even if an assertion ends the test early. The
    // first one is a bare handle because the test deletes it itself.
    UniqueGdiObject<GdiObjectTag> second(kind.make(1));
    ASSERT_NE(second, nullptr);
    // The same slot index with a different handle value shows that the value holds more than the
    // index, and this is what lets a stale handle be told apart.
    EXPECT_EQ(HandleTable::IndexOf(HandleValueOf(second.get())), HandleTable::IndexOf(HandleValueOf(first)));
    EXPECT_NE(second.get(), first);

    EXPECT_EQ(GetObjectType(first), 0u);
    // Size 0 with no buffer asks only for the size of the description, so 0 means that no object
    // was found.
    EXPECT_EQ(GetObject(first, 0, nullptr), 0);
    EXPECT_FALSE(DeleteObject(first));
    // Created only after the second object holds the freed slot, so the canvas's own handles
    // cannot take it.
    DibCanvas canvas(2, 2);
    EXPECT_EQ(SelectObject(canvas.Dc(), first), nullptr);
    EXPECT_EQ(GetObjectType(second.get()), kind.type) << "the new object is untouched";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeletedObject, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(DeletedBrush, ARedOneDoesNotDescribeOrPaintAsTheBlueOneMadeAfterIt) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    ASSERT_TRUE(DeleteObject(red));
    UniqueBrush blue(CreateSolidBrush(RGB(0, 0, 255)));
    LOGBRUSH description{};
    EXPECT_EQ(GetObject(red, sizeof description, &description), 0);
    DibCanvas canvas(2, 2, RGB(255, 255, 255));
    const RECT all{0, 0, 2, 2};
    EXPECT_EQ(FillRect(canvas.Dc(), &all, red), 0);
    // Had the old handle led to the blue brush in its slot, all four pixels would have changed.
    EXPECT_EQ(canvas.CountNot(RGB(255, 255, 255)), 0);
    // The same query on the live brush succeeds, so the zero for the red one came from its dead
    // handle and not from the arguments.
    ASSERT_EQ(GetObject(blue.get(), sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.lbColor, RGB(0, 0, 255));
}

TEST(DeletedDC, StaysDeadWhenTheNextDCTakesItsSlot) {
    HDC first = CreateCompatibleDC(nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(DeleteDC(first));
    UniqueDC second(CreateCompatibleDC(nullptr));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(HandleTable::IndexOf(HandleValueOf(second.get())), HandleTable::IndexOf(HandleValueOf(first)));

    // Each call reports failure in its own way: CLR_INVALID, 0, null or FALSE.
    EXPECT_EQ(SetTextColor(first, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(SaveDC(first), 0);
    EXPECT_EQ(SelectObject(first, GetStockObject(BLACK_BRUSH)), nullptr);
    EXPECT_FALSE(DeleteDC(first));
    // A new DC starts with black text and the white brush. If the stale calls had reached it, they
    // would have left RGB(1, 2, 3) and the black brush.
    EXPECT_EQ(GetTextColor(second.get()), RGB(0, 0, 0)) << "the calls on the old DC did not reach the new one";
    EXPECT_EQ(GetCurrentObject(second.get(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
}

TEST(HandleKinds, AHandleOfOneKindIsNotTakenForAnother) {
    UniqueBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
    UniqueDC dc(CreateCompatibleDC(nullptr));
    // The casts get past the compiler's separate handle types, so telling the kinds apart is left
    // to the calls at run time.
    const HGDIOBJ dcAsObject = reinterpret_cast<HGDIOBJ>(dc.get());
    const HDC brushAsDC = reinterpret_cast<HDC>(brush.get());
    EXPECT_EQ(GetObjectType(dcAsObject), 0u);
    EXPECT_FALSE(DeleteObject(dcAsObject));
    EXPECT_EQ(SetTextColor(brushAsDC, RGB(9, 9, 9)), CLR_INVALID);
    EXPECT_FALSE(DeleteDC(brushAsDC));
    EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(brush.get()))) << "drawing objects close with DeleteObject";
    // Both objects must outlive the refused calls, with the brush still a brush and the DC's text
    // colour unchanged.
    EXPECT_EQ(GetObjectType(brush.get()), OBJ_BRUSH);
    EXPECT_EQ(GetTextColor(dc.get()), RGB(0, 0, 0));
}

TEST(HandleKinds, StockObjectsStayValidWhateverIsCreatedAndDeletedAroundThem) {
    const HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    for (int i = 0; i < 100; ++i) {
        HBRUSH brush = CreateSolidBrush(RGB(i, 0, 0));
        EXPECT_TRUE(DeleteObject(brush));
        // Deleting a stock object reports success but has no effect, so it can be repeated in
        // every round.
        EXPECT_TRUE(DeleteObject(black));
    }
    LOGBRUSH description{};
    ASSERT_EQ(GetObject(black, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.lbColor, RGB(0, 0, 0));
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), black);
}

// Each thread paints with brushes it makes and deletes; none ever sees the other's colour, and
// the brush the other thread deleted last stays dead.
TEST(HandleThreads, TwoThreadsCreatingPaintingAndDeletingAtOnce) {
    constexpr int kRounds = 1000;
    // Both entries start as null, and GetObjectType must return 0 for null too, since a thread may
    // look before the other has deleted anything.
    std::array<std::atomic<HGDIOBJ>, 2> lastDeleted{};
    // The workers only count failures; the one expectation on the total is made after both have
    // ended.
    std::atomic<int> faults{0};
    auto worker = [&](int self) {
        const COLORREF color = self == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255);
        // Each thread paints on its own canvas, so a wrong colour points to the brush handle and
        // not to the other thread's painting.
        DibCanvas canvas(2, 2, RGB(255, 255, 255));
        const RECT all{0, 0, 2, 2};
        for (int i = 0; i < kRounds; ++i) {
            HBRUSH brush = CreateSolidBrush(color);
            HDC dc = CreateCompatibleDC(nullptr);
            LOGBRUSH description{};
            if (GetObject(brush, sizeof description, &description) == 0 || description.lbColor != color)
                ++faults;
            if (FillRect(canvas.Dc(), &all, brush) == 0 || canvas.At(1, 1) != color)
                ++faults;
            // The slot of this handle may by now hold a new object of either thread, and the old
            // value must still be reported as dead.
            if (GetObjectType(lastDeleted[1 - self].load()) != 0)
                ++faults;
            if (!DeleteObject(brush) || !DeleteDC(dc))
                ++faults;
            // Published only after the deletion. Stored earlier, the handle could be seen by the
            // other thread while still alive and be counted as a fault.
            lastDeleted[self].store(brush);
        }
    };
    std::thread first(worker, 0);
    std::thread second(worker, 1);
    // Both joins come before the total is read and before the locals that the worker captures by
    // reference go out of scope.
    first.join();
    second.join();
    EXPECT_EQ(faults.load(), 0);
}

}  // namespace
