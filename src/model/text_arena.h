#pragma once
// The long texts of a table in large blocks of memory, released together: a cell refers to
// its text in a block (no allocation of its own), and RepeatedTexts stores a text that recurs
// in a column once. A base of 100,000 records holds millions of texts, most of them a few
// distinct words: one heap block per text would cost more than the cells themselves.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "model/cell.h"

namespace model {

class TextArena {
 public:
  TextArena() = default;
  TextArena(TextArena&& other) noexcept;
  TextArena& operator=(TextArena&& other) noexcept;
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;
  ~TextArena() { release(); }

  // Writes texts into blocks of the arena (which must outlive the cells of them); one writer
  // per thread, any number of writers at once.
  class Writer {
   public:
    // Made by the thread that starts the writing: the list of blocks grows here, so that
    // threads writing texts take no memory of the heap for it.
    explicit Writer(TextArena& arena);
    Writer(Writer&& other) noexcept;
    Writer& operator=(Writer&&) = delete;
    // Gives the memory of the current block that no text took back to the system.
    ~Writer();
    // The cell of a text: inline when short, else shared in a block.
    Cell text(std::string_view utf8);
    // The text block of a text (of any length).
    const char* block(std::string_view utf8);

   private:
    TextArena* arena_;
    char* next_ = nullptr;
    char* end_ = nullptr;
  };

  // Frees every block: no cell may refer to them any more.
  void release() noexcept;
  // Bytes of the blocks taken from the system.
  std::size_t reservedBytes() const;

 private:
  struct Block {
    char* data;
    std::size_t size;
  };
  // A new block of the given size, kept until release.
  char* newBlock(std::size_t size);
  // The pages of [from, end) of a block, none of them written since, back to the system.
  static void giveBack(char* from, char* end) noexcept;

  std::vector<Block> blocks_;
  mutable std::mutex mutex_;
};

// A small cache of a column's recent long texts: a text met again is the shared cell of its
// first occurrence (in a column whose texts seldom repeat, where most are not looked up, it
// may be stored again). It forgets texts only by replacing them, so its memory stays fixed: one
// page from the system, taken at the first long text and given back whole with the cache
// (a reader thread's caches leave nothing behind in the heap).
class RepeatedTexts {
 public:
  Cell text(TextArena::Writer& arena, std::string_view utf8);

 private:
  // A text remembered: its block and the hash of its bytes, so that most texts that are not
  // it are told apart without reading it. An unused slot is all zero bits.
  struct Slot {
    const char* block;
    std::uint64_t hash;
  };
  static constexpr std::size_t kSlots = 256;
  struct Unmap {
    void operator()(Slot* slots) const noexcept;
  };
  // The texts remembered, by their hash.
  std::unique_ptr<Slot[], Unmap> slots_;
  // A column whose texts seldom repeat (IDs, names, readings) is looked up only one text in
  // kSample, which keeps its hits counted: how often its texts were found among the last
  // kCounted looked up tells whether to go on looking up each.
  static constexpr std::uint32_t kSample = 16;
  static constexpr std::uint32_t kCounted = 64;
  std::uint32_t looked_ = 0;
  std::uint32_t found_ = 0;
  std::uint32_t unlooked_ = 0;
  bool sampling_ = false;
};

}  // namespace model
