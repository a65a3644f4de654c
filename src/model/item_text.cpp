#include "model/item_text.h"

#include <cmath>
#include <limits>

#include "model/cp1251.h"
#include "model/number_text.h"

namespace model {

// ---- writing ----

void ItemWriter::separate() {
  if (haveItem_) out_.push_back(',');
  haveItem_ = true;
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
    text(value.textView());
  } else {
    number(value.asNumber());
  }
}

void ItemWriter::empty() { separate(); }

void ItemWriter::endStatement(bool continued) {
  if (continued) {
    if (haveItem_) out_.push_back(',');
  } else {
    out_ += "\r\n";
  }
  haveItem_ = false;
}

// ---- reading ----

namespace {
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

ItemReader::RawItem ItemReader::raw() {
  const std::size_t n = data_.size();
  while (pos_ < n && data_[pos_] == ' ') ++pos_;
  if (pos_ >= n) throw ReadError("input past end of file");

  // Consumes the separator at pos_: a comma, or one line end (CR LF, CR or LF).
  auto consumeSeparator = [&] {
    if (pos_ >= n) return;
    if (data_[pos_] == ',') {
      ++pos_;
    } else if (data_[pos_] == '\r') {
      ++pos_;
      if (pos_ < n && data_[pos_] == '\n') ++pos_;
    } else if (data_[pos_] == '\n') {
      ++pos_;
    }
  };

  RawItem item;
  if (data_[pos_] == '"') {
    const std::size_t start = pos_ + 1;
    const std::size_t close = data_.find('"', start);
    if (close == std::string_view::npos) {
      // An unclosed text runs to the end of the data.
      item.bytes = data_.substr(start);
      pos_ = n;
    } else {
      item.bytes = data_.substr(start, close - start);
      pos_ = close + 1;
      while (pos_ < n && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
    }
    item.quoted = true;
    consumeSeparator();
    return item;
  }
  const std::size_t start = pos_;
  while (pos_ < n && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
  std::size_t end = pos_;
  while (end > start && data_[end - 1] == ' ') --end;
  item.bytes = data_.substr(start, end - start);
  consumeSeparator();
  return item;
}

Cell ItemReader::variant() { return toVariant(raw()); }

Cell ItemReader::toVariant(const RawItem& item) {
  if (item.quoted) return textCell(item.bytes);
  if (item.bytes.empty()) return Cell();
  if (const auto v = parseNumber(item.bytes)) return Cell::number(*v);
  return textCell(item.bytes);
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
  if (std::fabs(v) > std::numeric_limits<float>::max()) throw ReadError("overflow");
  return static_cast<float>(v);
}

double ItemReader::real() { return numericItem(raw()); }

void ItemReader::skip(int n) {
  for (int i = 0; i < n; ++i) raw();
}

void ItemReader::skipLineEnds() {
  while (pos_ < data_.size() && (data_[pos_] == ' ' || isLineEnd(data_[pos_]))) ++pos_;
}

}  // namespace model
