// SPDX-License-Identifier: Apache-2.0
#include "substitute/model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace substitute::model;

// Short lists are searched in place, long ones through an index made when
// they grow past kIndexedFrom items: lookups, refusals and removals must
// agree on both sides of that point.
TEST(NamedList, FindsRefusesAndRemovesAlikeInShortAndLongLists) {
  constexpr std::size_t kIndexed = NamedList<AttributeModel>::kIndexedFrom;
  const struct Case {
    std::size_t items;
  } cases[] = {{1}, {kIndexed - 1}, {kIndexed}, {kIndexed + 1}, {3 * kIndexed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items");
    AttributeSetModel set;
    for (std::size_t i = 0; i < c.items; ++i) AddAttribute(set, "a" + std::to_string(i), 3, 0);
    EXPECT_THROW(AddAttribute(set, "a0", 3), std::invalid_argument);
    ASSERT_EQ(set.attributes.size(), c.items);
    for (std::size_t i = 0; i < c.items; ++i) {
      const AttributeModel* found = set.attributes.Find("a" + std::to_string(i));
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found, &set.attributes[i]);
    }
    EXPECT_EQ(set.attributes.Find("a"), nullptr);

    // Taking out the middle item keeps the order and the lookups of the rest.
    const std::string middle = "a" + std::to_string(c.items / 2);
    Owned<AttributeModel> taken = set.attributes.Remove(middle);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->name, middle);
    EXPECT_EQ(set.attributes.Find(middle), nullptr);
    EXPECT_EQ(set.attributes.Remove(middle), nullptr);
    ASSERT_EQ(set.attributes.size(), c.items - 1);
    for (std::size_t i = 0; i + 1 < c.items; ++i) {
      const AttributeModel& item = set.attributes[i];
      EXPECT_EQ(set.attributes.Find(item.name), &item);
    }
    // The name is free again, and the item goes last.
    const AttributeModel* back = set.attributes.Append(taken);
    ASSERT_EQ(set.attributes.size(), c.items);
    EXPECT_EQ(back, &set.attributes[c.items - 1]);
    EXPECT_EQ(set.attributes.Find(middle), &set.attributes[c.items - 1]);
  }
}

TEST(NamedList, ARefusedItemIsHandedBackWhole) {
  AttributeSetModel set;
  for (int i = 0; i < 12; ++i) AddAttribute(set, "a" + std::to_string(i), 3, i);
  auto again = std::make_unique<AttributeModel>();
  again->name = "a11";
  again->value = std::string("kept");
  EXPECT_EQ(set.attributes.Append(again), nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(std::get<std::string>(again->value), "kept");
  EXPECT_EQ(std::get<std::int32_t>(set.attributes.Find("a11")->value), 11);
}

// Up to four numbers are kept inside the geometry, more in a block of their
// own: copies, moves and assignments across that line keep every number,
// and leave a moved-from geometry empty and usable.
TEST(Geometry, KeepsItsNumbersAcrossCopiesMovesAndGrowth) {
  const auto numbers = [](std::size_t count, double first) {
    std::vector<double> list;
    for (std::size_t i = 0; i < count; ++i) list.push_back(first + static_cast<double>(i));
    return list;
  };
  const struct Case {
    std::size_t from, to;  // sizes of the assigned and the assigned-to geometry
  } cases[] = {{0, 0}, {3, 8}, {4, 4}, {5, 2}, {8, 12}, {12, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " numbers onto " + std::to_string(c.to));
    Geometry source;
    for (double number : numbers(c.from, 1.0)) source.push_back(number);
    const Geometry expected(numbers(c.from, 1.0));
    ASSERT_EQ(source.size(), c.from);
    EXPECT_EQ(source, expected);
    EXPECT_EQ(std::vector<double>(source.begin(), source.end()), numbers(c.from, 1.0));

    Geometry copied(numbers(c.to, 100.0));
    copied = source;
    EXPECT_EQ(copied, expected);
    copied = copied;  // onto itself
    EXPECT_EQ(copied, expected);

    Geometry moved(numbers(c.to, 100.0));
    moved = std::move(copied);
    EXPECT_EQ(moved, expected);
    EXPECT_TRUE(copied.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty
    copied.push_back(7.0);
    EXPECT_EQ(copied, Geometry({7.0}));

    Geometry taken(std::move(moved));
    EXPECT_EQ(taken, expected);
    EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)

    taken.resize(c.from + 3);
    std::vector<double> longer = numbers(c.from, 1.0);
    longer.resize(c.from + 3);
    EXPECT_EQ(taken, Geometry(longer));
    taken.resize(1);
    EXPECT_EQ(taken.size(), 1u);
    if (c.from > 0) {
      EXPECT_EQ(taken[0], 1.0);
    }
  }
}

}  // namespace
