#pragma once
// A cell of the value table and of the other variant tables: Empty, an integer, a
// floating-point number or a text, in 8 bytes.
//
// Layout: a double is stored as its own bits (every NaN is stored as the one canonical
// quiet NaN); the other kinds live in the negative quiet-NaN space 0xFFF8..., with a 3-bit
// tag and a 48-bit payload: an int32, a text of up to 5 bytes inline with its length, or a
// pointer to a heap block holding a longer text. A cell owns its text.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace model {

class Cell {
 public:
  enum class Kind : std::uint8_t { Empty, Integer, Double, Text };

  Cell() noexcept : bits_(kEmptyBits) {}
  Cell(const Cell& other) : bits_(kEmptyBits) { copyFrom(other); }
  Cell(Cell&& other) noexcept : bits_(other.bits_) { other.bits_ = kEmptyBits; }
  Cell& operator=(const Cell& other) {
    if (this != &other) {
      release();
      copyFrom(other);
    }
    return *this;
  }
  Cell& operator=(Cell&& other) noexcept {
    if (this != &other) {
      release();
      bits_ = other.bits_;
      other.bits_ = kEmptyBits;
    }
    return *this;
  }
  ~Cell() { release(); }

  static Cell number(double value) noexcept;
  static Cell integer(std::int32_t value) noexcept;
  static Cell text(std::string_view utf8);

  Kind kind() const noexcept;
  bool isEmpty() const noexcept { return bits_ == kEmptyBits; }
  bool isText() const noexcept { return tag() == kTagInline || tag() == kTagHeap; }
  bool isNumber() const noexcept { return !isBoxed() || tag() == kTagInt; }
  // The value written as text has at least one character: any number, a text that is not
  // empty. Decided without reading a long text, which is never empty.
  bool isNonEmpty() const noexcept {
    return !isBoxed() || tag() == kTagInt || tag() == kTagHeap ||
           (tag() == kTagInline && ((bits_ >> 40) & 0xFF) != 0);
  }

  // The number; 0 for Empty and for a text. Inline: the analyses read it for every cell.
  double asNumber() const noexcept {
    if (!isBoxed()) return std::bit_cast<double>(bits_);
    if (tag() == kTagInt) return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_));
    return 0;
  }
  // The text of a text cell; empty for the other kinds.
  std::string_view textView() const noexcept;

  // Length as the program measures values: 0 for Empty, the characters of a text, the
  // characters of a number's display text (with its leading zero: 0.5 has length 3).
  int length() const;

  void clear() noexcept {
    release();
    bits_ = kEmptyBits;
  }
  void swap(Cell& other) noexcept { std::swap(bits_, other.bits_); }

  // Identical kind and content (used by tests and round-trip checks).
  bool identical(const Cell& other) const;
  // The same as identical, so that the states holding cells compare as wholes; the
  // system's own comparison of values is looselyEqual.
  bool operator==(const Cell& other) const { return identical(other); }

 private:
  static constexpr std::uint64_t kBoxMask = 0xFFF8'0000'0000'0000ULL;
  static constexpr std::uint64_t kPayloadMask = 0x0000'FFFF'FFFF'FFFFULL;
  static constexpr unsigned kTagEmpty = 1, kTagInt = 2, kTagHeap = 3, kTagInline = 4;
  static constexpr std::uint64_t boxed(unsigned tag, std::uint64_t payload) {
    return kBoxMask | (std::uint64_t{tag} << 48) | (payload & kPayloadMask);
  }
  static constexpr std::uint64_t kEmptyBits = 0xFFF9'0000'0000'0000ULL;  // tag 1, no payload

  bool isBoxed() const noexcept { return (bits_ & kBoxMask) == kBoxMask; }
  unsigned tag() const noexcept {
    return isBoxed() ? static_cast<unsigned>((bits_ >> 48) & 0x7) : 0;
  }
  // Inline: most cells hold no text of their own, and a table's cells are all released.
  void release() noexcept {
    if (tag() == kTagHeap) releaseHeapText();
  }
  void releaseHeapText() noexcept;
  void copyFrom(const Cell& other);

  std::uint64_t bits_;
};

static_assert(sizeof(Cell) == 8);
static_assert(std::endian::native == std::endian::little, "inline texts assume little-endian");

// The comparison of variant values: Empty equals 0 and the empty text, numbers compare as
// numbers, texts as texts, and a number never equals a text.
bool looselyEqual(const Cell& a, const Cell& b);

// Two values count as unchanged when they compare equal and have the same length, so an
// empty value and 0 differ.
bool unchanged(const Cell& a, const Cell& b);

// The text of a value: a text as it is, a number in its display form with the given
// separator, Empty as the empty text.
std::string cellText(const Cell& c, char decimalSeparator = '.');

}  // namespace model
