/*
 * Brings a table copied as text into the base in steps that share one grid: showDatedTable() loads
 * it, the replacing and cleaning functions rewrite its cells in place, and appendDatedParameters()
 * reads it into new parameters behind the last one. Row 0 carries the titles and column 0 the
 * dates, which are compared as plain text with the record names in parameter 0. The cleaning
 * therefore belongs before the appending: a date spelled differently from the record's name
 * matches nothing.
 */
#include "table/dated_import.h"

#include <algorithm>
#include <unordered_map>

#include "model/number_text.h"
#include "model/session.h"
#include "services/clipboard_tables.h"
#include "services/typed_values.h"
#include "table/factor_decomposition.h"

namespace table {

namespace {

std::string replaced(std::string text, const std::string& find, const std::string& by) {
  // An empty find matches at every position, so the loop below would not end.
  if (find.empty()) return text;
  // The search goes on behind the inserted text, so a replacement that contains find is not
  // replaced again.
  for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + by.size()))
    text.replace(at, find.size(), by);
  return text;
}

// A value as the number format of the files writes it: "K" gone, thousands marks before a
// decimal comma gone, the comma a point.
std::string cleanValue(std::string t) {
  t = replaced(std::move(t), "K", "");
  // Only points before the last comma are thousands marks: "1.234,5K" becomes "1.234,5", then
  // "1234,5", then "1234.5". Without a comma the points stay.
  const std::size_t comma = t.rfind(',');
  if (comma != std::string::npos) {
    std::string head = t.substr(0, comma);
    head.erase(std::remove(head.begin(), head.end(), '.'), head.end());
    t = head + t.substr(comma);
  }
  return replaced(std::move(t), ",", ".");
}

}  // namespace

bool showDatedTable(model::Session& s, services::Grid& g, const std::string& clipText, const std::string& columnsText) {
  const auto columns = model::parseNumber(columnsText, '.');
  if (!columns || *columns < 2 || *columns != static_cast<int>(*columns) || *columns > 32000 ||
      s.base.RecordCount < 1) {
    s.dialogs().message(kDatedTableSizeText);
    return false;
  }
  // At least two rows, so that a text of one line still leaves a row below the fixed title row.
  const int rows = std::max<int>(2, static_cast<int>(services::textLines(clipText, true).size()));
  g.setRows(1);
  g.setCols(1);
  // Nothing is fixed while the text goes in, so titles and dates are filled like other cells; the
  // fixed row and column come afterwards.
  g.setFixedRows(0);
  g.setFixedCols(0);
  g.setRows(rows);
  g.setCols(static_cast<int>(*columns));
  services::selectWholeGrid(g);
  services::setGridClip(g, clipText);
  for (int c = 0; c < g.cols(); ++c) g.setColWidth(c, 1000);
  g.setFixedRows(1);
  g.setFixedCols(1);
  return true;
}

void replaceInValues(services::Grid& g, const std::string& find, const std::string& by) {
  if (find.empty()) return;
  for (int c = 1; c < g.cols(); ++c)
    for (int r = 0; r < g.rows(); ++r) g.setTextMatrix(r, c, replaced(g.textMatrix(r, c), find, by));
}

void datesWithDots(services::Grid& g) {
  if (g.cols() < 1) return;
  for (int r = 0; r < g.rows(); ++r) g.setTextMatrix(r, 0, replaced(g.textMatrix(r, 0), "-", "."));
}

void cleanDatedTable(services::Grid& g) {
  // Starts at row 1, unlike replaceInValues(), so a "K" or a comma in a title survives.
  for (int c = 1; c < g.cols(); ++c)
    for (int r = 1; r < g.rows(); ++r) g.setTextMatrix(r, c, cleanValue(g.textMatrix(r, c)));
  datesWithDots(g);
}

DatedImport appendDatedParameters(model::Session& s, const services::Grid& g, const std::string& setName) {
  model::Base& b = s.base;
  DatedImport out;
  const int columns = g.cols();
  const int n = b.ParamCount;
  if (columns < 1 || g.rows() < 1) return out;
  // Checked before the first write, so a refusal leaves the base as it was. With 97 parameters, a
  // capacity of 100 and 4 columns, 101 > 100 refuses.
  if (n + columns > b.ParamCapacity || n + columns > b.ValueTable.paramUpper() || n + columns > b.ParamTypes.upper()) {
    s.dialogs().message(kMoreEmptyItemsText);
    return out;
  }
  // Column 0 passes through here too; its parameter is then turned into the text parameter named
  // setName.
  for (int k = 0; k < columns; ++k) {
    b.ParamNames(n + 1 + k) = model::Cell::text(g.textMatrix(0, k));
    b.ParamTypes(n + 1 + k) = model::ParamType::Number;
  }
  b.ParamTypes(n + 1) = model::ParamType::Text;
  b.ParamNames(n + 1) = model::Cell::text(setName);
  // The first record of each name.
  std::unordered_map<std::string, std::int32_t> recordOf;
  // Counting down lets the lowest record number be stored last and win among equal names.
  for (std::int32_t r = b.RecordCount; r >= 1; --r) {
    const model::Cell& name = b.ValueTable(0, r);
    if (name.length() > 0) recordOf[model::cellText(name)] = r;
  }
  for (int row = 1; row < g.rows(); ++row) {
    const std::string date = g.textMatrix(row, 0);
    // The first empty date ends the import, while a date without a record only skips its row.
    if (date.empty()) break;
    const auto it = recordOf.find(date);
    if (it == recordOf.end()) continue;
    const std::int32_t r = it->second;
    ++out.rowsMatched;
    b.ValueTable(n + 1, r) = model::Cell::text(date);
    for (int k = 1; k < columns; ++k) {
      const std::string text = g.textMatrix(row, k);
      if (text.empty()) continue;
      // The system's number format, or the point of the files that the cleaning writes.
      std::optional<double> v = services::parseSystemNumber(text, s.formats);
      if (!v) v = model::parseNumber(text, '.');
      if (v) b.ValueTable(n + 1 + k, r) = model::Cell::number(*v);
      else ++out.unreadCells;
    }
  }
  // Raised even when no date matched: the new parameters then exist with no values from the table.
  b.ParamCount = static_cast<std::int16_t>(n + columns);
  b.ParamCountV = model::Cell::number(b.ParamCount);
  out.done = true;
  return out;
}

}  // namespace table
