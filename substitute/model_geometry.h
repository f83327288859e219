// SPDX-License-Identifier: Apache-2.0
#pragma once
// The numbers of a graphic object's geometry. Every shape but a polygon has
// four, and up to four are kept inside the object itself, so that a drawing
// of a million objects makes no million small blocks for them; a polygon's
// numbers go to a block of their own. Otherwise it is used as a
// std::vector<double> is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace substitute::model {

class Geometry {
 public:
  using value_type = double;
  using size_type = std::size_t;
  using iterator = double*;
  using const_iterator = const double*;

  Geometry() noexcept {}
  Geometry(std::initializer_list<double> numbers) { Assign(numbers.begin(), numbers.size()); }
  // From a list of numbers made elsewhere, as the builders take them.
  Geometry(const std::vector<double>& numbers) {  // NOLINT(google-explicit-constructor)
    Assign(numbers.data(), numbers.size());
  }
  Geometry(const Geometry& other) { Assign(other.data(), other.size()); }
  Geometry(Geometry&& other) noexcept { Take(other); }
  Geometry& operator=(const Geometry& other) {
    if (this != &other) {
      size_ = 0;
      Assign(other.data(), other.size());
    }
    return *this;
  }
  Geometry& operator=(Geometry&& other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  ~Geometry() { Release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  double* data() { return OnHeap() ? heap_ : inline_; }
  const double* data() const { return OnHeap() ? heap_ : inline_; }
  double* begin() { return data(); }
  double* end() { return data() + size_; }
  const double* begin() const { return data(); }
  const double* end() const { return data() + size_; }
  // The number at a 0-based position; requires index < size().
  double& operator[](std::size_t index) { return data()[index]; }
  const double& operator[](std::size_t index) const { return data()[index]; }

  void reserve(std::size_t count) {
    if (count > capacity_) MoveTo(count);
  }
  void push_back(double number) {
    if (size_ == capacity_) MoveTo(2 * std::size_t{capacity_});
    data()[size_++] = number;
  }
  // Shortens to `count` numbers, or lengthens with zeros.
  void resize(std::size_t count) {
    reserve(count);
    if (count > size_) std::fill(data() + size_, data() + count, 0.0);
    size_ = static_cast<std::uint32_t>(count);
  }
  void clear() noexcept { size_ = 0; }

  friend bool operator==(const Geometry& a, const Geometry& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  static constexpr std::uint32_t kInside = 4;

  bool OnHeap() const { return capacity_ > kInside; }
  void Assign(const double* numbers, std::size_t count) {
    reserve(count);
    std::copy_n(numbers, count, data());
    size_ = static_cast<std::uint32_t>(count);
  }
  // Moves the numbers to a block of `capacity` (more than kInside).
  void MoveTo(std::size_t capacity) {
    auto* block = new double[capacity];
    std::copy_n(data(), size_, block);
    Release();
    heap_ = block;
    capacity_ = static_cast<std::uint32_t>(capacity);
  }
  void Release() noexcept {
    if (OnHeap()) delete[] heap_;
    capacity_ = kInside;
  }
  // Takes `other`'s numbers, leaving it empty; requires this holds no block.
  void Take(Geometry& other) noexcept {
    size_ = other.size_;
    if (other.OnHeap()) {
      heap_ = other.heap_;
      capacity_ = other.capacity_;
      other.capacity_ = kInside;
    } else {
      std::copy_n(other.inline_, other.size_, inline_);
    }
    other.size_ = 0;
  }

  // A geometry is at most the numbers of a file of 1 GiB.
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = kInside;
  union {
    double inline_[kInside];  // while capacity_ is kInside
    double* heap_;            // beyond
  };
};

}  // namespace substitute::model
