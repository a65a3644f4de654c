#pragma once
// The item encoding of every text file of the program's own: comma-separated items, texts
// in double quotes, numbers with a point and no leading zero, a statement ended by a line
// end (CR LF) or continued by a comma. Files are Windows-1251; texts in memory are UTF-8.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/cell.h"
#include "model/number_text.h"

namespace model {

class InputFile;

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
  // An item as it stood in a file (a text with its quotes), written back byte for byte; a
  // comma or line end outside quotes would split it and is not written.
  void verbatim(std::string_view item);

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

  // From now on the bytes go to sink whenever a statement ends with at least pieceBytes of
  // them gathered, so that a large file is never built whole in memory; flush() sends the
  // rest. bytes() then holds only what was not sent yet.
  void streamTo(std::function<void(std::string_view)> sink, std::size_t pieceBytes);
  void flush();

  // What an item describes: a parameter's (param 0 and up), a menu row's (row 1 and up), both,
  // or neither (the whole base's). The writers of the settings sections say it for each item,
  // so that a settings change can be carried by what it is into a base whose parameters were
  // added, deleted or moved by another workstation.
  static constexpr std::int16_t kNoOwner = -1;
  // A card page's items (row: the page): its positions follow the parameters' numbering.
  static constexpr std::int16_t kPageOwner = -2;
  struct ItemMark {
    std::size_t offset = 0;  // the item's first byte in bytes()
    std::int16_t param = kNoOwner;
    std::int16_t row = kNoOwner;
  };
  // From now on every item is marked with the owner current when it is written.
  void markItems() { marking_ = true; }
  const std::vector<ItemMark>& marks() const { return marks_; }
  // The owner of the items written while it lives.
  class Owner {
   public:
    Owner(ItemWriter& w, int param, int row = kNoOwner) : w_(w), param_(w.param_), row_(w.row_) {
      w.param_ = static_cast<std::int16_t>(param);
      w.row_ = static_cast<std::int16_t>(row);
    }
    ~Owner() {
      w_.param_ = param_;
      w_.row_ = row_;
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

   private:
    ItemWriter& w_;
    std::int16_t param_, row_;
  };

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
  void put(T v) { integer(static_cast<std::int64_t>(v)); }

  std::string out_;
  bool haveItem_ = false;
  std::function<void(std::string_view)> sink_;
  std::size_t pieceBytes_ = 0;
  bool marking_ = false;
  std::int16_t param_ = kNoOwner, row_ = kNoOwner;
  std::vector<ItemMark> marks_;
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
  // Reads the file as it goes, a piece at a time into a buffer of its own (never the whole
  // file at once), with the same items as a reader of the whole file's bytes.
  explicit ItemReader(InputFile& file);
  ~ItemReader();
  ItemReader(const ItemReader&) = delete;
  ItemReader& operator=(const ItemReader&) = delete;

  // One raw item: its bytes (Windows-1251) and whether it was quoted. Throws ReadError
  // when no item is left. The bytes stay valid until the next read.
  struct RawItem {
    std::string_view bytes;
    bool quoted = false;
    // What ended the item: a comma, a line end, or the end of the data.
    enum class End : std::uint8_t { Comma, LineEnd, Data } end = End::Data;
  };
  RawItem raw() {
    // Most items are followed by a comma within the bytes at hand: taken here, the rest by
    // the general reading.
    const std::size_t n = data_.size();
    std::size_t pos = pos_;
    if (pos >= n) return rawItem();
    const char first = data_[pos];
    if (first == ' ') return rawItem();
    RawItem item;
    if (first == '"') {
      const std::size_t close = data_.find('"', pos + 1);
      if (close == std::string_view::npos || close + 1 >= n || data_[close + 1] != ',') return rawItem();
      item.bytes = data_.substr(pos + 1, close - pos - 1);
      item.quoted = true;
      pos = close + 1;
    } else {
      const std::size_t start = pos;
      while (pos < n && data_[pos] != ',' && data_[pos] != '\r' && data_[pos] != '\n') ++pos;
      if (pos >= n || data_[pos] != ',') return rawItem();
      std::size_t end = pos;
      while (end > start && data_[end - 1] == ' ') --end;
      item.bytes = data_.substr(start, end - start);
    }
    item.end = RawItem::End::Comma;
    pos_ = pos + 1;
    return item;
  }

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
  // Bytes not read yet (of a file, as long as it was when opened).
  std::size_t remaining() const;

  bool atEnd();
  // Bytes read from the start of the data.
  std::size_t position() const { return dropped_ + pos_; }

  // The bytes ahead, at least wanted of them where the data has them, without reading them;
  // valid until the next read. advance(n) then takes n of them as read.
  std::string_view peek(std::size_t wanted);
  void advance(std::size_t n) { pos_ += n; }
  // Of a file: asks for the next bytes of the file past those at hand to be read from the
  // disk meanwhile.
  void readAhead(std::size_t bytes);
  // Up to size bytes of the data from position on (counted as position() counts) into to,
  // fewer at its end, without moving the reader: a file's straight from it, by any number
  // of threads at once.
  std::size_t readAt(std::size_t position, char* to, std::size_t size) const;
  // Asks for the bytes [position, position + size) of a file to be read from the disk
  // meanwhile.
  void readAheadAt(std::size_t position, std::size_t size);
  // Continues the reading at position (counted as position() counts).
  void seek(std::size_t position);
  // A text item without its closing quote ran to the end of the data.
  bool ranToEnd() const { return ranToEnd_; }

 private:
  // raw() where the item is not one simply followed by a comma.
  RawItem rawItem();
  double numericItem(const RawItem& item);
  // False when the bytes at hand do not decide the item: more of the file may follow.
  bool scan(RawItem& item, std::size_t& pos);
  // Reads more of the file, keeping the bytes from pos_ on and making room for at least
  // wanted of them; false when nothing more can come.
  bool refill(std::size_t wanted = 0);
  bool moreToCome() const { return file_ && !fileDone_; }

  std::string_view data_;
  std::size_t pos_ = 0;
  std::string scratch_;  // reused for the UTF-8 form of texts
  bool ranToEnd_ = false;
  // Reading a file: its bytes data_ are a piece of the buffer, dropped_ bytes before them.
  InputFile* file_ = nullptr;
  bool fileDone_ = false;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t dropped_ = 0;
};

// The variant of an item: Empty for an empty unquoted item, a number for an unquoted number,
// else a text, made of the item's Windows-1251 bytes by makeText.
template <class MakeText>
Cell itemVariant(const ItemReader::RawItem& item, MakeText&& makeText) {
  if (item.quoted) return makeText(item.bytes);
  if (item.bytes.empty()) return Cell();
  if (const auto v = parseNumber(item.bytes)) return Cell::number(*v);
  return makeText(item.bytes);
}

}  // namespace model
