/*
 * Builds the encoded word of each kind of cell and reads it back. The makers choose a tag and
 * payload, and the readers branch on the tag first, so a payload is taken as a pointer only for
 * heap and shared texts. Comparison, length and display text rest on those readers and do not
 * depend on where a text is stored.
 */
#include "model/cell.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <new>

#include "model/cp1251.h"
#include "model/number_text.h"

namespace model {
namespace {

constexpr std::uint64_t kCanonicalNaN = 0x7FF8'0000'0000'0000ULL;

}  // namespace

// A NaN with its sign bit set could match the box mask, and its remaining bits would then be read
// as a tag and a payload. Replacing each NaN by one positive pattern rules that out.
Cell Cell::number(double value) noexcept {
  return fromWord(std::isnan(value) ? kCanonicalNaN : std::bit_cast<std::uint64_t>(value));
}

Cell Cell::integer(std::int32_t value) noexcept { return fromWord(boxed(kTagInt, static_cast<std::uint32_t>(value))); }

Cell Cell::inlineText(std::string_view utf8) noexcept {
  // The length sits in bits 40 to 47 and the characters below it, the first one lowest: AB gives
  // the payload 0x020000004241.
  std::uint64_t payload = std::uint64_t{utf8.size()} << 40;
  for (std::size_t i = 0; i < utf8.size() && i < kInlineMax; ++i)
    payload |= std::uint64_t{static_cast<unsigned char>(utf8[i])} << (8 * i);
  return fromWord(boxed(kTagInline, payload));
}

void Cell::writeTextBlock(char* block, std::string_view utf8) noexcept {
  const std::size_t n = utf8.size();
  // A text of 254 bytes takes a block of 255, one of 255 bytes a block of 260. The long length is
  // copied bytewise because it starts at an unaligned address.
  if (n < kLongLengthMark) {
    block[0] = static_cast<char>(n);
    std::memcpy(block + 1, utf8.data(), n);
  } else {
    const auto length = static_cast<std::uint32_t>(n);
    block[0] = static_cast<char>(kLongLengthMark);
    std::memcpy(block + 1, &length, sizeof length);
    std::memcpy(block + 5, utf8.data(), n);
  }
}

Cell Cell::sharedText(const char* block) noexcept {
  return fromWord(boxed(kTagShared, reinterpret_cast<std::uintptr_t>(block)));
}

Cell Cell::text(std::string_view utf8) {
  if (utf8.size() <= kInlineMax) return inlineText(utf8);
  auto* block = static_cast<char*>(::operator new(textBlockSize(utf8.size())));
  writeTextBlock(block, utf8);
  // The address must fit in the 48 bits of the payload, as boxed cuts off anything above them.
  return fromWord(boxed(kTagHeap, reinterpret_cast<std::uintptr_t>(block)));
}

Cell::Kind Cell::kind() const noexcept {
  switch (tag()) {
    case 0: return Kind::Double;
    case kTagInt: return Kind::Integer;
    case kTagInline:
    case kTagHeap:
    case kTagShared: return Kind::Text;
    default: return Kind::Empty;
  }
}

std::optional<double> Cell::readNumber() const {
  if (isNumber()) return asNumber();
  if (!isText()) return std::nullopt;
  return parseNumberPointOrComma(textView());
}

// The view of an inline text points into this cell, so it ends when the cell is moved, changed or
// destroyed.
std::string_view Cell::textView() const noexcept {
  const unsigned t = tag();
  if (t == kTagInline) {
    const auto len = static_cast<std::size_t>((word() >> 40) & 0xFF);
    // The payload's low bytes are the characters (little-endian layout), and the stored
    // bits differ from the word only in the top 16.
    return {reinterpret_cast<const char*>(&bits_), len};
  }
  if (t == kTagHeap || t == kTagShared) {
    const auto* block = reinterpret_cast<const unsigned char*>(word() & kPayloadMask);
    if (block[0] != kLongLengthMark) return {reinterpret_cast<const char*>(block + 1), block[0]};
    std::uint32_t length = 0;
    std::memcpy(&length, block + 1, sizeof length);
    return {reinterpret_cast<const char*>(block + 5), length};
  }
  return {};
}

int Cell::length() const {
  switch (kind()) {
    case Kind::Empty: return 0;
    case Kind::Text: return charCount(textView());
    default: return static_cast<int>(formatDisplayNumber(asNumber(), '.').size());
  }
}

// Texts compare by content, since equal texts may lie in different blocks. Numbers compare by
// bits: 0.0 and -0.0 differ, two NaNs match, and the integer 1 differs from the double 1.0 by its
// kind.
bool Cell::identical(const Cell& other) const {
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case Kind::Empty: return true;
    case Kind::Text: return textView() == other.textView();
    default: return bits_ == other.bits_;
  }
}

// Leaves bits_ as it was, so the caller must overwrite it before the cell is used again.
void Cell::releaseHeapText() noexcept { ::operator delete(reinterpret_cast<void*>(word() & kPayloadMask)); }

// Only ever called on a cell that holds nothing of its own (constructed or released). A copy
// owns its text, a shared one included, so that it outlives the table it came from.
void Cell::copyFrom(const Cell& other) {
  const unsigned t = other.tag();
  if (t == kTagHeap || t == kTagShared) {
    Cell copy = text(other.textView());
    bits_ = copy.bits_;
    // The block now belongs to this cell; without the zero, the destructor of copy would free it.
    copy.bits_ = 0;
  } else {
    bits_ = other.bits_;
  }
}

bool looselyEqual(const Cell& a, const Cell& b) {
  if (a.isEmpty() || b.isEmpty()) {
    const Cell& other = a.isEmpty() ? b : a;
    if (other.isEmpty()) return true;
    if (other.isText()) return other.textView().empty();
    return other.asNumber() == 0;
  }
  if (a.isText() != b.isText()) return false;
  if (a.isText()) return a.textView() == b.textView();
  return a.asNumber() == b.asNumber();
}

// Empty and 0 compare equal but have the lengths 0 and 1, so they count as a change; Empty and an
// empty text both have length 0 and do not.
bool unchanged(const Cell& a, const Cell& b) { return looselyEqual(a, b) && a.length() == b.length(); }

std::string cellText(const Cell& c, char decimalSeparator) {
  switch (c.kind()) {
    case Cell::Kind::Empty: return {};
    case Cell::Kind::Text: return std::string(c.textView());
    default: return formatDisplayNumber(c.asNumber(), decimalSeparator);
  }
}

}  // namespace model
