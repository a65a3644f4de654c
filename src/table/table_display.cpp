/*
 * Turns the stored values, types and names of the base into the texts, alignments and captions of
 * the table. A ColumnTexts looks up its parameter's type once and then gives the text of record
 * after record: an empty cell gives an empty text, while a value that does not suit its type gives
 * kUnshowable. Nothing here changes the base.
 */
#include "table/table_display.h"

#include <cmath>

#include "model/number_text.h"
#include "model/session.h"
#include "services/grid.h"
#include "services/value_format.h"

namespace table {

namespace {

bool holdsNoValue(const model::Cell& v) { return v.isEmpty() || (v.isText() && v.textView().empty()); }

// The first character of a UTF-8 word.
std::string_view firstLetter(std::string_view word) {
  // The lead byte gives the length: the first letter of "число" starts with 0xD1 and takes two
  // bytes, that of "PIC" one. The minimum keeps a word cut short within its own size.
  if (word.empty()) return {};
  const auto lead = static_cast<unsigned char>(word[0]);
  const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return word.substr(0, std::min(n, word.size()));
}

}  // namespace

// Keeps a reference to the session and a copy of the type, so the session must outlive it, and a
// new one is needed once the parameter's type or place changes.
ColumnTexts::ColumnTexts(const model::Session& session, long param) : session_(session), param_(param) {
  const model::Base& b = session.base;
  inBase_ = b.ParamTypes.inBounds(param) && b.ValueTable.inBounds(param, 0);
  if (inBase_) type_ = b.ParamTypes(param);
}

std::string ColumnTexts::text(long record) const {
  std::string out;
  text(record, out);
  return out;
}

void ColumnTexts::text(long record, std::string& out) const {
  out.clear();
  const model::Base& b = session_.base;
  // The limit is the capacity and not RecordCount, so the empty rows after the last record can be
  // asked for as well.
  if (!inBase_ || record < 0 || record > b.RecordCapacity || !b.ValueTable.inBounds(param_, record)) return;
  const model::Cell& v = b.ValueTable(param_, record);
  if (!holdsNoValue(v)) valueText(v, out);
}

namespace {
// A cell's text as cellText gives it; a text is copied into out's own storage.
void putCellText(const model::Cell& c, char decimalSeparator, std::string& out) {
  if (c.isText()) out.assign(c.textView());
  else out = model::cellText(c, decimalSeparator);
}
}  // namespace

void ColumnTexts::valueText(const model::Cell& v, std::string& out) const {
  const model::Base& b = session_.base;
  const model::LocaleFormats& f = session_.formats;
  switch (type_) {
    case model::ParamType::Quality: {
      const auto num = services::numericValue(v, f);
      // Written as a negation so that NaN is refused too. The limit is applied before rounding:
      // with 5 menu rows, 5.4 is unshowable.
      if (!num || !(*num > 0) || *num > b.MenuRowCount) {
        out.assign(kUnshowable);
        return;
      }
      const auto k = static_cast<long>(std::nearbyint(*num));  // a half goes to the even state
      // 0.4 passes the test above but rounds to 0, hence the second lower limit; 2.5 gives state 2
      // and 3.5 state 4.
      if (k < 1 || !b.StateNames.inBounds(param_, k)) out.assign(kUnshowable);
      else putCellText(b.StateNames(param_, k), f.decimalSeparator, out);
      return;
    }
    case model::ParamType::Number: {
      const auto num = services::numericValue(v, f);
      if (num) out = model::formatDisplayNumber(*num, f.decimalSeparator);
      else out.assign(kUnshowable);
      return;
    }
    case model::ParamType::Date: {
      // A value that is no day number cannot be shown as a date.
      const auto num = services::numericValue(v, f);
      // NaN would slip through the comparison with 3e6, so finiteness is tested separately.
      if (!num || !std::isfinite(*num) || std::fabs(*num) > 3e6) out.assign(kUnshowable);
      else out = services::formatOwnDate(*num);
      return;
    }
    case model::ParamType::Picture:
    case model::ParamType::Text:
    case model::ParamType::DynamicQuality:
    case model::ParamType::DynamicNumber:
    case model::ParamType::DynamicText:
    case model::ParamType::DynamicDate: putCellText(v, f.decimalSeparator, out); return;
    default:
      // The other types (a second kind of text, a time) as the card shows them.
      out = services::formatValueText(session_, v, static_cast<int>(param_));
      return;
  }
}

// Looks the parameter up anew at each call; for a whole column, keep one ColumnTexts and reuse its
// output string.
std::string cellDisplayText(const model::Session& session, long param, long record) {
  return ColumnTexts(session, param).text(record);
}

std::optional<std::string_view> typeWord(int type) {
  switch (type) {
    case model::ParamType::Quality: return "качество";
    case model::ParamType::Number: return "число";
    case model::ParamType::Picture: return "PIC";
    case model::ParamType::Text:
    case model::ParamType::Text2: return "текст";
    case model::ParamType::Date: return "дата";
    case model::ParamType::DynamicQuality: return "дин качество";
    case model::ParamType::DynamicNumber: return "дин число";
    case model::ParamType::DynamicText: return "дин текст";
    case model::ParamType::DynamicDate: return "дин дата";
    default: return std::nullopt;
  }
}

// Text is aligned left and Text2 centred, although typeWord gives both the same word. A type not
// listed gives nullopt, leaving the choice to the caller.
std::optional<int> columnAlignment(int type) {
  switch (type) {
    case model::ParamType::Quality:
    case model::ParamType::Text: return services::GridAlign::LeftCenter;
    case model::ParamType::Number:
    case model::ParamType::Picture:
    case model::ParamType::Text2:
    case model::ParamType::Date:
    case model::ParamType::DynamicQuality:
    case model::ParamType::DynamicNumber:
    case model::ParamType::DynamicText:
    case model::ParamType::DynamicDate: return services::GridAlign::CenterCenter;
    default: return std::nullopt;
  }
}

// Parameter 7 with the word "число" gives " 7  число", or " 7" as a reserve column. From 21 shown
// columns on it is "7 ч", and that short form comes before the reserve test.
std::string columnLabelCaption(long param, std::string_view word, bool reserve, int shownColumns) {
  const std::string number = std::to_string(param);
  if (shownColumns >= 21) return number + " " + std::string(firstLetter(word));
  if (reserve) return " " + number;
  return " " + number + "  " + std::string(word);
}

// The name is the record's cell of parameter 0, given as stored without regard to a type; a record
// out of range gives an empty text.
std::string recordNameText(const model::Session& session, long record) {
  const model::Base& b = session.base;
  if (record < 0 || record > b.RecordCapacity || !b.ValueTable.inBounds(0, record)) return {};
  return model::cellText(b.ValueTable(0, record), session.formats.decimalSeparator);
}

}  // namespace table
