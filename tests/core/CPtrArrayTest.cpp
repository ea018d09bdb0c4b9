// The growable array: growth by its step, removal at and outside the ends, pointers kept whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/CPtrArray.h"

namespace {

// Reads through GetCount and ElementAt, so a comparison covers the elements in use and ignores
// spare capacity.
std::vector<void*> Elements(const CPtrArray<void*>& array) {
    std::vector<void*> elements;
    for (int i = 0; i < array.GetCount(); ++i)
        elements.push_back(array.ElementAt(i));
    return elements;
}

// Makes a pointer from a number to serve as a recognisable value. It points at nothing and must
// not be dereferenced.
void* Pointer(std::uintptr_t value) {
    return reinterpret_cast<void*>(value);
}

TEST(CPtrArrayTest, HoldsSixtyFiveElementsAfterOneGrowthBySixtyFour) {
    // The first argument is the starting capacity and the second the growth step.
    CPtrArray<void*> array(64, 64);
    std::vector<void*> added;
    for (std::uintptr_t i = 1; i <= 64; ++i) {
        // Multiples of 16 are distinct and not null, so a lost or swapped element shows. Add
        // returns the new count, not the index.
        added.push_back(Pointer(i * 16));
        EXPECT_EQ(array.Add(added.back()), static_cast<int>(i));
    }
    EXPECT_EQ(array.GetCapacity(), 64);
    added.push_back(Pointer(65 * 16));
    EXPECT_EQ(array.Add(added.back()), 65);
    EXPECT_EQ(array.GetCapacity(), 128);
    EXPECT_EQ(Elements(array), added);
}

TEST(CPtrArrayTest, KeepsWholePointersThroughGrowth) {
    // Pointer values pass through uintptr_t, so the two must have the same size for the comparison
    // to mean anything.
    static_assert(sizeof(CPtrArray<>) > 0 && sizeof(void*) == sizeof(std::uintptr_t));
    // Addresses above 4 GiB lose their high half in a 4-byte element.
    const std::vector<void*> values = {Pointer(0x00007F12'3456'7890u), Pointer(0xFFFF'8000'0000'0010u),
                                       Pointer(0x0000'0001'0000'0000u), Pointer(0x0000'0000'FFFF'FFFFu)};
    // Room for two with a step of one makes the third and fourth Add grow the storage, 2 to 3 to
    // 4.
    CPtrArray<void*> array(2, 1);
    for (void* value : values)
        array.Add(value);
    EXPECT_EQ(array.GetCapacity(), 4);
    EXPECT_EQ(Elements(array), values);
}

TEST(CPtrArrayTest, RemoveAtOutsideTheElementsChangesNothing) {
    const std::vector<void*> values = {Pointer(8), Pointer(16), Pointer(24)};
    struct Case {
        int index;
        std::vector<void*> left;
    };
    // Index 3 is just past the last element, though still inside the capacity of 64, so the check
    // must use the count. A valid index closes the gap and keeps the order.
    const Case cases[] = {
        {-1, values},
        {3, values},
        {100, values},
        {0, {Pointer(16), Pointer(24)}},
        {1, {Pointer(8), Pointer(24)}},
        {2, {Pointer(8), Pointer(16)}},
    };
    for (const Case& c : cases) {
        // A fresh array for each case, because RemoveAt changes it.
        CPtrArray<void*> array(64, 64);
        for (void* value : values)
            array.Add(value);
        array.RemoveAt(c.index);
        EXPECT_EQ(Elements(array), c.left) << "RemoveAt(" << c.index << ")";
    }
}

TEST(CPtrArrayTest, RemoveTakesOnlyTheFirstEqualElement) {
    CPtrArray<void*> array(4, 4);
    for (void* value : {Pointer(8), Pointer(16), Pointer(8)})
        array.Add(value);
    array.Remove(Pointer(8));
    EXPECT_EQ(Elements(array), (std::vector<void*>{Pointer(16), Pointer(8)}));
    // A value that is not in the array leaves it as it was.
    array.Remove(Pointer(99));
    EXPECT_EQ(Elements(array), (std::vector<void*>{Pointer(16), Pointer(8)}));
}

TEST(CPtrArrayTest, ElementAtOutsideTheElementsIsNull) {
    CPtrArray<void*> array(4, 4);
    array.Add(Pointer(8));
    EXPECT_EQ(array.ElementAt(-1), nullptr);
    // Index 1 lies within the capacity of 4 but past the count of 1.
    EXPECT_EQ(array.ElementAt(1), nullptr);
    EXPECT_EQ(array.ElementAt(0), Pointer(8));
}

TEST(CPtrArrayTest, ClearKeepsTheStorageAndFreeReleasesIt) {
    CPtrArray<void*> array(64, 64);
    array.Add(Pointer(8));
    array.Clear();
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 64);
    array.Free();
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
    // Freed storage grows again by the step.
    EXPECT_EQ(array.Add(Pointer(24)), 1);
    EXPECT_EQ(array.GetCapacity(), 64);
    EXPECT_EQ(array.ElementAt(0), Pointer(24));
}

TEST(CPtrArrayTest, HoldsFixedSizeRecords) {
    struct Record {
        int number;
        char name[12];
    };
    // With room for one, the second Add has to grow the storage, so the first record's text must
    // survive that.
    CPtrArray<Record> array(1, 1);
    array.Add(Record{7, "seven"});
    array.Add(Record{9, "nine"});
    ASSERT_EQ(array.GetCount(), 2);
    EXPECT_EQ(array.ElementAt(1).number, 9);
    EXPECT_STREQ(array.ElementAt(1).name, "nine");
    EXPECT_STREQ(array.ElementAt(0).name, "seven");
}

}  // namespace
