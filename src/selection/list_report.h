#pragma once
// The list report of the current selection without its controls: the main fill (the name
// column with the chosen report columns, a numbering column, record numbers before the
// names, a payment column with its total), the range fill (a block of 250 consecutive
// parameters or the chosen columns), the date-range caption, the column choice by order
// numbers and the record of a row for the jump to the card. The report changes nothing but
// ReportColumns, its three options and, through the window, the card's record.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/grid.h"

namespace model {
class Session;
}

namespace selection {

inline constexpr std::string_view kListReportKey = "VIB2_VIBORKA2";
inline constexpr std::string_view kListReportCaption = "ОТЧЕТ - ПО СПИСКУ";
// The parameters of one range block and the number of range labels after "выбрать".
inline constexpr int kReportBlock = 250, kReportRanges = 4;

// A day number as "dd.mmm.yy": the two-digit day, the short Russian month name (without a
// point) and the two-digit year, joined by points.
std::string reportDateText(double dayNumber);
// The low and the high bound of the registration-date parameter's condition as dates joined
// by " ... "; an empty bound shows nothing, and no condition at all no range. A bound that is
// not a day number (a date still being typed) shows as it stands.
std::string reportDateCaption(const model::Session& s);

// The payment total of record r: the amounts of the text parameters from PaymentParam to
// ParamCount; 0 while no first payment parameter is set.
double recordPaymentTotal(const model::Session& s, int r);

// The parameters chosen as report columns, in their order; entries that name no parameter
// of the base are left out.
std::vector<int> reportColumns(const model::Session& s);

class ListReport {
 public:
  explicit ListReport(model::Session& s) : s_(s) {}

  // ZAPOLN_TABL2: the chosen columns with the three options.
  void ZAPOLN_TABL2(services::Grid& grid);
  // ZAPOLN_TABL: the block of ReportRange (1..4) or, for 0, the chosen columns without the
  // options. False when the block begins past the last parameter: only the row count
  // followed the selection.
  bool ZAPOLN_TABL(services::Grid& grid);
  // A range label: its block becomes current, and the grid is narrow only for "выбрать".
  void chooseRange(int i) {
    range_ = i;
    narrow_ = i == 0;
  }
  int range() const { return range_; }
  bool narrow() const { return narrow_; }
  // The date-range caption of the last main fill (Ldiap).
  const std::string& dateCaption() const { return dateCaption_; }

  // The column choice: Grid3 with every parameter and the order numbers of the chosen ones.
  void fillColumnChoice(services::Grid& grid3) const;
  // A release on row p of Grid3: an unnumbered row gets the next number, a numbered one loses
  // its number and the higher numbers close up; ReportColumns follows the order numbers and
  // the base is marked as changed in a way that no journal line carries.
  void toggleColumn(services::Grid& grid3, int p);

  // The record of the grid's current row for the jump to the card: the number the name cell
  // begins with; after the main fill only while record numbers are shown, after a range fill
  // always (its name cells always begin with the record number). nullopt for a row without
  // a record number (the total row).
  std::optional<int> jumpRecord(const services::Grid& grid) const;

 private:
  enum class Layout { Main, Range };
  std::string cellOf(int p, int r) const;

  model::Session& s_;
  int range_ = 0;
  bool narrow_ = false;
  Layout layout_ = Layout::Main;
  std::string dateCaption_;
};

}  // namespace selection
