#pragma once
// Arrays indexed from 0 to an inclusive upper bound, as the base's tables are described.
// Every access is checked: an index outside the bounds throws std::out_of_range, which the
// procedures that skip a failing step catch.
//
// Most elements start empty, and the empty value of a number or a cell is all zero bits: the
// whole pages of a large array that re-dimensioning has just set empty go back to the system,
// which gives zeroed pages again where they are touched, so that a base's per-record arrays
// hold memory only where something was written.

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace model {

[[noreturn]] void throwIndexError(long index, long upper);

// An element whose empty value (T{}) is all zero bits: numbers, and the types that say so.
template <class T>
constexpr bool kEmptyIsZeroBits = std::is_arithmetic_v<T> || requires {
  requires T::kEmptyIsZeroBits;
};

// Gives the whole pages of [data, data + bytes), every byte of them zero, back to the system;
// they read as zero again. Arrays smaller than a few pages are left as they are.
void releaseZeroPages(void* data, std::size_t bytes) noexcept;

// Gives back the pages of elements [from, v.size()) of v, which were just set empty.
template <class T>
void releaseEmptyTail(std::vector<T>& v, std::size_t from) noexcept {
  if constexpr (kEmptyIsZeroBits<T>)
    if (from < v.size()) releaseZeroPages(v.data() + from, (v.size() - from) * sizeof(T));
}

template <class T>
class Vec {
 public:
  Vec() = default;
  explicit Vec(int upper) { redim(upper); }

  // Bounds 0..upper, every element reset; upper < 0 leaves the array without elements.
  void redim(int upper) {
    data_.assign(upper < 0 ? 0 : static_cast<std::size_t>(upper) + 1, T{});
    releaseEmptyTail(data_, 0);
  }
  // Bounds 0..upper keeping the elements that stay inside them.
  void redimPreserve(int upper) {
    const std::size_t kept = data_.size();
    data_.resize(upper < 0 ? 0 : static_cast<std::size_t>(upper) + 1);
    releaseEmptyTail(data_, kept);
  }

  int upper() const { return static_cast<int>(data_.size()) - 1; }
  bool inBounds(long i) const { return i >= 0 && i < static_cast<long>(data_.size()); }

  T& operator()(long i) {
    if (!inBounds(i)) throwIndexError(i, upper());
    return data_[static_cast<std::size_t>(i)];
  }
  const T& operator()(long i) const {
    if (!inBounds(i)) throwIndexError(i, upper());
    return data_[static_cast<std::size_t>(i)];
  }

  std::vector<T>& items() { return data_; }
  const std::vector<T>& items() const { return data_; }

  bool operator==(const Vec&) const = default;

 private:
  std::vector<T> data_;
};

// Two dimensions (0..upper1, 0..upper2); the second index runs fastest in memory.
template <class T>
class Mat {
 public:
  Mat() = default;
  Mat(int upper1, int upper2) { redim(upper1, upper2); }

  // Bounds 0..upper1, 0..upper2, every element reset. A large table of elements whose empty
  // value is zero bits is only sized here: its memory is taken at its first write (or when
  // its elements are asked for whole), and until then every element reads as empty.
  void redim(int upper1, int upper2) {
    n1_ = upper1 < 0 ? 0 : upper1 + 1;
    n2_ = upper2 < 0 ? 0 : upper2 + 1;
    const std::size_t n = static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_);
    if constexpr (kEmptyIsZeroBits<T>) {
      if (n * sizeof(T) >= kUntouchedBytes) {
        std::vector<T>().swap(data_);
        untouched_ = true;
        return;
      }
    }
    untouched_ = false;
    data_.assign(n, T{});
    releaseEmptyTail(data_, 0);
  }

  // Bounds (0..upper1, 0..upper2) keeping the elements that stay inside them.
  void redimPreserve(int upper1, int upper2) {
    if (untouched_) {
      redim(upper1, upper2);
      return;
    }
    Mat grown(upper1, upper2);
    for (int i = 0; i < n1_ && i < grown.n1_; ++i)
      for (int j = 0; j < n2_ && j < grown.n2_; ++j) grown(i, j) = std::move((*this)(i, j));
    *this = std::move(grown);
  }

  int upper1() const { return n1_ - 1; }
  int upper2() const { return n2_ - 1; }
  bool inBounds(long i, long j) const { return i >= 0 && i < n1_ && j >= 0 && j < n2_; }

  T& operator()(long i, long j) {
    const std::size_t at = offset(i, j);
    touch();
    return data_[at];
  }
  const T& operator()(long i, long j) const {
    const std::size_t at = offset(i, j);
    if (untouched_) return kEmpty;
    return data_[at];
  }

  // Swaps the rows of two first indices (every second index).
  void swapFirst(int a, int b) {
    for (int j = 0; j < n2_; ++j) std::swap((*this)(a, j), (*this)(b, j));
  }
  // Swaps the columns of two second indices (every first index).
  void swapSecond(int a, int b) {
    for (int i = 0; i < n1_; ++i) std::swap((*this)(i, a), (*this)(i, b));
  }

  std::vector<T>& items() {
    touch();
    return data_;
  }
  const std::vector<T>& items() const {
    touch();
    return data_;
  }

  bool operator==(const Mat& other) const {
    if (n1_ != other.n1_ || n2_ != other.n2_) return false;
    if (untouched_ && other.untouched_) return true;
    return items() == other.items();
  }

 private:
  static constexpr std::size_t kUntouchedBytes = std::size_t{1} << 20;
  static inline const T kEmpty{};

  std::size_t offset(long i, long j) const {
    if (i < 0 || i >= n1_) throwIndexError(i, n1_ - 1);
    if (j < 0 || j >= n2_) throwIndexError(j, n2_ - 1);
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(n2_) + static_cast<std::size_t>(j);
  }
  // The memory of a table only sized so far, every element empty.
  void touch() const {
    if (!untouched_) return;
    untouched_ = false;
    data_.assign(static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_), T{});
    releaseEmptyTail(data_, 0);
  }

  int n1_ = 0;
  int n2_ = 0;
  mutable std::vector<T> data_;
  mutable bool untouched_ = false;
};

// Three dimensions (0..upper1, 0..upper2, 0..upper3); the last index runs fastest.
template <class T>
class Cube {
 public:
  Cube() = default;
  Cube(int upper1, int upper2, int upper3) { redim(upper1, upper2, upper3); }

  void redim(int upper1, int upper2, int upper3) {
    n1_ = upper1 < 0 ? 0 : upper1 + 1;
    n2_ = upper2 < 0 ? 0 : upper2 + 1;
    n3_ = upper3 < 0 ? 0 : upper3 + 1;
    data_.assign(static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_) * static_cast<std::size_t>(n3_), T{});
    releaseEmptyTail(data_, 0);
  }

  // Bounds (0..upper1, 0..upper2, 0..upper3) keeping the elements that stay inside them.
  void redimPreserve(int upper1, int upper2, int upper3) {
    Cube grown(upper1, upper2, upper3);
    for (int i = 0; i < n1_ && i < grown.n1_; ++i)
      for (int j = 0; j < n2_ && j < grown.n2_; ++j)
        for (int k = 0; k < n3_ && k < grown.n3_; ++k) grown(i, j, k) = std::move((*this)(i, j, k));
    *this = std::move(grown);
  }

  int upper1() const { return n1_ - 1; }
  int upper2() const { return n2_ - 1; }
  int upper3() const { return n3_ - 1; }
  bool inBounds(long i, long j, long k) const { return i >= 0 && i < n1_ && j >= 0 && j < n2_ && k >= 0 && k < n3_; }

  T& operator()(long i, long j, long k) { return data_[offset(i, j, k)]; }
  const T& operator()(long i, long j, long k) const { return data_[offset(i, j, k)]; }

  std::vector<T>& items() { return data_; }
  const std::vector<T>& items() const { return data_; }

  bool operator==(const Cube&) const = default;

 private:
  std::size_t offset(long i, long j, long k) const {
    if (i < 0 || i >= n1_) throwIndexError(i, n1_ - 1);
    if (j < 0 || j >= n2_) throwIndexError(j, n2_ - 1);
    if (k < 0 || k >= n3_) throwIndexError(k, n3_ - 1);
    return (static_cast<std::size_t>(i) * static_cast<std::size_t>(n2_) + static_cast<std::size_t>(j)) *
               static_cast<std::size_t>(n3_) +
           static_cast<std::size_t>(k);
  }

  int n1_ = 0;
  int n2_ = 0;
  int n3_ = 0;
  std::vector<T> data_;
};

}  // namespace model
