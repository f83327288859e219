// SPDX-License-Identifier: Apache-2.0
#include "substitute/arena.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "substitute/model.h"

namespace {

using namespace substitute::model;

// Pieces of every size and alignment, across the end of a block: each is
// aligned as asked, and none overlaps another (each keeps what was written).
TEST(Arena, HandsOutAlignedPiecesThatDoNotOverlapAcrossBlocks) {
  const struct Case {
    std::size_t bytes, alignment;
  } cases[] = {{1, 1}, {3, 2}, {8, 8}, {24, 8}, {100, 16}, {4096, 16}, {200000, 8}};
  Arena arena(256);
  std::vector<std::pair<unsigned char*, std::size_t>> pieces;
  for (int round = 0; round < 50; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.bytes) + " bytes aligned to " + std::to_string(c.alignment));
      auto* piece = static_cast<unsigned char*>(arena.Allocate(c.bytes, c.alignment));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(piece) % c.alignment, 0u);
      for (std::size_t i = 0; i < c.bytes; ++i)
        piece[i] = static_cast<unsigned char>(pieces.size());
      pieces.emplace_back(piece, c.bytes);
    }
  }
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const auto [piece, bytes] = pieces[p];
    for (std::size_t i = 0; i < bytes; ++i) {
      ASSERT_EQ(piece[i], static_cast<unsigned char>(p)) << "piece " << p << " was overwritten";
    }
  }
  EXPECT_GE(arena.Reserved(), std::size_t{50} * 204232);
}

// A large block has its pages made ready a few megabytes at a time as it is
// handed out: it is still used whole before the next block is taken, and a
// piece larger than one such step comes whole from it too.
TEST(Arena, ALargeBlockIsUsedWholeThoughItsPagesAreMadeReadyInSteps) {
  constexpr std::size_t kBlock = std::size_t{64} << 20;
  Arena arena(kBlock);
  std::vector<std::pair<unsigned char*, std::size_t>> pieces;
  std::size_t taken = 0;
  for (std::size_t bytes : {std::size_t{1000}, std::size_t{10} << 20, std::size_t{1000}}) {
    const std::size_t until = taken + (bytes > 1000 ? bytes : std::size_t{24} << 20);
    while (taken + bytes <= until) {
      auto* piece = static_cast<unsigned char*>(arena.Allocate(bytes, 8));
      piece[0] = piece[bytes - 1] = static_cast<unsigned char>(pieces.size());
      pieces.emplace_back(piece, bytes);
      taken += bytes;
    }
  }
  EXPECT_EQ(arena.Reserved(), kBlock) << "a new block was taken before the first was used up";
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const auto [piece, bytes] = pieces[p];
    ASSERT_EQ(piece[0], static_cast<unsigned char>(p)) << "piece " << p << " was overwritten";
    ASSERT_EQ(piece[bytes - 1], static_cast<unsigned char>(p)) << "piece " << p;
  }
}

// A drawing's items come from its arena, those made without a drawing from
// the heap; both kinds end alike, and a drawing moved onto another ends the
// other's items before its arena (the sanitizers' build sees the order).
TEST(Arena, ItemsOfDrawingsAndOfTheHeapEndAndMoveAlike) {
  Drawing drawing;
  SheetModel& sheet = AddSheet(drawing, "Plan");
  AddLayer(sheet, "0");
  for (int i = 0; i < 1000; ++i) {
    ObjectModel& object =
        AddObject(sheet, "o" + std::to_string(i), Shape::kRect, {0, 0, 1, 1}, "0");
    AddAttribute(AddAttributeSet(object, "_Hyperlinks"), "a long name that is not kept inline", 8,
                 std::string(100, 'x'));
  }
  EXPECT_EQ(sheet.objects.front()->attribute_sets.GetArena(), &drawing.Memory());

  AttributeSetModel alone;  // on the heap
  AddAttribute(alone, "a", 3, 1);
  EXPECT_EQ(alone.attributes.GetArena(), nullptr);
  Owned<AttributeModel> taken = alone.attributes.Remove("a");
  ASSERT_NE(taken, nullptr);
  EXPECT_TRUE(sheet.objects[5]->attribute_sets[0].attributes.Append(taken) != nullptr);

  Drawing other;
  AddSheet(other, "Other");
  other = std::move(drawing);
  ASSERT_EQ(other.sheets.size(), 1u);
  EXPECT_EQ(other.sheets[0]->objects.size(), 1000u);
  EXPECT_EQ(other.sheets[0]->objects[5]->attribute_sets[0].attributes.size(), 2u);
  other.sheets[0]->objects.erase(other.sheets[0]->objects.begin() + 5);
  EXPECT_EQ(other.sheets[0]->objects[5]->id, "o6");
}

}  // namespace
