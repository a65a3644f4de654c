#pragma once
// The payment statistics of the current selection: one row per parameter and one per state
// of every quality parameter, with how many selected records have a value (or are in the
// state), how many have none, and what those records paid, as the last evaluation of the
// selection counted and summed them. The date range of the selection heads the table.

#include <optional>
#include <string>
#include <vector>

#include "services/grid.h"

namespace model {
class Session;
struct Base;
}  // namespace model

namespace payments {

inline constexpr const char* kPaymentTableCaption = "СТАТИСТИКА  ОПЛАТЫ по параметрам";
inline constexpr const char* kPaymentReportCaption = "СТАТИСТИКА  ОПЛАТЫ по параметрам анкеты";
inline constexpr const char* kPaymentTableKey = "STA_STAT";
inline constexpr const char* kPaymentReportKey = "STA_OTCHET";
inline constexpr int kPaymentTableColumns = 6;
inline constexpr int kPaymentWindowWidth = 12000;
// The table's font goes no smaller.
inline constexpr int kSmallestPaymentFont = 6;
inline constexpr std::uint32_t kWindowBackgroundColour = 0x80000005u;

// A row of the table: a parameter (state 0) or one of its states.
struct PaymentRow {
  int param = 0;
  int state = 0;
  bool operator==(const PaymentRow&) const = default;
};

// Parameters 0.. up to the first one without a name; a quality parameter with its states.
std::vector<PaymentRow> paymentRows(const model::Base& b);

// A sum rounded to a whole number, its digits grouped by three with `group`.
std::string groupedWhole(double v, const std::string& group);

// The bounds of the condition on parameter 2 as "dd.mmm.yy ... dd.mmm.yy" (an empty bound
// shows nothing, no condition at all an empty text); nothing when a bound is a text that is
// no date.
std::optional<std::string> paymentDateCaption(const model::Session& s);

class PaymentTable {
 public:
  explicit PaymentTable(model::Session& s) : s_(s) {}

  // The rows laid out from the base as it is now, then filled from the last evaluation's
  // counts and sums. Before any evaluation only the labels and headers are shown.
  void fill(services::Grid& grid);
  // Ldiap: kept when the bounds are no dates.
  const std::string& dateCaption() const { return caption_; }

  // The font arrows (index 0 larger, 1 smaller) from the grid's current size: the new
  // PaymentGridFontSize, never below kSmallestPaymentFont.
  int fontStep(int index, double currentSize);

 private:
  model::Session& s_;
  std::string caption_;
};

}  // namespace payments
