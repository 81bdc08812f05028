/*
 * Checks that walks over TList through ObjectEnumerator survive removals and appends made during
 * the walk. The fixture puts n shared items with ids 0 to n-1 both in the list and in items, whose
 * owning copies a test can drop. Parameterized cases remove the current, a passed or a coming
 * element; the other tests cover lifetime, duplicates, strangers and nested walks.
 */
#include "list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
struct TItem {
  int id;
};

struct ListFixture {
  TList<TItem> list;
  // Indexed by id, since item i was made with id i; cases name their victim by this index.
  std::vector<std::shared_ptr<TItem>> items;
  explicit ListFixture(int n) {
    for (int i = 0; i < n; ++i) {
      items.push_back(std::make_shared<TItem>(TItem{i}));
      list.AddLast(items.back());
    }
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (auto item : list.ObjectEnumerator()) ids.push_back(item->id);
    return ids;
  }
};

// While element `at` is handed out, remove element `victim`.
struct RemovalCase {
  const char* name;
  int at, victim;
  // visited lists the ids the walk hands out, after the ids left once it ends.
  std::vector<int> visited, after;
};

class ListIterationTest : public testing::TestWithParam<RemovalCase> {};

TEST_P(ListIterationTest, RemovalDuringWalk) {
  const RemovalCase& c = GetParam();
  ListFixture f(5);
  std::vector<int> visited;
  for (auto item : f.list.ObjectEnumerator()) {
    visited.push_back(item->id);
    if (item->id == c.at) f.list.Remove(f.items[c.victim].get());
  }
  EXPECT_EQ(visited, c.visited);
  EXPECT_EQ(f.Ids(), c.after);
}

// Removing the current or a passed element leaves the walk whole; a removal ahead is never
// reached, the last element included, as in last_ahead where 4 drops out of both lists.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListIterationTest,
    testing::Values(RemovalCase{"current", 2, 2, {0, 1, 2, 3, 4}, {0, 1, 3, 4}},
                    RemovalCase{"passed", 3, 0, {0, 1, 2, 3, 4}, {1, 2, 3, 4}},
                    RemovalCase{"ahead", 1, 3, {0, 1, 2, 4}, {0, 1, 2, 4}},
                    RemovalCase{"last_ahead", 0, 4, {0, 1, 2, 3}, {0, 1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListTest, RemovedElementStaysValidForItsHolder) {
  ListFixture f(3);
  std::weak_ptr<TItem> watch = f.items[1];
  for (auto item : f.list.ObjectEnumerator()) {
    if (item->id != 1) continue;
    f.items.clear();  // the list and this walk are now the only holders
    f.list.Remove(item.get());
    EXPECT_EQ(item->id, 1);
    f.list.Remove(item.get());  // a second removal does nothing
  }
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(f.list.Count(), 2u);
}

// The list then holds 0, 1, 0; only the first 0 goes, and an item never added changes nothing.
TEST(ListTest, RemovesFirstOccurrenceOnlyAndIgnoresStrangers) {
  ListFixture f(2);
  f.list.AddLast(f.items[0]);
  TItem stranger{9};
  f.list.Remove(&stranger);
  f.list.Remove(f.items[0].get());
  EXPECT_EQ(f.Ids(), (std::vector<int>{1, 0}));
}

TEST(ListTest, NestedWalksAndAppendsDuringAWalk) {
  ListFixture f(3);
  int inner = 0;
  for (auto outer : f.list.ObjectEnumerator()) {
    for (auto item : f.list.ObjectEnumerator()) {
      ++inner;
      if (outer->id == 0 && item->id == 2) f.list.Remove(item.get());
    }
    if (outer->id == 1) f.list.AddLast(std::make_shared<TItem>(TItem{7}));
  }
  // 3 inner visits, then 2 (item 2 gone), then item 7 as outer: 3 more.
  EXPECT_EQ(inner, 3 + 2 + 3);
  EXPECT_EQ(f.Ids(), (std::vector<int>{0, 1, 7}));
}
}  // namespace
