/*
 * Builds the life table in two passes: the selected records are first sorted into time intervals
 * and counted, then one grid column is computed for each interval from left to right.
 * buildLifeTable makes its checks before it changes the grid, so a refusal leaves the old table
 * standing. The totals of earlier events and withdrawals and the cumulative proportion pass from
 * column to column, so the columns have to be computed in ascending order. The interval length
 * comes from the session's window options, where takeSurvivalInterval stores it after
 * readSurvivalInterval has accepted the text.
 */
#include "stat_tables/life_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "model/base.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "services/value_format.h"
#include "stat_tables/frame.h"
#include "stats/number_forms.h"

namespace stat_tables {
namespace {

struct RowHeader {
  std::string_view medical, reliability;
};
// The index is the grid row, and buildLifeTable fills cell[] by the same numbers, so a row moved
// here has to be moved there too. Rows 5, 8 and 10 are blank separators.
constexpr std::array<RowHeader, kLifeTableRows> kRowHeaders = {{
    {"период наблюдения", "период наблюдения"},
    {"умерли", "колиество сбоев"},
    {"умерли до начала периода", "сбоев до начала периода"},
    {"выбыли из наблюдения", "выбыли из наблюдения"},
    {"выб. из набл. на начало периода", "выб. из набл. на начало периода"},
    {"", ""},
    {"жили в начале этапа", "без сбоев в начале этапа"},
    {"скорректированное количество пациентов", "скорректированное количество событий"},
    {"", ""},
    {"вероятность смерти пациента", "вероятность сбоя"},
    {"", ""},
    {"вероятность выживания", "вероятность безотказной работы"},
    {"пропорция выживших", "пропорция безотказной работы"},
    {"в ы ж и в а е м о с т ь", "б е з о т к а з н о с т ь"},
    {" p - % выживших ", " p - % без сбоев "},
    {"SE(%)=корень(p(1-p)/n) (n>19,np>5,n(1-p)>5)", "SE(%)=корень(p(1-p)/n) (n>19,np>5,n(1-p)>5)"},
}};

bool isNumberParam(const model::Base& b, int p) {
  // The bounds are tested first because ParamTypes is read only for an index it holds.
  return p >= 0 && b.ParamTypes.inBounds(p) && b.ParamTypes(p) == model::ParamType::Number;
}

// One blank before a number that is not negative.
std::string signPadded(long long v) { return (v >= 0 ? " " : "") + std::to_string(v); }

// The interval 1..k that holds t (a < t <= b), k >= 1 and 0 < t <= k * I.
long long intervalOf(double t, double interval, long long k) {
  // A time on a boundary belongs to the earlier interval: with length 10, 20 falls into interval 2
  // and 20.5 into 3. The division can round across a boundary, so the two loops below check the
  // result by multiplication and shift it where needed.
  long long j = static_cast<long long>(std::ceil(t / interval));
  j = std::clamp(j, 1LL, k);
  while (j > 1 && static_cast<double>(j - 1) * interval >= t) --j;
  while (j < k && static_cast<double>(j) * interval < t) ++j;
  return j;
}

}  // namespace

std::optional<int> readSurvivalInterval(std::string_view text) {
  const double v = stats::roundHalfEven(model::leadingNumber(text), 0);
  // Written as a negated range so that a NaN is refused too. Text without a number reads as 0 and
  // fails here; 2.5 becomes 2 and 3.5 becomes 4. The upper limit lets the value fit the 16-bit
  // SurvivalInterval.
  if (!(v >= 1 && v <= 32767)) return std::nullopt;
  return static_cast<int>(v);
}

bool takeSurvivalInterval(model::Session& s, std::string_view text) {
  const std::optional<int> interval = readSurvivalInterval(text);
  if (!interval) {
    s.dialogs().message(std::string(kIntervalMessage));
    return false;
  }
  s.windowOptions.SurvivalInterval = static_cast<std::int16_t>(*interval);
  return true;
}

std::vector<std::int32_t> selectedRecordsAscending(const model::Base& b) {
  std::vector<std::int32_t> records;
  if (b.SelectionList.upper() < 0) return records;
  // Element 0 holds the number of entries and the entries start at 1; the count is limited to what
  // the list can hold.
  const long n = std::min<long>(b.SelectionList(0), b.SelectionList.upper());
  records.reserve(static_cast<std::size_t>(std::max(n, 0L)));
  for (long i = 1; i <= n; ++i) {
    const std::int32_t r = b.SelectionList(i);
    if (r >= 1 && r <= b.RecordCount) records.push_back(r);
  }
  std::sort(records.begin(), records.end());
  // unique removes only neighbouring duplicates, so the sort has to come first. Without this step
  // a record listed twice would count as two patients.
  records.erase(std::unique(records.begin(), records.end()), records.end());
  return records;
}

bool bothNumberParams(const model::Base& b, int T, int S) { return isNumberParam(b, T) && isNumberParam(b, S); }

std::string_view lifeTableRowHeader(int row, bool medical) {
  if (row < 0 || row >= kLifeTableRows) return {};
  const RowHeader& h = kRowHeaders[static_cast<std::size_t>(row)];
  return medical ? h.medical : h.reliability;
}

LifeTableOutcome buildLifeTable(model::Session& s, services::Grid& g, int T, int S) {
  const model::Base& b = s.base;
  if (!bothNumberParams(b, T, S)) {
    s.dialogs().message(std::string(kBothNumbersMessage));
    return LifeTableOutcome::NotNumbers;
  }
  const model::WindowOptions& o = s.windowOptions;
  // At least 1, so the divisions by the interval below never divide by zero.
  const double interval = std::max<int>(o.SurvivalInterval, 1);

  // The selected records with a time, and of those the ones with a status too.
  struct Entry {
    double time;
    double status;
  };
  std::vector<Entry> entries;
  double tmax = 0;
  const std::vector<std::int32_t> records = selectedRecordsAscending(b);
  entries.reserve(records.size());
  for (const std::int32_t r : records) {
    const std::optional<double> t = services::numericValue(b.ValueTable(T, r), s.formats);
    if (!t) continue;
    // Taken before the status is read, so a record without a status can still lengthen the table.
    // Intervals after the last complete entry then have nobody at risk.
    tmax = std::max(tmax, *t);
    if (const std::optional<double> st = services::numericValue(b.ValueTable(S, r), s.formats))
      entries.push_back({*t, *st});
  }
  // Every interval up to the one that holds the largest time.
  const double intervals = tmax > 0 ? std::ceil(tmax / interval) : 0;
  // The limit is tested on the double, since converting one too large for long long is undefined.
  // kMaxLifeTableIntervals + 1 merely marks the table as too long.
  long long k = intervals > kMaxLifeTableIntervals ? kMaxLifeTableIntervals + 1 : static_cast<long long>(intervals);
  // The bound k + 1 leaves intervalOf room to move up by one; the limit is therefore tested after
  // this line.
  if (k > 0 && k <= kMaxLifeTableIntervals) k = intervalOf(tmax, interval, k + 1);  // a quotient rounded low
  if (k > kMaxLifeTableIntervals) {
    s.dialogs().message(std::string(kTooManyIntervalsMessage));
    return LifeTableOutcome::TooManyIntervals;
  }

  // Counted by interval, then the ones at risk from the last interval down.
  std::vector<long long> leaving(static_cast<std::size_t>(k + 2), 0), events(leaving), withdrawn(leaving);
  for (const Entry& e : entries) {
    if (!(e.time > 0)) continue;  // never at risk
    const auto j = static_cast<std::size_t>(intervalOf(e.time, interval, k));
    // Every entry leaves the risk set after its interval, also one whose status is neither 1 nor
    // 0; such an entry counts as neither event nor withdrawal.
    ++leaving[j];
    if (e.status == 1) ++events[j];
    if (e.status == 0) ++withdrawn[j];
  }
  // Index k + 1 stays 0 and starts the summation from the end: 2, 3 and 1 leaving in three
  // intervals give 6, 4 and 1 at risk.
  std::vector<long long> atRisk(static_cast<std::size_t>(k + 2), 0);
  for (long long j = k; j >= 1; --j)
    atRisk[static_cast<std::size_t>(j)] =
        atRisk[static_cast<std::size_t>(j + 1)] + leaving[static_cast<std::size_t>(j)];

  const bool medical = o.SurvivalMedicalOn == 1;
  const char sep = s.formats.decimalSeparator;
  const int decimals = effectiveDecimals(o.StatDecimals);
  g.setCols(1);
  g.setRows(kLifeTableRows);
  // Column 0 holds the headers, 1 to k the intervals and k + 1 stays blank. Without a positive
  // time k is 0 and only the headers appear.
  g.setCols(static_cast<int>(k + 2));
  g.setColWidth(0, kLifeTableHeaderWidth);
  for (int r = 0; r < kLifeTableRows; ++r) {
    g.setTextMatrix(r, 0, std::string(lifeTableRowHeader(r, medical)));
    g.setTextMatrix(r, static_cast<int>(k + 1), {});
  }

  long long D = 0, W = 0;
  long long P = 1000;  // the cumulative proportion in thousandths
  const auto count = [](long long v) { return std::to_string(v); };
  for (long long j = 1; j <= k; ++j) {
    const int c = static_cast<int>(j);
    const auto at = static_cast<std::size_t>(j);
    const long long d = events[at], w = withdrawn[at], n = atRisk[at];
    // Starts blank, so separators and figures that can't be computed overwrite whatever the grid
    // held.
    std::array<std::string, kLifeTableRows> cell{};
    cell[0] = signPadded((j - 1) * static_cast<long long>(interval)) + " -" +
              signPadded(j * static_cast<long long>(interval));
    cell[1] = count(d);
    cell[2] = count(D);
    cell[3] = count(w);
    cell[4] = count(W);
    cell[6] = count(n);
    // Added only after cells 2 and 4 are written, because those rows show the totals before the
    // interval begins.
    D += d;
    W += w;
    // Those withdrawn count as at risk for half the interval. The result is 0 only when nobody is
    // at risk; the cells from 9 on then stay blank and P is carried on unchanged.
    const double adjusted = static_cast<double>(n) - static_cast<double>(w) / 2;
    cell[7] = stats::displayText(adjusted, sep);
    if (adjusted != 0) {
      // Truncated to whole thousandths: q = Int(1000 d / n') / 1000, P = Int((1 - q) 1000 P) / 1000.
      const auto q = static_cast<long long>(std::floor(1000.0 * static_cast<double>(d) / adjusted));
      // With n 20, w 2 and d 3 the adjusted number is 19, q is 157 and P falls from 1000 to 843.
      // If the next q is 100, P becomes 758, as integer division cuts 758.7. Since d never exceeds
      // the adjusted number, q stays within 0 to 1000 and P can't turn negative.
      P = (1000 - q) * P / 1000;
      cell[9] = stats::displayText(static_cast<double>(q) / 1000, sep);
      cell[11] = stats::displayText(static_cast<double>(1000 - q) / 1000, sep);
      cell[12] = stats::displayText(static_cast<double>(P) / 1000, sep);
      cell[13] = stats::roundedText(static_cast<double>(P) / 10, decimals, sep);
      const long long surviving = n - w - d;
      // The conditions named in the header of row 15, with np as surviving and n(1-p) as n -
      // surviving. These figures concern this interval alone, not the cumulative P: n 40, w 4 and
      // d 6 leave 30, so 75 % with an error of about 6.85.
      if (n > 19 && surviving > 5 && n - surviving > 5) {
        const double percent = 100.0 * static_cast<double>(surviving) / static_cast<double>(n);
        cell[14] = stats::roundedText(percent, decimals, sep);
        cell[15] = stats::roundedText(std::sqrt((100 - percent) * percent / static_cast<double>(n)), decimals, sep);
      }
    }
    g.setColWidth(c, kLifeTableIntervalWidth);
    g.setFixedAlignment(c, services::GridAlign::CenterCenter);
    for (int r = 0; r < kLifeTableRows; ++r) g.setTextMatrix(r, c, cell[static_cast<std::size_t>(r)]);
  }
  return LifeTableOutcome::Built;
}

}  // namespace stat_tables
