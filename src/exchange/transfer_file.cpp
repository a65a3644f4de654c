#include "exchange/transfer_file.h"

#include <filesystem>
#include <limits>
#include <string_view>

#include "model/atomic_file.h"
#include "model/cell_maker.h"
#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/number_text.h"
#include "model/session.h"

namespace exchange {

namespace {

constexpr std::size_t kPieceBytes = 1 << 20;

std::optional<std::int64_t> wholeNumber(const model::ItemReader::RawItem& item) {
  return wholeNumberItem(item.bytes, item.quoted);
}

}  // namespace

std::optional<std::int64_t> wholeNumberItem(std::string_view bytes, bool quoted) {
  if (quoted || bytes.empty() || bytes.size() > 18) return std::nullopt;
  std::int64_t n = 0;
  for (char c : bytes) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool isNumericParameter(const model::Session& s, int p) {
  if (!s.base.ParamTypes.inBounds(p)) return false;
  const std::int16_t t = s.base.ParamTypes(p);
  return t == model::ParamType::Quality || t == model::ParamType::Number || t == model::ParamType::Date ||
         t == model::ParamType::Time;
}

model::Cell valueForParameter(const model::Session& s, int p, model::Cell value) {
  // The record's name is a text whatever its parameter's type says.
  if (p == 0 || !isNumericParameter(s, p) || value.isEmpty() || value.isNumber()) return value;
  if (const auto n = model::parseNumberPointOrComma(model::trimSpaces(value.textView())))
    return model::Cell::number(*n);
  return {};
}

std::string unsuitableFileText(const std::string& path) { return "Файл не подходит к этой базе: " + path; }

bool writeTransferFile(const model::Session& s, const std::string& path, const std::vector<std::int32_t>& records,
                       TransferLayout layout) {
  const model::Base& b = s.base;
  model::FileReplacement file(path);
  model::ItemWriter w;
  w.streamTo([&file](std::string_view bytes) { file.write(bytes); }, kPieceBytes);
  w.statement(static_cast<std::int64_t>(records.size()), static_cast<std::int64_t>(b.ParamCount));
  std::int64_t seq = 0;
  for (const std::int32_t r : records) {
    if (r < 1 || r > b.RecordCount) return false;
    w.integer(++seq);
    w.integer(r);
    if (layout == TransferLayout::TwoLines) w.endStatement();
    for (int p = 0; p <= b.ParamCount; ++p) w.cell(b.ValueTable(p, r));
    w.endStatement();
  }
  w.flush();
  return file.commit();
}

std::optional<TransferFile> readTransferFile(const std::string& path, int paramCount, std::string& error) {
  error = unsuitableFileText(path);
  using End = model::ItemReader::RawItem::End;
  try {
    model::InputFile in(path);
    model::ItemReader r(in);
    // The file is read as the writer makes it: the count and NP on a line of their own, then
    // each record numbered 1, 2, 3... in turn with NP + 1 values and a line end after its last
    // (and, in the two-line layout, after its record number), and nothing after the last
    // record. Anything else (a value more or less, a lowered count) would put values into
    // other cells or drop records: the file is refused whole.
    const auto countItem = r.raw();
    const auto npItem = r.raw();
    const auto count = wholeNumber(countItem);
    const auto np = wholeNumber(npItem);
    if (!count || !np || *np > paramCount || countItem.end != End::Comma || npItem.end != End::LineEnd)
      return std::nullopt;
    TransferFile t;
    t.NP = *np;
    t.stride = paramCount + 1;
    // Each record takes at least NP + 3 bytes; a count beyond what the file can hold is no count.
    if (static_cast<std::uint64_t>(*count) > in.sizeAtOpen() / static_cast<std::uint64_t>(*np + 3) + 1 ||
        *count >= std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    t.records.reserve(static_cast<std::size_t>(*count));
    // Fresh cells are empty: only the values read are written.
    t.values.redim(paramCount, static_cast<int>(*count) - 1);
    {
      model::CellMaker cells(t.values.texts(), static_cast<std::size_t>(*np) + 1);
      std::vector<model::Cell*> columns(static_cast<std::size_t>(*np) + 1);
      for (int p = 0; p <= *np && *count > 0; ++p) columns[static_cast<std::size_t>(p)] = t.values.column(p).data();
      for (std::int64_t k = 0; k < *count; ++k) {
        const auto seqItem = r.raw();
        const auto recordItem = r.raw();
        const auto seq = wholeNumber(seqItem);
        const auto record = wholeNumber(recordItem);
        if (!seq || !record || *seq != k + 1 || seqItem.end != End::Comma || recordItem.end == End::Data)
          return std::nullopt;
        t.records.push_back({*seq, *record});
        for (std::size_t p = 0; p < columns.size(); ++p) {
          const auto item = r.raw();
          if (item.end != (p + 1 == columns.size() ? End::LineEnd : End::Comma)) return std::nullopt;
          if (item.quoted || !item.bytes.empty()) columns[p][k] = cells.variant(p, item);
        }
      }
    }
    if (r.ranToEnd()) return std::nullopt;  // a text without its closing quote: cut short
    r.skipLineEnds();
    if (!r.atEnd()) return std::nullopt;
    error.clear();
    return t;
  } catch (const model::ReadError&) {
    return std::nullopt;  // cut short
  } catch (const std::filesystem::filesystem_error&) { return std::nullopt; }
}

}  // namespace exchange
