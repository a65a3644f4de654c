/*
 * Works straight on the option cells, with no copy of the list kept elsewhere: reading checks the
 * bounds first, inserting and deleting shift the cells in place.
 */
#include "model/recent_bases.h"

#include "model/program_settings.h"

namespace model {

namespace {

Cell& place(ProgramSettings& settings, int k) { return settings.ProgramOptions(kFirstRecentOption + k); }

}  // namespace

std::string RecentBase(const ProgramSettings& settings, int k) {
  if (k < 0 || k >= kRecentBaseCount) return {};
  const Vec<Cell>& options = settings.ProgramOptions;
  if (!options.inBounds(kFirstRecentOption + k)) return {};
  const Cell& c = options(kFirstRecentOption + k);
  return c.isEmpty() ? std::string() : cellText(c);
}

bool InsertRecentBase(ProgramSettings& settings, const std::string& path) {
  if (path == settings.MainBasePath) return false;
  // Goes from the oldest place down, so each path is copied before it is overwritten; upwards,
  // place 0 would spread over the whole list.
  for (int k = kRecentBaseCount - 1; k > 0; --k) place(settings, k) = place(settings, k - 1);
  place(settings, 0) = Cell::text(path);
  return true;
}

bool DeleteRecentBase(ProgramSettings& settings, int k) {
  // Turns away a k outside the list too, since RecentBase gives an empty text for it.
  if (RecentBase(settings, k).empty()) return false;
  for (int i = k; i < kRecentBaseCount - 1; ++i) place(settings, i) = place(settings, i + 1);
  place(settings, kRecentBaseCount - 1) = Cell();
  return true;
}

}  // namespace model
