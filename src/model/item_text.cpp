/*
 * Writes items as comma-separated Windows-1251 statements and reads them back, from memory or from
 * a file taken in pieces. The item methods of the writer put the separator first and then their
 * bytes into one buffer, which endStatement() closes and, once a sink is set, hands on. The typed
 * reads draw on raw(), whose harder cases end in rawItem(): scan() tries the bytes at hand and
 * refill() brings more until the item is decided. An item's bytes are a view into the buffer, so a
 * refill overwrites or frees them. After streamTo() a last flush() is needed, or the tail is not
 * sent.
 */
#include "model/item_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "model/atomic_file.h"
#include "model/cp1251.h"
#include "model/number_text.h"

namespace model {

// ---- writing ----

void ItemWriter::separate() {
  if (haveItem_) out_.push_back(',');
  haveItem_ = true;
  // Taken after the comma, so that the offset is that of the item's own first byte.
  if (marking_) marks_.push_back({out_.size(), param_, row_});
}

namespace {
// A double quote would end the item early and a line end would split the journal's lines:
// neither is ever written inside a text.
void makeItemSafe(std::string& out, std::size_t start) {
  std::size_t i = start;
  for (; i < out.size(); ++i) {
    const char c = out[i];
    if (c == '"' || c == '\r' || c == '\n') break;
  }
  if (i == out.size()) return;
  // From here the text is rewritten in place: w never overtakes i, as a replacement is no longer
  // than what it replaces. The six bytes a " b CR LF c become the five bytes a ' b blank c.
  std::size_t w = i;
  for (; i < out.size(); ++i) {
    const char c = out[i];
    if (c == '"') {
      out[w++] = '\'';
    } else if (c == '\r') {
      if (i + 1 < out.size() && out[i + 1] == '\n') ++i;
      out[w++] = ' ';
    } else if (c == '\n') {
      out[w++] = ' ';
    } else {
      out[w++] = c;
    }
  }
  out.resize(w);
}
}  // namespace

std::string itemTextBytes(std::string_view utf8) {
  std::string out;
  appendUtf8AsCp1251(out, utf8);
  makeItemSafe(out, 0);
  return out;
}

namespace {
// Most texts are plain ASCII with nothing to replace: their bytes are their item's bytes.
bool storedAsItIs(std::string_view utf8) {
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80 || c == '"' || c == '\r' || c == '\n') return false;
  }
  return true;
}
}  // namespace

void ItemWriter::text(std::string_view utf8) {
  separate();
  out_.push_back('"');
  if (storedAsItIs(utf8)) {
    out_.append(utf8);
    out_.push_back('"');
    return;
  }
  // Start lies past the opening quote, which would otherwise be turned into an apostrophe itself.
  const std::size_t start = out_.size();
  appendUtf8AsCp1251(out_, utf8);
  makeItemSafe(out_, start);
  out_.push_back('"');
}

void ItemWriter::textBytes(std::string_view cp1251) {
  separate();
  out_.push_back('"');
  const std::size_t start = out_.size();
  out_.append(cp1251);
  makeItemSafe(out_, start);
  out_.push_back('"');
}

void ItemWriter::verbatim(std::string_view item) {
  separate();
  bool quoted = false;
  for (const char c : item) {
    if (c == '"') quoted = !quoted;
    // Outside quotes a,b is written as ab, while "a,b" keeps its comma.
    if (!quoted && (c == ',' || c == '\r' || c == '\n')) continue;
    if (quoted && (c == '\r' || c == '\n')) continue;
    out_.push_back(c);
  }
  // An unclosed quote would swallow the items that follow.
  if (quoted) out_.push_back('"');
}

void ItemWriter::integer(std::int64_t value) {
  separate();
  out_ += std::to_string(value);
}

void ItemWriter::number(double value) {
  separate();
  appendFileNumber(out_, value);
}

void ItemWriter::single(float value) {
  separate();
  appendFileSingle(out_, value);
}

void ItemWriter::cell(const Cell& value) {
  // An integer cell and a whole double are written alike.
  if (value.isEmpty()) {
    empty();
  } else if (value.isText()) {
    // The quotes keep the type: the text 12 or an empty text comes back from itemVariant() as a
    // text, not as a number or Empty.
    text(value.textView());
  } else {
    number(value.asNumber());
  }
}

// The separator alone makes an empty item: a first one writes nothing yet, but the next item then
// starts with a comma.
void ItemWriter::empty() { separate(); }

void ItemWriter::endStatement(bool continued) {
  if (continued) {
    // The comma is written here because haveItem_ is reset below, so the next statement's first
    // item adds none.
    if (haveItem_) out_.push_back(',');
  } else {
    out_ += "\r\n";
  }
  haveItem_ = false;
  // Checked only at the end of a statement, so this never sends a statement in part.
  if (sink_ && out_.size() >= pieceBytes_) flush();
}

void ItemWriter::streamTo(std::function<void(std::string_view)> sink, std::size_t pieceBytes) {
  sink_ = std::move(sink);
  pieceBytes_ = pieceBytes;
  out_.reserve(pieceBytes + pieceBytes / 4);
}

void ItemWriter::flush() {
  if (!sink_) return;
  if (!out_.empty()) sink_(out_);
  out_.clear();
}

// ---- reading ----

namespace {
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// A file is read in pieces of at least this many bytes.
constexpr std::size_t kReadPiece = std::size_t{1} << 20;
}  // namespace

ItemReader::ItemReader(InputFile& file) : file_(&file) {}
ItemReader::~ItemReader() = default;

bool ItemReader::refill(std::size_t wanted) {
  if (!moreToCome()) return false;
  const std::size_t kept = data_.size() - pos_;
  // Room for twice the kept bytes keeps a long unfinished item from being copied for every small
  // gain. With 700,000 bytes kept, 1,400,000 are needed, more than the usual piece.
  const std::size_t needed = std::max(kReadPiece, std::max(wanted, 2 * kept));
  if (needed > capacity_) {
    // The new buffer is left uninitialised: the file's bytes are its first contents.
    std::unique_ptr<char[]> grown(new char[needed]);
    if (kept) std::memcpy(grown.get(), data_.data() + pos_, kept);
    buffer_ = std::move(grown);
    capacity_ = needed;
  } else if (kept && pos_) {
    // The kept bytes may overlap their new place, hence memmove; with pos_ at 0 they already lie
    // there.
    std::memmove(buffer_.get(), data_.data() + pos_, kept);
  }
  // What pos_ loses dropped_ gains, so position() stays the same.
  dropped_ += pos_;
  pos_ = 0;
  std::size_t filled = kept;
  while (filled < capacity_) {
    const std::size_t n = file_->read(buffer_.get() + filled, capacity_ - filled);
    if (n == 0) {
      fileDone_ = true;
      break;
    }
    filled += n;
  }
  data_ = std::string_view(buffer_.get(), filled);
  // True even if the file gave no more bytes: fileDone_ is then set, and the caller's next try
  // decides with what is there.
  return true;
}

// Works on the caller's pos and leaves pos_ alone when undecided, so the item is scanned again
// from its start after a refill has moved the bytes.
bool ItemReader::scan(RawItem& item, std::size_t& pos) {
  const std::size_t n = data_.size();
  while (pos < n && data_[pos] == ' ') ++pos;
  if (pos >= n) {
    if (moreToCome()) return false;
    pos_ = pos;
    throw ReadError("input past end of file");
  }

  if (data_[pos] == '"') {
    const std::size_t start = pos + 1;
    const std::size_t close = data_.find('"', start);
    if (close == std::string_view::npos) {
      if (moreToCome()) return false;
      // An unclosed text runs to the end of the data.
      item.bytes = data_.substr(start);
      item.quoted = true;
      pos = n;
      ranToEnd_ = true;
      return true;
    }
    item.bytes = data_.substr(start, close - start);
    // Anything between the closing quote and the separator is passed over.
    pos = close + 1;
    while (pos < n && data_[pos] != ',' && !isLineEnd(data_[pos])) ++pos;
    item.quoted = true;
  } else {
    const std::size_t start = pos;
    while (pos < n && data_[pos] != ',' && !isLineEnd(data_[pos])) ++pos;
    std::size_t end = pos;
    while (end > start && data_[end - 1] == ' ') --end;
    item.bytes = data_.substr(start, end - start);
  }

  // The separator: a comma, or one line end (CR LF, CR or LF).
  item.end = RawItem::End::Data;
  // An item that touches the end of the bytes at hand is final only at the end of the data: 12
  // could still go on as 123.
  if (pos >= n) return !moreToCome();
  if (data_[pos] == ',') {
    item.end = RawItem::End::Comma;
    ++pos;
  } else if (data_[pos] == '\r') {
    item.end = RawItem::End::LineEnd;
    ++pos;
    if (pos < n) {
      if (data_[pos] == '\n') ++pos;
    } else if (moreToCome()) {
      // The LF of a CR LF may open the next piece; left there, it would be read as an extra empty
      // item.
      return false;
    }
  } else if (data_[pos] == '\n') {
    item.end = RawItem::End::LineEnd;
    ++pos;
  }
  return true;
}

ItemReader::RawItem ItemReader::rawItem() {
  for (;;) {
    RawItem item;
    std::size_t pos = pos_;
    if (scan(item, pos)) {
      pos_ = pos;
      return item;
    }
    // Asking for more than is kept ensures room for new bytes. The result can be ignored: scan()
    // is undecided only while more may come, and the refill either adds bytes or sets fileDone_.
    refill(2 * (data_.size() - pos_) + 1);
  }
}

std::string_view ItemReader::peek(std::size_t wanted) {
  while (data_.size() - pos_ < wanted && refill(wanted)) {}
  return data_.substr(pos_);
}

void ItemReader::readAhead(std::size_t bytes) {
  // The first byte of the file not yet in the buffer.
  if (moreToCome()) file_->readAhead(dropped_ + data_.size(), bytes);
}

std::size_t ItemReader::readAt(std::size_t position, char* to, std::size_t size) const {
  if (file_) return file_->readAt(position, to, size);
  if (position >= data_.size()) return 0;
  const std::size_t n = std::min(size, data_.size() - position);
  std::memcpy(to, data_.data() + position, n);
  return n;
}

void ItemReader::readAheadAt(std::size_t position, std::size_t size) {
  if (file_) file_->readAhead(position, size);
}

void ItemReader::seek(std::size_t position) {
  // A target within the bytes at hand, their end included, only moves pos_: with 1,000 dropped and
  // 500 held, position 1,200 gives pos_ 200.
  if (position >= dropped_ && position - dropped_ <= data_.size()) {
    pos_ = position - dropped_;
    return;
  }
  if (!file_) {
    pos_ = data_.size();
    return;
  }
  file_->seek(position);
  dropped_ = position;
  data_ = {};
  pos_ = 0;
  // The end may have been met before; without this reset nothing would be read from the new
  // position.
  fileDone_ = false;
}

std::size_t ItemReader::remaining() const {
  const std::size_t buffered = pos_ < data_.size() ? data_.size() - pos_ : 0;
  if (!file_ || fileDone_) return buffered;
  const std::size_t read = dropped_ + data_.size();
  const std::size_t size = file_->sizeAtOpen();
  // A file that has grown since it was opened can have more read than size, and the unsigned
  // difference would wrap.
  return buffered + (size > read ? size - read : 0);
}

bool ItemReader::atEnd() {
  // Blanks and line ends still count as data here; skipLineEnds() passes over them first.
  while (pos_ >= data_.size() && refill()) {}
  return pos_ >= data_.size();
}

Cell ItemReader::variant() { return toVariant(raw()); }

Cell ItemReader::toVariant(const RawItem& item) {
  return itemVariant(item, [this](std::string_view bytes) { return textCell(bytes); });
}

Cell ItemReader::textCell(std::string_view cp1251) {
  // ASCII bytes are their own UTF-8.
  bool ascii = true;
  for (const char ch : cp1251) ascii &= static_cast<unsigned char>(ch) < 0x80;
  if (ascii) return Cell::text(cp1251);
  scratch_.clear();
  appendCp1251AsUtf8(scratch_, cp1251);
  return Cell::text(scratch_);
}

std::string ItemReader::text() { return cp1251ToUtf8(raw().bytes); }

double ItemReader::numericItem(const RawItem& item) {
  // An empty item counts as 0, so 5,,7 reads as 5, 0 and 7. Quotes are not looked at, unlike in
  // itemVariant().
  if (item.bytes.empty()) return 0;
  const auto v = parseNumber(item.bytes);
  if (!v) throw ReadError("type mismatch");
  return *v;
}

namespace {
// Conversion to an integer target: rounding half to even, overflow is an error.
template <class T>
T toInteger(double v) {
  const double r = std::nearbyint(v);
  // The range is checked after rounding: for int16, 32767.4 gives 32767 but 32767.5 overflows. The
  // negated form refuses NaN too, as its comparisons are false.
  if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
        r <= static_cast<double>(std::numeric_limits<T>::max())))
    throw ReadError("overflow");
  return static_cast<T>(r);
}
}  // namespace

std::int16_t ItemReader::int16() { return toInteger<std::int16_t>(numericItem(raw())); }
std::int32_t ItemReader::int32() { return toInteger<std::int32_t>(numericItem(raw())); }
std::uint8_t ItemReader::byte() { return toInteger<std::uint8_t>(numericItem(raw())); }

float ItemReader::single() {
  const double v = numericItem(raw());
  // Checked before the cast, which is undefined for a value beyond the float range.
  if (std::fabs(v) > std::numeric_limits<float>::max()) throw ReadError("overflow");
  return static_cast<float>(v);
}

double ItemReader::real() { return numericItem(raw()); }

void ItemReader::skip(int n) {
  for (int i = 0; i < n; ++i) raw();
}

void ItemReader::skipLineEnds() {
  for (;;) {
    while (pos_ < data_.size() && (data_[pos_] == ' ' || isLineEnd(data_[pos_]))) ++pos_;
    // A run of blank lines may cross into the next piece, so the loop goes on after a refill.
    if (pos_ < data_.size() || !refill()) return;
  }
}

}  // namespace model
