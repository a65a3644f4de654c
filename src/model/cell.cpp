#include "model/cell.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <new>

#include "model/cp1251.h"
#include "model/number_text.h"

namespace model {
namespace {

struct HeapText {
  std::uint32_t size;
  char data[1];
};

HeapText* allocateText(std::string_view s) {
  void* mem = ::operator new(sizeof(std::uint32_t) + s.size());
  auto* block = static_cast<HeapText*>(mem);
  block->size = static_cast<std::uint32_t>(s.size());
  std::memcpy(block->data, s.data(), s.size());
  return block;
}

constexpr std::uint64_t kCanonicalNaN = 0x7FF8'0000'0000'0000ULL;
constexpr std::size_t kInlineMax = 5;

}  // namespace

Cell Cell::number(double value) noexcept {
  Cell c;
  c.bits_ = std::isnan(value) ? kCanonicalNaN : std::bit_cast<std::uint64_t>(value);
  return c;
}

Cell Cell::integer(std::int32_t value) noexcept {
  Cell c;
  c.bits_ = boxed(kTagInt, static_cast<std::uint32_t>(value));
  return c;
}

Cell Cell::text(std::string_view utf8) {
  Cell c;
  if (utf8.size() <= kInlineMax) {
    std::uint64_t payload = std::uint64_t{utf8.size()} << 40;
    for (std::size_t i = 0; i < utf8.size(); ++i)
      payload |= std::uint64_t{static_cast<unsigned char>(utf8[i])} << (8 * i);
    c.bits_ = boxed(kTagInline, payload);
  } else {
    const auto ptr = reinterpret_cast<std::uintptr_t>(allocateText(utf8));
    c.bits_ = boxed(kTagHeap, ptr);
  }
  return c;
}

Cell::Kind Cell::kind() const noexcept {
  switch (tag()) {
    case 0: return Kind::Double;
    case kTagInt: return Kind::Integer;
    case kTagInline:
    case kTagHeap: return Kind::Text;
    default: return Kind::Empty;
  }
}

std::string_view Cell::textView() const noexcept {
  const unsigned t = tag();
  if (t == kTagInline) {
    const auto len = static_cast<std::size_t>((bits_ >> 40) & 0xFF);
    // The payload's low bytes are the characters (little-endian layout).
    return {reinterpret_cast<const char*>(&bits_), len};
  }
  if (t == kTagHeap) {
    const auto* block = reinterpret_cast<const HeapText*>(bits_ & kPayloadMask);
    return {block->data, block->size};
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

bool Cell::identical(const Cell& other) const {
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case Kind::Empty: return true;
    case Kind::Text: return textView() == other.textView();
    default: return bits_ == other.bits_;
  }
}

void Cell::releaseHeapText() noexcept { ::operator delete(reinterpret_cast<void*>(bits_ & kPayloadMask)); }

// Only ever called on a cell that holds nothing of its own (constructed or released).
void Cell::copyFrom(const Cell& other) {
  if (other.tag() == kTagHeap) {
    Cell copy = text(other.textView());
    bits_ = copy.bits_;
    copy.bits_ = kEmptyBits;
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

bool unchanged(const Cell& a, const Cell& b) { return looselyEqual(a, b) && a.length() == b.length(); }

std::string cellText(const Cell& c, char decimalSeparator) {
  switch (c.kind()) {
    case Cell::Kind::Empty: return {};
    case Cell::Kind::Text: return std::string(c.textView());
    default: return formatDisplayNumber(c.asNumber(), decimalSeparator);
  }
}

}  // namespace model
