#pragma once
// The item encoding of every text file of the program's own: comma-separated items, texts
// in double quotes, numbers with a point and no leading zero, a statement ended by a line
// end (CR LF) or continued by a comma. Files are Windows-1251; texts in memory are UTF-8.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/cell.h"

namespace model {

// The bytes of a text as it is stored in a text item: Windows-1251, a double quote
// replaced by an apostrophe, and each line end (CR LF, CR or LF) by a blank.
std::string itemTextBytes(std::string_view utf8);

class ItemWriter {
 public:
  // Items of the current statement.
  void text(std::string_view utf8);
  // A text item of Windows-1251 bytes (made safe as itemTextBytes does).
  void textBytes(std::string_view cp1251);
  void integer(std::int64_t value);
  void number(double value);
  void single(float value);
  void cell(const Cell& value);
  void empty();

  // Ends the statement with CR LF, or with a comma when continued (the next statement's
  // items follow on the same line). A statement without items writes an empty line, or
  // nothing when continued.
  void endStatement(bool continued = false);

  // Writes a whole statement of the given items.
  template <class... Items>
  void statement(const Items&... items) {
    (put(items), ...);
    endStatement();
  }

  const std::string& bytes() const { return out_; }
  std::string take() { return std::move(out_); }
  void reserve(std::size_t n) { out_.reserve(n); }

 private:
  void separate();
  void put(const Cell& c) { cell(c); }
  void put(std::string_view s) { text(s); }
  void put(const char* s) { text(s); }
  void put(const std::string& s) { text(s); }
  void put(double v) { number(v); }
  void put(float v) { single(v); }
  template <class T>
    requires std::is_integral_v<T>
  void put(T v) {
    integer(static_cast<std::int64_t>(v));
  }

  std::string out_;
  bool haveItem_ = false;
};

// A failed read: past the end of the data, or an item that does not convert to its target.
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ItemReader {
 public:
  explicit ItemReader(std::string_view bytes) : data_(bytes) {}
  // The reader keeps a view of the bytes: a temporary string would leave it dangling.
  explicit ItemReader(std::string&&) = delete;
  explicit ItemReader(const char* bytes) : data_(bytes) {}

  // One raw item: its bytes (Windows-1251) and whether it was quoted. Throws ReadError
  // when no item is left.
  struct RawItem {
    std::string_view bytes;
    bool quoted = false;
  };
  RawItem raw();

  Cell variant();
  // The variant of an item already read, and the text cell of its bytes.
  Cell toVariant(const RawItem& item);
  Cell textCell(std::string_view cp1251);
  std::string text();
  std::int16_t int16();
  std::int32_t int32();
  std::uint8_t byte();
  float single();
  double real();

  // Skips n items.
  void skip(int n = 1);
  // Skips blanks and line ends (empty lines between statements).
  void skipLineEnds();
  std::size_t remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }

  bool atEnd() const { return pos_ >= data_.size(); }
  std::size_t position() const { return pos_; }

 private:
  double numericItem(const RawItem& item);

  std::string_view data_;
  std::size_t pos_ = 0;
  std::string scratch_;  // reused for the UTF-8 form of texts
};

}  // namespace model
