#include "model/text_arena.h"

#include <sys/mman.h>

#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace model {
namespace {

// Blocks come straight from the system, so that releasing a base gives its memory back and
// a block's pages are resident only as far as texts were written into them.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

char* mapBlock(std::size_t size) {
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  return static_cast<char*>(p);
}

std::uint64_t load(const char* p, std::size_t n) {
  std::uint64_t v = 0;
  std::memcpy(&v, p, n);
  return v;
}

std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t h = (a ^ (b * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
  return h ^ (h >> 31);
}

// Texts here are longer than a cell holds inline (6 bytes and more).
std::uint64_t hashText(std::string_view s) {
  const char* p = s.data();
  std::size_t n = s.size();
  std::uint64_t h = n;
  while (n > 16) {
    h = mix(h ^ load(p, 8), load(p + 8, 8));
    p += 16;
    n -= 16;
  }
  if (n >= 8) return mix(h ^ load(p, 8), load(p + n - 8, 8));
  if (n >= 4) return mix(h ^ load(p, 4), load(p + n - 4, 4));
  return mix(h, n ? load(p, n) : 0);
}

}  // namespace

TextArena::TextArena(TextArena&& other) noexcept : blocks_(std::move(other.blocks_)) {
  other.blocks_.clear();
}

TextArena& TextArena::operator=(TextArena&& other) noexcept {
  if (this != &other) {
    release();
    blocks_ = std::move(other.blocks_);
    other.blocks_.clear();
  }
  return *this;
}

void TextArena::release() noexcept {
  for (const Block& b : blocks_) ::munmap(b.data, b.size);
  blocks_.clear();
}

char* TextArena::newBlock(std::size_t size) {
  const std::lock_guard lock(mutex_);
  blocks_.reserve(blocks_.size() + 1);
  char* data = mapBlock(size);
  blocks_.push_back({data, size});
  return data;
}

std::size_t TextArena::reservedBytes() const {
  const std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const Block& b : blocks_) n += b.size;
  return n;
}

const char* TextArena::Writer::block(std::string_view utf8) {
  const std::size_t n = Cell::textBlockSize(utf8.size());
  char* at = nullptr;
  if (static_cast<std::size_t>(end_ - next_) >= n) {
    at = next_;
    next_ += n;
  } else if (n > kBlockSize / 4) {
    // A text larger than a quarter block gets a block of its own; the current one stays.
    at = arena_->newBlock(n);
  } else {
    next_ = arena_->newBlock(kBlockSize);
    end_ = next_ + kBlockSize;
    at = next_;
    next_ += n;
  }
  Cell::writeTextBlock(at, utf8);
  return at;
}

Cell TextArena::Writer::text(std::string_view utf8) {
  if (utf8.size() <= Cell::kInlineMax) return Cell::inlineText(utf8);
  return Cell::sharedText(block(utf8));
}

Cell RepeatedTexts::text(TextArena::Writer& arena, std::string_view utf8) {
  if (utf8.size() <= Cell::kInlineMax) return Cell::inlineText(utf8);
  if (!slots_) slots_ = std::make_unique<const char*[]>(kSlots);
  // Two places a text may be in: the one used last first, so that two texts of one column
  // with the same place do not push each other out.
  const std::size_t at = (hashText(utf8) % (kSlots / 2)) * 2;
  const char*& first = slots_[at];
  const char*& second = slots_[at + 1];
  if (first && Cell::sharedText(first).textView() == utf8) return Cell::sharedText(first);
  if (second && Cell::sharedText(second).textView() == utf8) {
    std::swap(first, second);
    return Cell::sharedText(first);
  }
  second = first;
  first = arena.block(utf8);
  return Cell::sharedText(first);
}

}  // namespace model
