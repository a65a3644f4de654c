#include "model/text_arena.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace model {
namespace {

// Blocks come straight from the system, so that releasing a base gives its memory back. A
// block is 2 MB in pages of the ordinary size (a fault asking for a page of 2 MB waits while
// the system gathers one); where the system gives large pages unasked, the part of a
// writer's last block that it left unwritten goes back when the writer is done.
constexpr std::size_t kBlockSize = std::size_t{2} << 20;
constexpr std::size_t kPageSize = 4096;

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

TextArena::TextArena(TextArena&& other) noexcept : blocks_(std::move(other.blocks_)) { other.blocks_.clear(); }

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

void TextArena::giveBack(char* from, char* end) noexcept {
  const auto first = (reinterpret_cast<std::uintptr_t>(from) + kPageSize - 1) / kPageSize * kPageSize;
  const auto last = reinterpret_cast<std::uintptr_t>(end);
  if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

TextArena::Writer::Writer(TextArena& arena) : arena_(&arena) {
  const std::lock_guard lock(arena.mutex_);
  if (arena.blocks_.capacity() < arena.blocks_.size() + 64) arena.blocks_.reserve(2 * arena.blocks_.size() + 64);
}

TextArena::Writer::Writer(Writer&& other) noexcept
    : arena_(other.arena_), next_(std::exchange(other.next_, nullptr)), end_(std::exchange(other.end_, nullptr)) {}

TextArena::Writer::~Writer() {
  if (next_ != end_) giveBack(next_, end_);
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
    if (next_ != end_) giveBack(next_, end_);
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

void RepeatedTexts::Unmap::operator()(Slot* slots) const noexcept { ::munmap(slots, kSlots * sizeof(Slot)); }

Cell RepeatedTexts::text(TextArena::Writer& arena, std::string_view utf8) {
  if (utf8.size() <= Cell::kInlineMax) return Cell::inlineText(utf8);
  if (sampling_ && ++unlooked_ % kSample != 0) return Cell::sharedText(arena.block(utf8));
  if (++looked_ == kCounted) {
    // Fewer than one in eight found: the texts are looked up by sample only.
    sampling_ = found_ * 8 < kCounted;
    looked_ = found_ = 0;
  }
  // Zeroed memory is a cache of unused slots.
  if (!slots_) slots_.reset(static_cast<Slot*>(static_cast<void*>(mapBlock(kSlots * sizeof(Slot)))));
  // Two places a text may be in: the one used last first, so that two texts of one column
  // with the same place do not push each other out.
  const std::uint64_t hash = hashText(utf8);
  const std::size_t at = (hash % (kSlots / 2)) * 2;
  Slot& first = slots_[at];
  Slot& second = slots_[at + 1];
  const auto holds = [&](const Slot& slot) {
    return slot.block && slot.hash == hash && Cell::sharedText(slot.block).textView() == utf8;
  };
  if (holds(first)) {
    ++found_;
    return Cell::sharedText(first.block);
  }
  if (holds(second)) {
    ++found_;
    std::swap(first, second);
    return Cell::sharedText(first.block);
  }
  second = first;
  first = {arena.block(utf8), hash};
  return Cell::sharedText(first.block);
}

}  // namespace model
