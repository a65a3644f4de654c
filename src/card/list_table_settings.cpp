/*
 * Edits which parameters a record list shows as columns, for the list named by
 * cardState.ListTableKind. The chosen columns live in the base's ListTableSettings array; Nabor()
 * copies them into the window's table, and after each edit Zad_Nab() writes the table back and
 * refills the open list as a preview. Loaad() must run before editing, as it also takes the copy
 * that OTME_Click() restores. Edits change the base in memory at once, while COXR_Click() asks for
 * them to be saved.
 */
#include "card/list_table_settings.h"

#include <cmath>
#include <exception>

#include "card/record_list_windows.h"
#include "model/base_loading.h"
#include "model/allocation.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/grid_helpers.h"
#include "services/record_lists.h"

namespace card {
namespace {

// Gives an empty name for a number outside the parameter names, so a stale column number in the
// settings does no harm.
std::string shortName(const model::Session& s, int p) {
  const auto& names = s.base.ParamNames;
  return p >= 0 && p <= names.upper() ? model::cellText(names(p)) : std::string();
}

}  // namespace

std::string listTableKindName(int kind) {
  switch (kind) {
    case services::ListTableKind::CardNameSearch: return "Автопоиск";
    case services::ListTableKind::SearchByParameters: return "Отдельный поиск по параметрам";
    case services::ListTableKind::RecordsOfId: return SameIdList::kCaption;
    case services::ListTableKind::RecordList: return "Список";
    default: return {};
  }
}

int ListTableSettings::kind() const { return s_.cardState.ListTableKind; }

bool ListTableSettings::has(int f, int k, int column) const { return s_.base.ListTableSettings.inBounds(f, k, column); }

// For list k, f = 0 holds parameter numbers and f = 1 column widths, both from column 1 on;
// field(0, k, 0) is the number of columns. Check the indexes with has() first.
float& ListTableSettings::field(int f, int k, int column) { return s_.base.ListTableSettings(f, k, column); }

void ListTableSettings::appendRow(int param, bool withDelete) {
  services::Grid& t = view_.FlexGrTex();
  const int row = t.rows();
  t.setRows(row + 1);
  t.setTextMatrix(row, 0, std::to_string(param));
  t.setTextMatrix(row, 1, shortName(s_, param));
  if (withDelete && t.cols() > 2) t.setTextMatrix(row, 2, "DEL");
}

void ListTableSettings::Nabor() {
  services::Grid& t = view_.FlexGrTex();
  t.setRows(1);
  const int k = kind();
  if (!has(0, k, 0)) return;
  // The settings are floats, so counts and parameter numbers are rounded before use as integers.
  const int n = static_cast<int>(std::nearbyint(field(0, k, 0)));
  for (int c = 1; c <= n && has(0, k, c); ++c) appendRow(static_cast<int>(std::nearbyint(field(0, k, c))), false);
}

void ListTableSettings::Loaad() {
  services::Grid& t = view_.FlexGrTex();
  services::GridSetColWidths(0, t, {400, 2500, 700});
  Nabor();
  std::vector<std::string> items{"0 ФИО"};
  for (int p = 1; p <= s_.base.ParamCount; ++p) items.push_back(std::to_string(p) + " " + shortName(s_, p));
  view_.setParameterList(items);
  services::GridSetColWidths(0, t, {400});
  // The columns as they were, for the undo button; widths are not kept.
  const int k = kind();
  loadedKind_ = k;
  // Slot 0 of the kinds serves as the undo buffer.
  for (int c = 0; c <= s_.base.ParamCapacity && has(0, k, c) && has(0, 0, c); ++c) field(0, 0, c) = field(0, k, c);
}

// Takes over the widths the user has dragged in the open list, so that rebuilding it keeps them.
// Columns the list does not have get width 0, which Zad_Nab() turns into 700 if they come into
// use.
void ListTableSettings::NASTR_TABB() {
  services::Grid* list = view_.listGrid(kind());
  if (!list) return;
  const int k = kind();
  try {
    const int cols = list->cols();
    for (int c = 1; c <= s_.base.ParamCapacity && has(1, k, c); ++c) {
      if (c < cols) field(1, k, c) = static_cast<float>(list->colWidth(c));
      else if (c <= s_.base.ParamCount) field(1, k, c) = 0;
    }
  } catch (const std::exception&) {}
}

// Row c of the table becomes column c of the list. With three parameters below the heading, rows()
// is 4: columns 1 to 3 are stored, the count becomes 3, and the columns after them are zeroed.
void ListTableSettings::Zad_Nab() {
  services::Grid& t = view_.FlexGrTex();
  const int k = kind();
  if (!has(0, k, 0)) return;
  int n = static_cast<int>(std::nearbyint(field(0, k, 0)));
  for (int c = 1; c <= s_.base.ParamCount && has(0, k, c); ++c) {
    if (c < t.rows()) {
      field(0, k, c) = static_cast<float>(std::nearbyint(model::leadingNumber(t.textMatrix(c, 0))));
      if (field(1, k, c) < 1) field(1, k, c) = 700;
      n = c;
    } else {
      field(0, k, c) = 0;
      field(1, k, c) = 0;
    }
  }
  field(0, k, 0) = static_cast<float>(n);
  services::Grid* list = view_.listGrid(k);
  // With the list closed there is nothing to preview, but the settings are already stored.
  if (!list) return;
  try {
    services::SetupListGrid(s_, k, *list);
    // A preview: the records of the day last picked in the card's calendar.
    int row = 1;
    const auto& card = s_.cardState;
    services::ListRecordsInGrid(s_, card.CalendarDayFirst, card.CalendarDayLast, row, k, *list);
  } catch (const std::exception&) {}
}

void ListTableSettings::Form_Activate() {
  // Opened again for another list while loaded: the table and the undo copy are that list's,
  // so that its edits never write the first list's columns into it.
  if (kind() != loadedKind_) Loaad();
  NASTR_TABB();
  view_.setKindName("< " + listTableKindName(kind()) + " >");
  s_.cardState.ListTableSettingsOpen = 1;
}

void ListTableSettings::LTex_Click(int i) {
  // The item's index is also the parameter's number, 0 being the name, because Loaad() fills the
  // list in that order.
  if (i < 0 || i > s_.base.ParamCount) return;
  appendRow(i, true);
  services::Grid& t = view_.FlexGrTex();
  t.setRow(t.rows() - 1);
  Zad_Nab();
}

void ListTableSettings::FlexGrTex_Click(int row) {
  services::Grid& t = view_.FlexGrTex();
  // A click on the heading, or on the only remaining parameter, empties the table. Otherwise the
  // rows below move up by one: a click on row 2 of rows 1 to 4 copies 3 to 2 and 4 to 3, then
  // drops the last.
  if (row <= 0 || t.rows() <= 2) {
    t.setRows(1);
  } else if (row < t.rows()) {
    for (int r = row; r + 1 < t.rows(); ++r)
      for (int c = 0; c < t.cols(); ++c) t.setTextMatrix(r, c, t.textMatrix(r + 1, c));
    t.setRows(t.rows() - 1);
  }
  Zad_Nab();
}

void ListTableSettings::ComUM_Click() {
  model::SetDefaultListTables(s_.base);
  // Loading again also renews the undo copy, so a later OTME_Click() goes back to these defaults.
  Loaad();
  Zad_Nab();
}

void ListTableSettings::OTME_Click() {
  const int k = kind();
  // Only parameter numbers and their count come back. The table is then refilled from them before
  // Zad_Nab() reads it; in the other order the edited table would overwrite the restored columns.
  for (int c = 0; c <= s_.base.ParamCapacity && has(0, k, c) && has(0, 0, c); ++c) field(0, k, c) = field(0, 0, c);
  Nabor();
  Zad_Nab();
}

bool ListTableSettings::COXR_Click() {
  view_.close();
  const bool saved = model::saveSettingsChange(s_);
  // Success is said only when the base was written.
  s_.dialogs().message(saved ? kSaved : model::kBaseWriteErrorText);
  return saved;
}

ListTableSettingsLayout ListTableSettings::Form_Resize(int height) const {
  ListTableSettingsLayout out;
  // A height of 6000 is raised to 7140, giving a list of 5340 and a table of 4940.
  out.height = std::max(height, 7140);
  out.listHeight = out.height - 1800;
  out.tableHeight = out.height - 2200;
  return out;
}

void ListTableSettings::Form_Unload() { s_.cardState.ListTableSettingsOpen = 0; }

}  // namespace card
