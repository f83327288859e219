#include "substitute/model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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
    std::unique_ptr<AttributeModel> taken = set.attributes.Remove(middle);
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

}  // namespace
