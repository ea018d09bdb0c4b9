// The owning cell list: its cursor, and each element deleted exactly once when it goes.
#include <gtest/gtest.h>

#include <vector>

#include "core/CCellList.h"

namespace {

class Cell {
public:
    Cell(int id, std::vector<int>* deleted) : m_id(id), m_deleted(deleted) {}
    ~Cell() { m_deleted->push_back(m_id); }
    int Id() const { return m_id; }

private:
    int m_id;
    std::vector<int>* m_deleted;
};

TEST(CCellListTest, DeletesEveryElementOnceInOrder) {
    std::vector<int> deleted;
    std::vector<int> expected;
    {
        CCellList<Cell> list;
        // More than one growth step.
        for (int id = 0; id < 70; ++id) {
            EXPECT_EQ(list.Add(new Cell(id, &deleted)), id + 1);
            expected.push_back(id);
        }
        // Walking the list leaves the elements where they are.
        while (list.GetNext() != nullptr) {
        }
        EXPECT_TRUE(deleted.empty());
    }
    EXPECT_EQ(deleted, expected);
}

TEST(CCellListTest, GetNextWalksToTheEndAndResetStartsAgain) {
    std::vector<int> deleted;
    CCellList<Cell> list;
    for (int id = 10; id < 13; ++id)
        list.Add(new Cell(id, &deleted));
    std::vector<int> walked;
    while (Cell* cell = list.GetNext())
        walked.push_back(cell->Id());
    EXPECT_EQ(walked, (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(list.GetNext(), nullptr);
    list.Reset();
    ASSERT_NE(list.GetNext(), nullptr);
    Cell* second = list.GetNext();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Id(), 11);
}

TEST(CCellListTest, AnEmptyListDeletesNothing) {
    CCellList<Cell> list;
    EXPECT_EQ(list.GetNext(), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
