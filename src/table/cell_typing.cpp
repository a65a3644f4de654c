#include "table/cell_typing.h"

#include <algorithm>

#include "model/base.h"
#include "model/cp1251.h"
#include "model/number_text.h"
#include "services/typed_values.h"
#include "services/value_format.h"

namespace table {

namespace {

bool isDigit(int key) { return key >= '0' && key <= '9'; }

// The blank, point, comma and the Cyrillic б and ю (the keys of the point and comma on a
// Russian keyboard), in either case: each types the decimal separator of a number.
bool isSeparatorKey(int key) {
  switch (key) {
    case ' ':
    case '.':
    case ',':
    case 193:
    case 222:
    case 225:
    case 254: return true;
    default: return false;
  }
}

bool isDateSeparatorChar(char32_t c) { return c == ' ' || c == '.' || c == '/' || c == '-'; }

// The text with every blank, slash and hyphen made a point; the characters after the last
// one are the last group.
std::string withDateSeparators(std::string_view text, std::string* lastGroup = nullptr) {
  std::string out;
  std::string group;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = model::decodeUtf8(text, pos);
    if (isDateSeparatorChar(c)) {
      out += '.';
      group.clear();
    } else {
      model::appendUtf8(out, c);
      model::appendUtf8(group, c);
    }
  }
  if (lastGroup) *lastGroup = std::move(group);
  return out;
}

std::string withoutLastChar(std::string_view text) {
  return std::string(model::leftChars(text, std::max(0, model::charCount(text) - 1)));
}

model::Cell textValue(const std::string& text) { return text.empty() ? model::Cell() : model::Cell::text(text); }

KeyOutcome unchanged(std::string_view text, const model::Cell& value, int key) {
  KeyOutcome o;
  o.text = std::string(text);
  o.value = value;
  o.key = key;
  return o;
}

void typeNumber(KeyOutcome& o, int key, const TypingContext& ctx) {
  const char sep = ctx.formats.decimalSeparator;
  if (isDigit(key)) {
    o.text += static_cast<char>(key);
    const auto v = services::parseSystemNumber(o.text, ctx.formats);
    o.value = v ? model::Cell::number(*v) : model::Cell::text(o.text);
  } else if (isSeparatorKey(key)) {
    if (o.text.find(sep) == std::string::npos) o.text += sep;
  } else if (key == '-') {
    const auto v = services::numericValue(o.value, ctx.formats);
    if (!v || *v == 0) {
      o.text.assign(1, '-');
    } else {
      o.value = model::Cell::number(-*v);
      o.text = model::formatDisplayNumber(-*v, sep);
    }
    o.toTextBox = true;
  }
}

void typeQuality(KeyOutcome& o, int key, const TypingContext& ctx) {
  if (!isDigit(key)) {
    o.text += model::ansiChar(key);
    const int k = searchState(o.text, ctx.states);
    o.value = k > 0 ? model::Cell::number(k) : model::Cell();
    o.foundState = k;
    return;
  }
  // The digits 1..9 and 0 pick the ten states shown from the top of the state grid.
  const int s = ctx.stateGridTop + (key == '0' ? 10 : key - '0') - 1;
  if (s > ctx.stateCount) {
    o.marks = false;
    return;
  }
  if (!o.text.empty() && o.value.isEmpty()) {
    // A state's name being typed goes on with the digit.
    o.text += static_cast<char>(key);
    return;
  }
  o.value = model::Cell::number(s);
  o.text = s >= 1 && s <= static_cast<int>(ctx.states.size()) ? ctx.states[static_cast<std::size_t>(s - 1)] : "";
  o.key = ' ';
}

void typeDate(KeyOutcome& o, int key) {
  if (!isDigit(key)) key = '.';
  o.key = key;
  o.text += model::ansiChar(key);
  if (auto d = readTypedDate(o.text)) {
    o.value = std::move(d->value);
    o.text = std::move(d->text);
  }
}

}  // namespace

int searchState(std::string_view text, const std::vector<std::string>& states) {
  const int n = model::charCount(text);
  const std::string wanted = model::lowerText(text);
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string& name = states[i];
    if (model::trimSpaces(name).empty()) break;
    if (n > 0 && model::lowerText(model::leftChars(name, n)) == wanted) return static_cast<int>(i) + 1;
  }
  return 0;
}

KeyOutcome typeKey(int type, std::string_view text, const model::Cell& value, int key, const TypingContext& ctx) {
  KeyOutcome o = unchanged(text, value, key);
  if (key == kKeyBackspace) {
    if (o.text.empty()) return o;
    o.text = withoutLastChar(o.text);
    o.toTextBox = true;
    if (type == model::ParamType::Quality) {
      const int k = searchState(o.text, ctx.states);
      o.value = k > 0 ? model::Cell::number(k) : model::Cell();
      o.foundState = k;
    } else {
      o.value = textValue(o.text);
    }
    return o;
  }
  switch (type) {
    case model::ParamType::Picture:
    case model::ParamType::Text:
      o.text += model::ansiChar(key);
      o.value = textValue(o.text);
      o.toTextBox = true;
      break;
    case model::ParamType::Date: typeDate(o, key); break;
    case model::ParamType::Number: typeNumber(o, key, ctx); break;
    case model::ParamType::Quality: typeQuality(o, key, ctx); break;
    default: break;  // the other types take no typing
  }
  return o;
}

std::optional<TypedDate> readTypedDate(std::string_view text) {
  const std::string_view t = model::trimSpaces(text);
  if (t.empty()) return std::nullopt;
  TypedDate out{model::Cell(), std::string(text)};
  if (model::charCount(t) < 6) return out;
  std::string last;
  const std::string d = withDateSeparators(t, &last);
  if (model::charCount(last) != 2) return out;
  if (const auto day = services::parseOwnDate(d)) {
    out.value = model::Cell::number(*day);
    // The two digits of the year as typed, so that a four-digit year can be typed on; the
    // cell shows the whole year when it is left.
    out.text = services::formatShortYearDate(*day);
  }
  return out;
}

std::optional<CheckedDate> checkTypedDate(std::string_view text) {
  const std::string_view t = model::trimSpaces(text);
  if (t.empty()) return std::nullopt;
  CheckedDate out;
  out.day = services::parseOwnDate(withDateSeparators(t));
  if (out.day) out.text = services::formatOwnDate(*out.day);
  return out;
}

int stateGridTopFor(int k, int rows) {
  if (k < 10) return 1;
  if (k < rows - 8) return k;
  return std::max(1, rows - 9);
}

}  // namespace table
