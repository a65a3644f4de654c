#pragma once
// A cell of the value table and of the other variant tables: Empty, an integer, a
// floating-point number or a text, in 8 bytes.
//
// Layout of the word a cell decodes to: a double is its own bits (every NaN is the one
// canonical quiet NaN); the other kinds live in the negative quiet-NaN space 0xFFF8..., with
// a 3-bit tag and a 48-bit payload: an int32, a text of up to 5 bytes inline with its length,
// or a pointer to a text block holding a longer text (its length, then its bytes). The cell
// keeps that word XOR the word of Empty, so that an Empty cell is all zero bits and a table
// of fresh zeroed memory is a table of Empty cells without a write.
//
// A long text is either the cell's own (on the heap, freed with the cell) or a shared one
// kept in a text block of the value table's arena (see text_arena.h), which the cell never
// frees. A copy of a cell always owns its text; a cell moved out of the value table keeps
// referring to the table's arena and must not outlive the table's contents.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace model {

class Cell {
 public:
  enum class Kind : std::uint8_t { Empty, Integer, Double, Text };

  Cell() noexcept : bits_(0) {}
  Cell(const Cell& other) : bits_(0) { copyFrom(other); }
  Cell(Cell&& other) noexcept : bits_(other.bits_) { other.bits_ = 0; }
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
      other.bits_ = 0;
    }
    return *this;
  }
  ~Cell() { release(); }

  // A default (Empty) cell is all zero bits: zeroed memory is a run of Empty cells.
  static constexpr bool kEmptyIsZeroBits = true;

  static Cell number(double value) noexcept;
  static Cell integer(std::int32_t value) noexcept;
  static Cell text(std::string_view utf8);

  // Long texts outside the cell: texts of up to kInlineMax bytes are kept in the cell itself;
  // a longer one lives in a text block of textBlockSize(length) bytes written by
  // writeTextBlock. sharedText makes the cell of a block that outlives the cell.
  static constexpr std::size_t kInlineMax = 5;
  static constexpr std::size_t textBlockSize(std::size_t length) noexcept {
    return length + (length < kLongLengthMark ? 1 : 5);
  }
  static void writeTextBlock(char* block, std::string_view utf8) noexcept;
  static Cell sharedText(const char* block) noexcept;
  // A text of up to kInlineMax bytes.
  static Cell inlineText(std::string_view utf8) noexcept;

  Kind kind() const noexcept;
  bool isEmpty() const noexcept { return bits_ == 0; }
  bool isText() const noexcept {
    const unsigned t = tag();
    return t == kTagInline || t == kTagHeap || t == kTagShared;
  }
  bool isNumber() const noexcept { return !isBoxed() || tag() == kTagInt; }
  // The value written as text has at least one character: any number, a text that is not
  // empty. Decided without reading a long text, which is never empty.
  bool isNonEmpty() const noexcept {
    const unsigned t = tag();
    return !isBoxed() || t == kTagInt || t == kTagHeap || t == kTagShared ||
           (t == kTagInline && ((word() >> 40) & 0xFF) != 0);
  }
  // The text is the cell's own, freed with it (heap cells are what a table must release).
  bool ownsText() const noexcept { return (bits_ >> 48) == kHeapHigh; }

  // The number; 0 for Empty and for a text. Inline: the analyses read it for every cell.
  double asNumber() const noexcept {
    const std::uint64_t w = word();
    if (!isBoxed()) return std::bit_cast<double>(w);
    if (tag() == kTagInt) return static_cast<std::int32_t>(static_cast<std::uint32_t>(w));
    return 0;
  }
  // The number of a number cell; nothing for Empty and for a text.
  std::optional<double> numberValue() const noexcept {
    if (!isNumber()) return std::nullopt;
    return asNumber();
  }
  // The number as the analyses read a cell: a number cell's own, or the number a text writes
  // whole with a point or a comma (blanks around it allowed); nothing for Empty and any other
  // text.
  std::optional<double> readNumber() const;
  // The text of a text cell; empty for the other kinds.
  std::string_view textView() const noexcept;
  // Asks for a long text's bytes to be brought into the cache, ahead of reading them.
  // Always inlined: GCC takes a function whose only effect is a prefetch for one without
  // effect and drops its calls.
  [[gnu::always_inline]] void prefetchText() const noexcept {
    const unsigned t = tag();
    if (t == kTagHeap || t == kTagShared) __builtin_prefetch(reinterpret_cast<const void*>(word() & kPayloadMask));
  }

  // Length as the program measures values: 0 for Empty, the characters of a text, the
  // characters of a number's display text (with its leading zero: 0.5 has length 3).
  int length() const;

  void clear() noexcept {
    release();
    bits_ = 0;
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
  static constexpr unsigned kTagEmpty = 1, kTagInt = 2, kTagHeap = 3, kTagInline = 4, kTagShared = 5;
  static constexpr std::uint64_t boxed(unsigned tag, std::uint64_t payload) {
    return kBoxMask | (std::uint64_t{tag} << 48) | (payload & kPayloadMask);
  }
  // The word of Empty (tag 1, no payload); the cell stores its word XOR this.
  static constexpr std::uint64_t kEmptyWord = kBoxMask | (std::uint64_t{kTagEmpty} << 48);
  // The top 16 stored bits of a heap text.
  static constexpr std::uint64_t kHeapHigh = ((kBoxMask | (std::uint64_t{kTagHeap} << 48)) ^ kEmptyWord) >> 48;
  // A text block's length takes one byte below this, else this byte and four more.
  static constexpr std::size_t kLongLengthMark = 255;
  static Cell fromWord(std::uint64_t w) noexcept {
    Cell c;
    c.bits_ = w ^ kEmptyWord;
    return c;
  }

  std::uint64_t word() const noexcept { return bits_ ^ kEmptyWord; }
  bool isBoxed() const noexcept { return (word() & kBoxMask) == kBoxMask; }
  unsigned tag() const noexcept { return isBoxed() ? static_cast<unsigned>((word() >> 48) & 0x7) : 0; }
  // Inline: most cells hold no text of their own, and a table's cells are all released.
  void release() noexcept {
    if (ownsText()) releaseHeapText();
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
