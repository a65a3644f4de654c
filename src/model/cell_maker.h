#pragma once
// The cells of the texts a base or a file of records is read into: long texts go to a text
// arena, and a text met again in its column is the cell of its first occurrence (a file of
// many records repeats its words).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/text_arena.h"

namespace model {

// No byte of the text has its high bit set.
inline bool isAscii(std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  std::uint64_t seen = 0;
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    seen |= word;
  }
  for (; n > 0; --n) seen |= static_cast<unsigned char>(*p++);
  return (seen & 0x8080'8080'8080'8080ULL) == 0;
}

class CellMaker {
 public:
  // Made by the reading thread, with room for the UTF-8 form of most texts: a reader thread
  // then takes no memory of the heap that would stay with it.
  CellMaker(TextArena& arena, std::size_t columns) : arena_(arena), repeated_(columns) { scratch_.reserve(1024); }

  Cell text(std::size_t column, std::string_view cp1251) {
    // ASCII bytes are their own UTF-8.
    if (isAscii(cp1251)) return repeated_[column].text(arena_, cp1251);
    scratch_.clear();
    appendCp1251AsUtf8(scratch_, cp1251);
    return repeated_[column].text(arena_, scratch_);
  }
  Cell variant(std::size_t column, const ItemReader::RawItem& item) {
    return itemVariant(item, [&](std::string_view bytes) { return text(column, bytes); });
  }

 private:
  TextArena::Writer arena_;
  std::vector<RepeatedTexts> repeated_;
  std::string scratch_;
};

}  // namespace model
