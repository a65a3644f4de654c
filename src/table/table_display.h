#pragma once
// What the table editor shows of the base: the text of a data cell by its parameter's type,
// the type words and alignments of the column heads, the column labels above the grid, and
// the record names.

#include <optional>
#include <string>
#include <string_view>

#include "model/cell.h"

namespace model {
class Session;
}

namespace table {

// The text of a value its column's type cannot show.
inline constexpr std::string_view kUnshowable = "XXXX";

// The texts of the cells of one parameter: the type and the menu of states are looked up
// once per column.
class ColumnTexts {
 public:
  ColumnTexts(const model::Session& session, long param);
  // The text of record n's cell.
  std::string text(long record) const;
  // The same, written into out (a refill reuses one string for all its cells).
  void text(long record, std::string& out) const;

 private:
  void valueText(const model::Cell& v, std::string& out) const;

  const model::Session& session_;
  long param_;
  int type_ = -1;
  bool inBase_ = false;
};

// The text of the cell of parameter p and record n.
std::string cellDisplayText(const model::Session& session, long param, long record);

// The type word of a column head; nullopt for a type the heads do not name.
std::optional<std::string_view> typeWord(int type);
// The grid's alignment code of a column of this type; nullopt leaves the alignment as it was.
std::optional<int> columnAlignment(int type);

// The caption of the label above a column of parameter p: with fewer than 21 columns shown
// " 5  число" (" 5" alone for a reserve column beyond ParamCount), with 21 or more "5 ч".
std::string columnLabelCaption(long param, std::string_view word, bool reserve, int shownColumns);

// The name of record n as the name column shows it; empty beyond the base.
std::string recordNameText(const model::Session& session, long record);

}  // namespace table
