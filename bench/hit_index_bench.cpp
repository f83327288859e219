// SPDX-License-Identifier: Apache-2.0
// The two ways of finding the object under the pointer that were weighed
// for the host's hit test, on the sheet of a million objects: the grid the
// host uses (substitute::HitIndex) and an R-tree (Boost.Geometry, packed
// when made), each made once and asked for the topmost object at a point.
// The R-tree rows are there when Boost's headers are found.
#include <random>

#include "bench_support.h"
#include "substitute/geometry.h"
#include "substitute/hit_index.h"

#if TSQ_BENCH_RTREE
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#endif

namespace bench {

namespace {

constexpr std::size_t kObjects = 1'000'000;

const model::SheetModel& Sheet() {
  static const model::Drawing drawing = [] {
    SheetLayout layout;
    layout.objects = kObjects;
    return MakeDrawing(layout);
  }();
  return *drawing.sheets[0];
}

// Points over the grid of objects, half of them on one.
std::vector<std::pair<double, double>> Points() {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> x(0.0, 20'000.0), y(0.0, 20'000.0);
  std::vector<std::pair<double, double>> points(4096);
  for (auto& point : points) point = {x(random), y(random)};
  return points;
}

void GridBuild(benchmark::State& state) {
  for (auto _ : state) {
    substitute::HitIndex index(Sheet());
    benchmark::DoNotOptimize(index.Rows());
  }
}

void GridQuery(benchmark::State& state) {
  const substitute::HitIndex index(Sheet());
  const auto points = Points();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [x, y] = points[i++ % points.size()];
    benchmark::DoNotOptimize(index.TopmostAt(Sheet(), x, y));
  }
}

#if TSQ_BENCH_RTREE
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, std::uint32_t>;
using Tree = bgi::rtree<Entry, bgi::rstar<16>>;

Tree MakeTree(const model::SheetModel& sheet) {
  std::vector<Entry> entries;
  entries.reserve(sheet.objects.size());
  for (std::size_t i = 0; i < sheet.objects.size(); ++i) {
    const substitute::Bounds b = substitute::Extents(*sheet.objects[i]);
    entries.emplace_back(Box(Point(b.left, b.bottom), Point(b.right, b.top)),
                         static_cast<std::uint32_t>(i));
  }
  return Tree(entries.begin(), entries.end());  // packed
}

void TreeBuild(benchmark::State& state) {
  for (auto _ : state) {
    Tree tree = MakeTree(Sheet());
    benchmark::DoNotOptimize(tree.size());
  }
}

void TreeQuery(benchmark::State& state) {
  const Tree tree = MakeTree(Sheet());
  const auto points = Points();
  std::vector<Entry> found;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [x, y] = points[i++ % points.size()];
    found.clear();
    tree.query(bgi::intersects(Point(x, y)), std::back_inserter(found));
    // The topmost of the candidates that contain the point.
    const model::ObjectModel* top = nullptr;
    std::uint32_t best = 0;
    for (const Entry& entry : found) {
      const model::ObjectModel& object = *Sheet().objects[entry.second];
      if ((top == nullptr || entry.second > best) && substitute::Contains(object, x, y) &&
          substitute::OnDisplayedLayer(Sheet(), object)) {
        top = &object;
        best = entry.second;
      }
    }
    benchmark::DoNotOptimize(top);
  }
}
#endif

}  // namespace

void RegisterHitIndexBenchmarks() {
  benchmark::RegisterBenchmark("HitIndex/grid/make", GridBuild)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("HitIndex/grid/topmost", GridQuery);
#if TSQ_BENCH_RTREE
  benchmark::RegisterBenchmark("HitIndex/rtree/make", TreeBuild)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("HitIndex/rtree/topmost", TreeQuery);
#endif
}

}  // namespace bench
