#pragma once
// Tables of parameters by menu rows, whose menus differ in length: a base may hold one
// parameter of twelve thousand states beside thousands of two or three. Each owner (a
// parameter) holds its elements in blocks, and only the blocks where something was written;
// every other element reads as empty. Memory follows the states that exist, not the product
// of the capacities, and growing the menu rows moves nothing.
//
// Indexed like Mat and Cube (0 to an inclusive upper bound, every access checked). A read
// through a const table never holds anything; a write, or a reference taken from a non-const
// table, holds the element's block. An element never moves while it is held, so a reference
// to it stays valid while other elements of the table are written.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "model/arrays.h"

namespace model {

namespace ragged_detail {

template <class T>
bool isEmptyElement(const T& v) {
  if constexpr (requires { v.isEmpty(); }) return v.isEmpty();
  else return v == T{};
}

template <class T>
const T& emptyElement() {
  static const T empty{};
  return empty;
}

}  // namespace ragged_detail

// The elements 0.. of one owner, held in blocks where they were written.
template <class T>
class HeldRun {
 public:
  static constexpr std::size_t kBlock = 16;

  HeldRun() = default;
  HeldRun(HeldRun&&) noexcept = default;
  HeldRun& operator=(HeldRun&&) noexcept = default;
  HeldRun(const HeldRun& other) { copyFrom(other); }
  HeldRun& operator=(const HeldRun& other) {
    if (this != &other) copyFrom(other);
    return *this;
  }

  // The element e, or nullptr where it is not held (it is empty).
  const T* find(std::size_t e) const {
    const std::size_t b = e / kBlock;
    return b < blocks_.size() && blocks_[b] ? &(*blocks_[b])[e % kBlock] : nullptr;
  }
  // The element e, its block held from now on.
  T& hold(std::size_t e) {
    const std::size_t b = e / kBlock;
    if (b >= blocks_.size()) blocks_.resize(b + 1);
    if (!blocks_[b]) blocks_[b] = std::make_unique<Block>();
    return (*blocks_[b])[e % kBlock];
  }
  // One past the last element that may be non-empty.
  std::size_t end() const { return blocks_.size() * kBlock; }

  // Every element from n on emptied.
  void cut(std::size_t n) {
    const std::size_t keep = (n + kBlock - 1) / kBlock;
    if (blocks_.size() > keep) blocks_.resize(keep);
    if (n % kBlock != 0 && blocks_.size() == keep && keep > 0 && blocks_[keep - 1])
      for (std::size_t i = n % kBlock; i < kBlock; ++i) (*blocks_[keep - 1])[i] = T{};
    while (!blocks_.empty() && !blocks_.back()) blocks_.pop_back();
  }
  void clear() { blocks_.clear(); }

  // Elements e1 and e2 exchange their values; two elements not held stay so.
  void swapElements(std::size_t e1, std::size_t e2) {
    if (e1 == e2 || (!find(e1) && !find(e2))) return;
    T& a = hold(e1);
    T& b = hold(e2);
    std::swap(a, b);
  }

  // The same values in elements 0..n-1, an element not held counting as empty.
  bool sameAs(const HeldRun& other, std::size_t n) const {
    for (std::size_t e = 0; e < n; ++e) {
      const T* a = find(e);
      const T* b = other.find(e);
      if (a && b ? !(*a == *b) : a ? !ragged_detail::isEmptyElement(*a) : b && !ragged_detail::isEmptyElement(*b))
        return false;
    }
    return true;
  }

 private:
  using Block = std::array<T, kBlock>;
  void copyFrom(const HeldRun& other) {
    std::vector<std::unique_ptr<Block>> blocks(other.blocks_.size());
    for (std::size_t b = 0; b < blocks.size(); ++b)
      if (other.blocks_[b]) blocks[b] = std::make_unique<Block>(*other.blocks_[b]);
    blocks_ = std::move(blocks);
  }

  std::vector<std::unique_ptr<Block>> blocks_;
};

// Which index of a RaggedMat names the owner whose elements are held together.
enum class Owner { First, Second };

// Two dimensions (0..upper1, 0..upper2): one held run per index of the owner dimension.
template <class T, Owner kOwner = Owner::First>
class RaggedMat {
 public:
  RaggedMat() = default;
  RaggedMat(int upper1, int upper2) { redim(upper1, upper2); }

  // Bounds 0..upper1, 0..upper2, every element empty.
  void redim(int upper1, int upper2) {
    n1_ = upper1 < 0 ? 0 : upper1 + 1;
    n2_ = upper2 < 0 ? 0 : upper2 + 1;
    runs_.clear();
    runs_.resize(static_cast<std::size_t>(owners()));
  }
  // The same bounds, keeping the elements that stay inside them.
  void redimPreserve(int upper1, int upper2) {
    n1_ = upper1 < 0 ? 0 : upper1 + 1;
    n2_ = upper2 < 0 ? 0 : upper2 + 1;
    runs_.resize(static_cast<std::size_t>(owners()));
    for (auto& run : runs_) run.cut(static_cast<std::size_t>(elements()));
  }

  int upper1() const { return n1_ - 1; }
  int upper2() const { return n2_ - 1; }
  bool inBounds(long i, long j) const { return i >= 0 && i < n1_ && j >= 0 && j < n2_; }

  const T& operator()(long i, long j) const {
    check(i, j);
    const T* e = runs_[owner(i, j)].find(element(i, j));
    return e ? *e : ragged_detail::emptyElement<T>();
  }
  T& operator()(long i, long j) {
    check(i, j);
    return runs_[owner(i, j)].hold(element(i, j));
  }
  // Writes (i, j); an empty value where nothing is held holds nothing.
  void set(long i, long j, T value) {
    check(i, j);
    HeldRun<T>& run = runs_[owner(i, j)];
    const std::size_t e = element(i, j);
    if (ragged_detail::isEmptyElement(value) && !run.find(e)) return;
    run.hold(e) = std::move(value);
  }

  // The last element index of owner o that may be non-empty (-1 when none): the loops that
  // look for an owner's last state start there.
  int lastHeld(int o) const {
    if (o < 0 || o >= owners()) return -1;
    const std::size_t end = runs_[static_cast<std::size_t>(o)].end();
    return static_cast<int>(std::min<std::size_t>(end, static_cast<std::size_t>(elements()))) - 1;
  }
  // Every element of owner o emptied.
  void clearOwner(int o) {
    if (o < 0 || o >= owners()) throwIndexError(o, owners() - 1);
    runs_[static_cast<std::size_t>(o)].clear();
  }

  // Swaps the rows of two first indices (every second index).
  void swapFirst(int a, int b) {
    if constexpr (kOwner == Owner::First) swapOwners(a, b);
    else swapInEveryOwner(a, b);
  }
  // Swaps the columns of two second indices (every first index).
  void swapSecond(int a, int b) {
    if constexpr (kOwner == Owner::Second) swapOwners(a, b);
    else swapInEveryOwner(a, b);
  }

  // The same bounds and values, an element not held counting as empty.
  bool operator==(const RaggedMat& other) const {
    if (n1_ != other.n1_ || n2_ != other.n2_) return false;
    for (std::size_t o = 0; o < runs_.size(); ++o)
      if (!runs_[o].sameAs(other.runs_[o], static_cast<std::size_t>(elements()))) return false;
    return true;
  }

 private:
  int owners() const { return kOwner == Owner::First ? n1_ : n2_; }
  int elements() const { return kOwner == Owner::First ? n2_ : n1_; }
  static std::size_t owner(long i, long j) { return static_cast<std::size_t>(kOwner == Owner::First ? i : j); }
  static std::size_t element(long i, long j) { return static_cast<std::size_t>(kOwner == Owner::First ? j : i); }
  void check(long i, long j) const {
    if (i < 0 || i >= n1_) throwIndexError(i, n1_ - 1);
    if (j < 0 || j >= n2_) throwIndexError(j, n2_ - 1);
  }
  void swapOwners(int a, int b) {
    if (a < 0 || a >= owners()) throwIndexError(a, owners() - 1);
    if (b < 0 || b >= owners()) throwIndexError(b, owners() - 1);
    std::swap(runs_[static_cast<std::size_t>(a)], runs_[static_cast<std::size_t>(b)]);
  }
  void swapInEveryOwner(int a, int b) {
    if (a < 0 || a >= elements()) throwIndexError(a, elements() - 1);
    if (b < 0 || b >= elements()) throwIndexError(b, elements() - 1);
    for (auto& run : runs_) run.swapElements(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
  }

  int n1_ = 0;
  int n2_ = 0;
  std::vector<HeldRun<T>> runs_;
};

// Three dimensions (0..upper1, 0..upper2, 0..upper3): one held run of the last index per
// pair of the first two.
template <class T>
class RaggedCube {
 public:
  RaggedCube() = default;
  RaggedCube(int upper1, int upper2, int upper3) { redim(upper1, upper2, upper3); }

  void redim(int upper1, int upper2, int upper3) {
    n1_ = upper1 < 0 ? 0 : upper1 + 1;
    n2_ = upper2 < 0 ? 0 : upper2 + 1;
    n3_ = upper3 < 0 ? 0 : upper3 + 1;
    runs_.clear();
    runs_.resize(static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_));
  }
  // The same bounds, keeping the elements that stay inside them.
  void redimPreserve(int upper1, int upper2, int upper3) {
    const int m1 = upper1 < 0 ? 0 : upper1 + 1;
    const int m2 = upper2 < 0 ? 0 : upper2 + 1;
    std::vector<HeldRun<T>> runs(static_cast<std::size_t>(m1) * static_cast<std::size_t>(m2));
    for (int i = 0; i < n1_ && i < m1; ++i)
      for (int j = 0; j < n2_ && j < m2; ++j)
        runs[static_cast<std::size_t>(i) * static_cast<std::size_t>(m2) + static_cast<std::size_t>(j)] =
            std::move(runs_[run(i, j)]);
    n1_ = m1;
    n2_ = m2;
    n3_ = upper3 < 0 ? 0 : upper3 + 1;
    runs_ = std::move(runs);
    for (auto& r : runs_) r.cut(static_cast<std::size_t>(n3_));
  }

  int upper1() const { return n1_ - 1; }
  int upper2() const { return n2_ - 1; }
  int upper3() const { return n3_ - 1; }
  bool inBounds(long i, long j, long k) const { return i >= 0 && i < n1_ && j >= 0 && j < n2_ && k >= 0 && k < n3_; }

  const T& operator()(long i, long j, long k) const {
    check(i, j, k);
    const T* e = runs_[run(i, j)].find(static_cast<std::size_t>(k));
    return e ? *e : ragged_detail::emptyElement<T>();
  }
  T& operator()(long i, long j, long k) {
    check(i, j, k);
    return runs_[run(i, j)].hold(static_cast<std::size_t>(k));
  }
  // Writes (i, j, k); an empty value where nothing is held holds nothing.
  void set(long i, long j, long k, T value) {
    check(i, j, k);
    HeldRun<T>& r = runs_[run(i, j)];
    if (ragged_detail::isEmptyElement(value) && !r.find(static_cast<std::size_t>(k))) return;
    r.hold(static_cast<std::size_t>(k)) = std::move(value);
  }

  // Every element of first index i emptied.
  void clearFirst(int i) {
    if (i < 0 || i >= n1_) throwIndexError(i, n1_ - 1);
    for (int j = 0; j < n2_; ++j) runs_[run(i, j)].clear();
  }
  // The blocks of two first indices exchanged (every second and third index).
  void swapFirst(int a, int b) {
    if (a < 0 || a >= n1_) throwIndexError(a, n1_ - 1);
    if (b < 0 || b >= n1_) throwIndexError(b, n1_ - 1);
    for (int j = 0; j < n2_; ++j) std::swap(runs_[run(a, j)], runs_[run(b, j)]);
  }
  bool operator==(const RaggedCube& other) const {
    if (n1_ != other.n1_ || n2_ != other.n2_ || n3_ != other.n3_) return false;
    for (std::size_t r = 0; r < runs_.size(); ++r)
      if (!runs_[r].sameAs(other.runs_[r], static_cast<std::size_t>(n3_))) return false;
    return true;
  }

 private:
  std::size_t run(long i, long j) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(n2_) + static_cast<std::size_t>(j);
  }
  void check(long i, long j, long k) const {
    if (i < 0 || i >= n1_) throwIndexError(i, n1_ - 1);
    if (j < 0 || j >= n2_) throwIndexError(j, n2_ - 1);
    if (k < 0 || k >= n3_) throwIndexError(k, n3_ - 1);
  }

  int n1_ = 0;
  int n2_ = 0;
  int n3_ = 0;
  std::vector<HeldRun<T>> runs_;
};

}  // namespace model
