#include "table/column_conversions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/record_ids.h"
#include "model/session.h"
#include "services/typed_values.h"

namespace table {

namespace {

struct KindCodes {
  std::int16_t type;
  std::int16_t length;  // 0 keeps the size setting
};

KindCodes codesOf(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Number: return {model::ParamType::Number, 0};
    case ColumnKind::Quality: return {model::ParamType::Quality, 10};
    case ColumnKind::Date: return {model::ParamType::Date, 0};
    case ColumnKind::Text: return {model::ParamType::Text, 80};
    case ColumnKind::Picture: return {model::ParamType::Picture, 80};
  }
  return {model::ParamType::Number, 0};
}

model::Cell numberCell(double v) { return std::isfinite(v) ? model::Cell::number(v) : model::Cell(); }

// A text's number by the locale, else by its leading number.
double readNumber(std::string_view text, const model::LocaleFormats& formats) {
  if (const auto n = services::parseSystemNumber(text, formats)) return *n;
  return model::leadingNumber(text);
}

// Whether the locale's number conversion takes the value.
bool isSystemNumber(const model::Cell& v, const model::LocaleFormats& formats) {
  return v.isNumber() || services::parseSystemNumber(v.textView(), formats).has_value();
}

// A number too large for a double, read by the leading number, gives infinity rather than 0.
bool leadingNumberOverflows(std::string_view text) {
  std::size_t i = text.find_first_not_of(" \t\r\n");
  if (i == std::string_view::npos) return false;
  const std::size_t first = text[i] == '-' || text[i] == '+' ? i + 1 : i;
  // Only digits begin a number here ("inf" and "nan" are words).
  if (first >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[first])) || text[first] == '.'))
    return false;
  const std::string rest(text.substr(i));
  const double v = std::strtod(rest.c_str(), nullptr);
  return !std::isfinite(v);
}

}  // namespace

model::Cell convertedValue(ColumnKind kind, const model::Cell& v, const model::LocaleFormats& formats) {
  if (v.isEmpty()) return v;
  switch (kind) {
    case ColumnKind::Text:
    case ColumnKind::Picture: return v;
    case ColumnKind::Number:
      if (v.isNumber()) return numberCell(v.asNumber());
      if (leadingNumberOverflows(v.textView())) return {};
      return numberCell(readNumber(v.textView(), formats));
    case ColumnKind::Quality:
      if (isSystemNumber(v, formats)) return v;
      if (leadingNumberOverflows(v.textView())) return {};
      return numberCell(model::leadingNumber(v.textView()));
    case ColumnKind::Date:
      if (v.isText()) {
        if (const auto day = services::parseSystemDate(v.textView(), formats)) return model::Cell::number(*day);
      }
      if (isSystemNumber(v, formats)) return v;
      if (leadingNumberOverflows(v.textView())) return {};
      return numberCell(model::leadingNumber(v.textView()));
  }
  return v;
}

bool convertColumn(model::Session& s, int p, ColumnKind kind) {
  model::Base& b = s.base;
  if (p < 1 || !b.ParamTypes.inBounds(p) || p > b.ValueTable.paramUpper()) return false;
  const KindCodes codes = codesOf(kind);
  b.ParamTypes(p) = codes.type;
  if (codes.length != 0 && b.ParamLengths.inBounds(p)) b.ParamLengths(p) = codes.length;
  if (kind == ColumnKind::Text || kind == ColumnKind::Picture) return true;
  auto& column = b.ValueTable.column(p);
  // Each slot on its own: a value that cannot be read leaves only its own cell empty.
  for (std::size_t r = 1; r < column.size(); ++r) column[r] = convertedValue(kind, column[r], s.formats);
  return true;
}

}  // namespace table
