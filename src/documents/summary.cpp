/*
 * Shows one record's parameters in two identical grids, by section or all sections together,
 * beside an editable note kept in a text file. Form_Load must come first, as it reads the layout
 * that the later handlers use; Form_Activate then derives the note folders from the record's date,
 * selects the card's section and calls showSection. Before another section or the full list is
 * shown, LOST_F saves a changed note while notePath_ still names its file. The handlers share
 * section_, notePath_, noteExisted_ and templateFile_, which describe what is on display, and
 * settings_, which is written back to the settings file when the layout changes.
 */
#include "documents/summary.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "documents/excel_templates.h"
#include "documents/state.h"
#include "documents/template_lists.h"
#include "model/atomic_file.h"
#include "model/clock.h"
#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/grid.h"
#include "services/grid_helpers.h"
#include "services/key_filters.h"
#include "services/record_buffers.h"
#include "services/value_format.h"

namespace documents {

namespace {

std::string text(const model::Cell& c) { return c.isText() ? std::string(c.textView()) : model::cellText(c); }

std::int16_t whole(double v) {
  v = std::nearbyint(v);
  if (v < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  if (v > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(v);
}

// Returns 0 for a position outside the table. Callers end their walk at the first value below 1,
// so the table's edge stops them just as an unused position does; the loop without a limit in
// BCE_Click depends on this.
int pageColumn(const model::Base& b, int j, int page) {
  if (j < 0 || j > b.PageColumns.upper1() || page < 0 || page > b.PageColumns.upper2()) return 0;
  return b.PageColumns(j, page);
}

std::string pageName(const model::Base& b, int page) {
  return page >= 0 && page <= b.PageNames.upper() ? b.PageNames(page) : std::string();
}

// The error_code overload keeps a missing or unreachable path from throwing; such a path, or a
// folder, gives false.
bool fileThere(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// ---- "blank.ust" ----

std::string blankSettingsPath(const model::Session& s) { return s.paths().programFolder() + "/blank.ust"; }

// Reads twelve whole numbers in the order ust_Blank_zap writes them. With fewer than twelve good
// items the first ten are replaced by defaults derived from the card's rectangle, and the result
// is written back so that the next load finds a complete file.
SummarySettings ust_Blank_inp(model::Session& s, const services::TwipsRect& card) {
  SummarySettings v;
  std::array<std::int16_t, 12> items{};
  int read = 0;
  const std::string path = blankSettingsPath(s);
  if (fileThere(path)) {
    try {
      const std::string bytes = model::readFileContents(path);
      model::ItemReader r(bytes);
      // read counts accepted items only: a fraction such as 12.5, a number beyond 16 bits or an
      // exception ends the loop with read below 12, which selects the defaults below.
      for (; read < 12; ++read) {
        const double d = r.real();
        if (d != std::floor(d) || d < std::numeric_limits<std::int16_t>::min() ||
            d > std::numeric_limits<std::int16_t>::max())
          break;
        items[static_cast<std::size_t>(read)] = static_cast<std::int16_t>(d);
      }
    } catch (const std::exception&) {}
  }
  v.SummaryLastGrid = items[0];
  v.SummaryLeft = items[1];
  v.SummaryTop = items[2];
  v.SummaryWidth = items[3];
  v.SummaryHeight = items[4];
  v.SummaryGridFontSize = items[5];
  v.SummaryTextFontSize = items[6];
  v.SummaryColumnWidths = {items[7], items[8], items[9], items[10]};
  v.SummaryIncludeEmpty = items[11];
  if (read == 12) return v;
  // The defaults: items 11 and 12 keep what was read of them.
  v.SummaryLastGrid = 1;
  v.SummaryColumnWidths[0] = 100;
  v.SummaryColumnWidths[1] = 10;
  v.SummaryColumnWidths[2] = 10;
  // The default window lies 200 inside the card on every side: a card at left 1000 with width 9000
  // gives left 1200 and width 8600.
  v.SummaryLeft = whole(card.left + 200.0);
  v.SummaryTop = whole(card.top + 200.0);
  v.SummaryWidth = whole(card.width - 400.0);
  v.SummaryHeight = whole(card.height - 400.0);
  v.SummaryGridFontSize = 12;
  v.SummaryTextFontSize = 14;
  ust_Blank_zap(s, v);
  return v;
}

// The order of the items is the file format: seven numbers, four column widths, then the
// empty-value option. A change here must be matched by the item indexes in ust_Blank_inp, and
// files already written would be read in the old order.
bool ust_Blank_zap(model::Session& s, const SummarySettings& v) {
  model::ItemWriter w;
  for (int x : {int{v.SummaryLastGrid}, int{v.SummaryLeft}, int{v.SummaryTop}, int{v.SummaryWidth},
                int{v.SummaryHeight}, int{v.SummaryGridFontSize}, int{v.SummaryTextFontSize}})
    w.integer(x);
  for (std::int16_t x : v.SummaryColumnWidths) w.integer(x);
  w.integer(v.SummaryIncludeEmpty);
  w.endStatement();
  const std::string path = blankSettingsPath(s);
  if (model::replaceFileContents(path, w.bytes())) return true;
  s.dialogs().message(kWriteFailedText + path);
  return false;
}

// ---- note files ----

std::optional<std::string> readNoteFile(const std::string& path) {
  // A missing or unreadable file gives nullopt, while an empty note gives an empty string; callers
  // rely on the difference to tell whether a note exists.
  if (!fileThere(path)) return std::nullopt;
  try {
    const std::string bytes = model::readFileContents(path);
    model::ItemReader r(bytes);
    std::string t = r.text();
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
      // A CR with or without an LF becomes one line feed, so "a\r\nb\rc" is returned as three
      // lines.
      if (t[i] == '\r') {
        if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
        out += '\n';
      } else {
        out += t[i];
      }
    }
    return out;
  } catch (const std::exception&) { return std::nullopt; }
}

// Writes the note as one quoted item that readNoteFile can read back. A note of say "hi" becomes
// 'hi' between the outer quotes, since an inner double quote would end the item early.
bool writeNoteFile(const std::string& path, const std::string& note) {
  std::string t = model::utf8ToCp1251(note);
  std::string body;
  body.reserve(t.size() + 8);
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"') {
      body += '\'';
    } else if (c == '\r') {
      // The LF of a pair is skipped here, otherwise its own branch below would write a second line
      // break.
      if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
      body += "\r\n";
    } else if (c == '\n') {
      body += "\r\n";
    } else {
      body += c;
    }
  }
  return model::replaceFileContents(path, "\"" + body + "\"\r\n");
}

// ---- the window ----

Summary::Summary(model::Session& s, SummaryView& view) : s_(s), view_(view) {}

void Summary::Form_Load(const services::TwipsRect& card) {
  view_.setCaption("BLANK", "СВОДНАЯ ИНФОРМАЦИЯ");
  std::vector<std::string> items;
  // Starts at page 0 and runs through PageCount, so the position in the list is the page number
  // used as section_ later.
  for (int k = 0; k <= s_.base.PageCount; ++k) items.push_back(" " + pageName(s_.base, k) + " ");
  view_.setSections(items);
  settings_ = ust_Blank_inp(s_, card);
  // Form_Resize returns at once while this is set, so a resize raised by the placement neither
  // stores the window's place nor lays out the grids.
  loading_ = true;
  view_.place("BLANK", {settings_.SummaryLeft, settings_.SummaryTop, settings_.SummaryWidth, settings_.SummaryHeight});
  loading_ = false;
  // SummaryLastGrid is the index of the last grid in use. The second bound matters because the
  // number comes from a file and there are only two grids.
  for (int i = 0; i <= settings_.SummaryLastGrid && i <= 1; ++i)
    view_.setFontSize(i == 0 ? "FGrCB(0)" : "FGrCB(1)", settings_.SummaryGridFontSize);
  view_.setFontSize("Comment", settings_.SummaryTextFontSize);
  view_.setBox("N_D", settings_.SummaryIncludeEmpty);
}

void Summary::Form_Activate() {
  const model::Base& b = s_.base;
  const std::int32_t r = s_.work.CurrentRecord;
  const bool inBase = r >= 0 && r <= b.ValueTable.recordUpper();
  const int day = s_.baseSettings.DayCounterColumn;
  if (day > 0 && day <= b.ParamCount) view_.setCaption("Lab22", text(shownValue(day)));
  // Gives an empty cell when the record or the parameter lies outside the table, so the caption
  // and the date below need no checks of their own.
  const auto value = [&](int p) { return inBase && b.ValueTable.inBounds(p, r) ? b.ValueTable(p, r) : model::Cell(); };
  view_.setCaption("L2", "  " + text(value(b.IdColumn)) + "     " + text(value(0)));
  const model::Cell date = value(b.RegDateColumn);
  // A record without a usable date keeps these values, and its notes go to the folder 1899/12
  // under the base folder.
  int y = 1899, m = 12, d = 30;
  // The range test comes before the cast and keeps the day number within 32 bits. The fraction, a
  // time of day, is dropped: 45292.7 counts as day 45292.
  if (date.isNumber() && std::isfinite(date.asNumber()) && std::fabs(date.asNumber()) < 3e6)
    model::dateOfDay(static_cast<std::int32_t>(std::floor(date.asNumber())), y, m, d);
  yearFolder_ = s_.storage.paths.BaseFolder + "/" + std::to_string(y);
  // The month has no leading zero: March gives "3", not "03". Existing notes are found only under
  // that spelling.
  monthFolder_ = yearFolder_ + "/" + std::to_string(m);
  // The index must be set before showSection, which takes the section from the view.
  view_.setSectionIndex(s_.work.CurrentCardPage);
  showSection();
}

// LOST_F has to run first: ListGixxx empties the note box, and the path of the old note is
// replaced right after it.
void Summary::showSection() {
  LOST_F();
  const int index = view_.sectionIndex();
  // A negative index means no section is selected, as BCE_Click leaves it; the display then stays
  // as it is.
  if (index < 0) return;
  ListGixxx();
  // Record 57 in section 2 has its note in "57-2", without an extension. The note on the whole
  // record has another name, see BCE_Click.
  notePath_ = monthFolder_ + "/" + std::to_string(s_.work.CurrentRecord) + "-" + std::to_string(section_);
  noteChanged_ = 0;
  if (const auto note = readNoteFile(notePath_)) {
    view_.setNoteText(*note);
    view_.setBackColour("Comment", kWhiteColour);
    noteExisted_ = 1;
  } else {
    noteExisted_ = 0;
    // Without a saved note the section's text template is offered as a starting text. noteExisted_
    // stays 0, so the first save asks no question.
    ZAGR_SHABL();
  }
  const std::string program = s_.paths().programFolder() + "/";
  const std::string page = pageName(s_.base, section_);
  const bool excel = fileThere(program + page + s_.cardState.TemplateExtension);
  // section_ cannot be negative here because of the return above, so the upper bound is the only
  // one tested.
  const model::Cell& option =
      section_ <= s_.base.PageBlankOption.upper() ? s_.base.PageBlankOption(section_) : model::Cell();
  const bool twoColumns = option.isNumber() && option.asNumber() >= 1;
  // The Word buttons appear only when the section has no Excel template. An option of 1 or more
  // selects the second file, the same limit that Pr12_MouseUp uses for its caption.
  const bool word = !excel && fileThere(program + (twoColumns ? "все2.doc" : "все1.doc"));
  view_.setVisible("XL_SHABL(0)", excel);
  view_.setVisible("XL_SHABL(1)", excel);
  view_.setVisible("WORD_SHABL(0)", word);
  view_.setVisible("WORD_SHABL(1)", word);
}

// While the card's buffers hold the current record, the value is taken from them. A parameter
// outside the buffer then gives an empty cell; there is no fallback to the stored record.
model::Cell Summary::shownValue(int p) const {
  const model::Base& b = s_.base;
  const std::int32_t r = s_.work.CurrentRecord;
  if (view_.cardBuffersHold(r)) return b.DisplayBuffer.inBounds(p, 0) ? b.DisplayBuffer(p, 0) : model::Cell();
  return services::RecordDisplayValue(s_, p, r);
}

void Summary::sectionRow(std::vector<SummaryRow>& rows, int index, const std::string& title) const {
  rows.push_back({true, index, title, {}, {}});
}

// The name is read without a bounds check, so p must be a parameter from 1 to ParamCount, as both
// callers make sure. The mark stays empty when the marks table does not reach element (p, 2, 0).
void Summary::parameterRow(std::vector<SummaryRow>& rows, int p, bool withValue, bool withMark) const {
  const model::Base& b = s_.base;
  SummaryRow row{false, p, text(b.ParamNames(p)), {}, {}};
  if (withValue) row.value = text(services::FormatValue(s_, shownValue(p), p));
  if (withMark && p <= b.ParamMarks.upper1() && b.ParamMarks.upper2() >= 2 && b.ParamMarks.upper3() >= 0)
    row.mark = text(b.ParamMarks(p, 2, 0));
  rows.push_back(std::move(row));
}

void Summary::fillGrids(const std::vector<SummaryRow>& rows) {
  // Both grids receive the same rows; a cell is written only when it has a text.
  for (int i = 0; i <= 1; ++i) {
    services::Grid& g = view_.FGrCB(i);
    // Reduced to the heading row first so that the old rows go: empty texts are not written, and a
    // reused row could otherwise still show the previous section's value.
    g.setRows(1);
    g.setRows(1 + static_cast<int>(rows.size()));
    int r = 1;
    for (const SummaryRow& row : rows) {
      if (row.section) {
        services::GridSetRow(0, g, r, {row.index, " " + std::to_string(row.index), row.name});
        // Coloured in place: the current cell stays where it is and the grid is not scrolled to it.
        for (int col = 0; col <= 5; ++col) g.setCellBackColorAt(r, col, kSectionColour);
      } else {
        // The texts start at column 2: the name in 2, the value in 3 under the headings set by
        // layoutGrids, and the mark in 6.
        services::GridSetRow(2, g, r, {row.name, row.value, "", "", row.mark});
      }
      ++r;
    }
  }
}

void Summary::ListGixxx() {
  const model::Base& b = s_.base;
  view_.setNoteText("");
  section_ = view_.sectionIndex();
  view_.setVisible("ZAPcom", false);
  // ZAPcom_Click writes to this path when it is set, so the previous section's template must be
  // forgotten here.
  templateFile_.clear();
  view_.setBackColour("ListGix", kWhiteColour);
  view_.setBackColour("BCE", kGreyColour);
  view_.setVisible("ZagrCom", true);
  const model::Cell& option = section_ <= b.PageBlankOption.upper() ? b.PageBlankOption(section_) : model::Cell();
  view_.setBox("Pr12", option.isNumber() ? static_cast<int>(option.asNumber()) : 0);
  sectionCaption_ = " " + pageName(b, section_) + " ";

  // Sized for at least three elements, because positions 1 and 2 are assigned below even when the
  // base has no parameters.
  columns_.assign(static_cast<std::size_t>(std::max<int>(b.ParamCount, 2)) + 1, 0);
  columns_[1] = b.IdColumn;
  columns_[2] = 0;
  columnCount_ = 0;
  // A section's own parameters start at position 3 and end at the first entry outside 1 to
  // ParamCount. With entries at 3 and 4 and a 0 at 5, columnCount_ becomes 4; with none it stays
  // 0.
  for (int j = 3; j <= b.ParamCount; ++j) {
    const int e = pageColumn(b, j, section_);
    if (e < 1 || e > b.ParamCount) break;
    columns_[static_cast<std::size_t>(j)] = e;
    columnCount_ = j;
  }
  std::vector<SummaryRow> rows;
  sectionRow(rows, section_, " " + pageName(b, section_) + " ");
  for (int j = 3; j <= b.ParamCount; ++j) {
    const int p = pageColumn(b, j, section_);
    if (p < 1 || p > b.ParamCount) break;
    const std::string name = text(b.ParamNames(p));
    // Names starting with '*' are left out of a single section's list; BCE_Click has no such test.
    if (!name.empty() && name[0] == '*') continue;
    // A parameter with a value, or any parameter while empty ones are included, gets a full row.
    // An empty one whose name starts with '=' or '-' gets its name alone, and other empty ones are
    // dropped.
    if (!text(shownValue(p)).empty() || settings_.SummaryIncludeEmpty == 1) parameterRow(rows, p, true, false);
    else if (!name.empty() && (name[0] == '=' || name[0] == '-')) parameterRow(rows, p, false, false);
  }
  fillGrids(rows);
}

// Lists all sections below each other, with marks, and switches to the note on the whole record.
void Summary::BCE_Click() {
  const model::Base& b = s_.base;
  view_.setBackColour("BCE", kWhiteColour);
  LOST_F();
  // No section is selected from here on: showSection does nothing with this index, and Form_Resize
  // sees that it differs from the card's page and goes back to that page.
  view_.setSectionIndex(-1);
  view_.setBackColour("ListGix", kGreyColour);
  std::vector<SummaryRow> rows;
  for (int k = 0; k <= b.PageCount; ++k) {
    sectionRow(rows, k, "-" + pageName(b, k) + " ");
    for (int j = 3;; ++j) {
      const int p = pageColumn(b, j, k);
      if (p < 1 || p > b.ParamCount) break;
      const std::string name = text(b.ParamNames(p));
      // The option to include empty values is not consulted here: a parameter is listed when its
      // cell is not empty or its name starts with '=' or '-'.
      if ((!name.empty() && (name[0] == '=' || name[0] == '-')) || !shownValue(p).isEmpty())
        parameterRow(rows, p, true, true);
    }
  }
  fillGrids(rows);
  // The name is a space and the record number, for example " 57", which keeps it apart from
  // section notes such as "57-2". The space is part of the name of existing files.
  notePath_ = monthFolder_ + "/ " + std::to_string(s_.work.CurrentRecord);
  noteChanged_ = 0;
  if (const auto note = readNoteFile(notePath_)) {
    view_.setNoteText(*note);
    noteExisted_ = 1;
  } else {
    view_.setNoteText("");
    noteExisted_ = 0;
  }
}

// Returns true when there was nothing to save or the note was written. The question is asked only
// before replacing a note that already had a file; a new one is saved without asking. After a
// refusal or a failure noteChanged_ stays set.
bool Summary::LOST_F() {
  if (noteChanged_ == 0) return true;
  if (noteExisted_ == 1 &&
      s_.dialogs().message(kNoteQuestion, model::Buttons::OkCancel, kNoteQuestionTitle) != model::Answer::Ok)
    return false;
  std::error_code ec;
  // The error is not examined here, since a folder that could not be made shows up as a failed
  // write just below.
  std::filesystem::create_directories(monthFolder_, ec);
  if (notePath_.empty() || !writeNoteFile(notePath_, view_.noteText())) {
    s_.dialogs().message(kWriteFailedText + notePath_);
    return false;
  }
  noteChanged_ = 0;
  return true;
}

// CopyTemplate reports through TemplatePath in the session, where an empty path means none was
// found; the note box is then left as it was. The grey background marks template text until the
// box gets the focus.
void Summary::ZAGR_SHABL() {
  CopyTemplate(s_, pageName(s_.base, section_) + ".txt", 0);
  const std::string& found = s_.documents.TemplatePath;
  if (found.empty()) return;
  templateFile_ = found;
  if (const auto t = readNoteFile(found)) view_.setNoteText(*t);
  view_.setBackColour("Comment", kGreyColour);
}

void Summary::Comment_GotFocus() { view_.setBackColour("Comment", kWhiteColour); }

// Handles typed keys only; a double quote that reaches the text another way is turned into an
// apostrophe by writeNoteFile.
void Summary::Comment_KeyPress(int& key) {
  // The note is one quoted field of its file: a double quote cannot be kept as it is.
  if (key == 34) key = services::AlternateQuote(s_.serviceState);
}

void Summary::ZagrCom_Click() {
  ZAGR_SHABL();
  // Shown even when no template was found, because ZAPcom_Click can then create the section's
  // first one.
  view_.setVisible("ZAPcom", true);
}

void Summary::ZAPcom_Click() {
  // With no text template yet, the section's first one goes beside the base, where every
  // workstation's template lookup finds it.
  std::string target = templateFile_;
  if (target.empty()) {
    const auto file =
        services::fileInFolder(s_.storage.paths.BaseFolder, services::FileSafeId(pageName(s_.base, section_)) + ".txt");
    if (!file) {
      s_.dialogs().message(kWriteFailedText + s_.storage.paths.BaseFolder);
      return;
    }
    target = *file;
  }
  if (!writeNoteFile(target, view_.noteText())) {
    s_.dialogs().message(kWriteFailedText + target);
    return;
  }
  // Kept only after a successful write, so the next save goes to the same file.
  templateFile_ = target;
  view_.setBackColour("Comment", kTemplateSavedColour);
}

// Saved at once, but the grids are not refilled here; the option takes effect the next time a
// section is listed.
void Summary::N_D_MouseUp(int value) {
  settings_.SummaryIncludeEmpty = static_cast<std::int16_t>(value);
  writeSettings();
}

// Changes the option in the loaded base only; nothing is written to disk here.
void Summary::Pr12_MouseUp(int value) {
  model::Base& b = s_.base;
  if (section_ >= 0 && section_ <= b.PageBlankOption.upper()) b.PageBlankOption(section_) = model::Cell::number(value);
  view_.setCaption("sha", value < 1 ? "(все1.doc)" : "(все2.doc)");
}

void Summary::writeSettings() { ust_Blank_zap(s_, settings_); }

void Summary::layoutGrids() {
  const services::TwipsRect w = view_.rectOf("BLANK");
  const int W = w.width;
  const int H = w.height;
  const int bottom = view_.rectOf("NIZ_STA").height;
  view_.place("unld", {W - 700, -1, -1, -1});
  view_.place("Comment", {3050, -1, W - 3400, -1});
  view_.place("NAIM_bol", {-1, -1, W, -1});
  view_.place("shNAIM", {-1, -1, W, -1});
  for (int i = 0; i <= settings_.SummaryLastGrid && i <= 1; ++i) {
    // With a window width of 10000 each grid is 4830 wide: the first covers 20 to 4850 and the
    // second starts at 4890, which leaves a gap of 40.
    const int gw = W / 2 - 170;
    view_.place(i == 0 ? "FGrCB(0)" : "FGrCB(1)", {20 + i * (W / 2 - 130), 700, gw, H - bottom - 1250});
    services::Grid& g = view_.FGrCB(i);
    g.setTextMatrix(0, 2, "параметры");
    g.setTextMatrix(0, 3, "значение");
    const auto& c = settings_.SummaryColumnWidths;
    services::GridSetColWidths(0, g, {300, 100});
    services::GridSetColWidths(3, g, {c[0], c[1], c[2], c[3]});
    // The names' column takes the rest of the grid, after the value column was widened to its
    // heading: the columns fit the grid and none is scrolled out of sight.
    g.widenColumnsToHeadings(3, 3);
    int shown = 0;
    for (int col = 3; col <= 6; ++col) shown += g.colWidth(col);
    // With a grid of 4830 and the other columns taking 1500, the names get 2630. The lower limit
    // of 0 keeps a narrow window from giving a negative width.
    g.setColWidth(2, std::max(0, gw - 700 - shown));
    g.widenColumnsToHeadings(2, 2);
    g.setColAlignment(5, services::GridAlign::CenterTop);
    g.setColAlignment(6, services::GridAlign::RightTop);
  }
}

void Summary::Form_Resize() {
  // A minimized or maximized window must not have its size stored as the user's own placement.
  if (view_.minimizedOrMaximized() || loading_) return;
  // The first resize after loading only lays out the grids; later ones also store the window's
  // place, each with a write of the settings file.
  if (resized_) {
    const services::TwipsRect w = view_.rectOf("BLANK");
    settings_.SummaryLeft = whole(w.left);
    settings_.SummaryTop = whole(w.top);
    settings_.SummaryWidth = whole(w.width);
    settings_.SummaryHeight = whole(w.height);
    writeSettings();
  }
  layoutGrids();
  resized_ = true;
  // After a resize the window returns to the card's current section, also from the list of all
  // sections, whose index is -1.
  if (view_.sectionIndex() != s_.work.CurrentCardPage) {
    view_.setSectionIndex(s_.work.CurrentCardPage);
    showSection();
  }
}

// Leaving the window is the last chance to save a changed note. The reset makes the first resize
// of the next opening a layout only.
void Summary::Form_Unload() {
  LOST_F();
  resized_ = false;
}

// Opens the panel for font sizes and column widths. Columns can be dragged from here until
// Command1_Click locks them again.
void Summary::izmAnk_Click() {
  view_.setSpinner("UpDown1", static_cast<int>(std::lround(view_.fontSize("FGrCB(0)"))));
  view_.setSpinner("UpDown2", static_cast<int>(view_.fontSize("Comment")));
  for (int i = 0; i <= settings_.SummaryLastGrid && i <= 1; ++i) view_.allowColumnResize(i, true);
  view_.setVisible("PicTex", true);
}

// The size is applied to the grids at once but not written here; Command1_Click writes it when the
// panel closes.
void Summary::UpDown1_Change(int value) {
  settings_.SummaryGridFontSize = static_cast<std::int16_t>(value);
  view_.setCaption("Label8", std::to_string(value));
  for (int i = 0; i <= settings_.SummaryLastGrid && i <= 1; ++i)
    view_.setFontSize(i == 0 ? "FGrCB(0)" : "FGrCB(1)", value);
}

void Summary::UpDown2_Change(int value) {
  settings_.SummaryTextFontSize = static_cast<std::int16_t>(value);
  view_.setCaption("Label9", std::to_string(value));
  view_.setFontSize("Comment", value);
}

void Summary::Command1_Click() {
  view_.setVisible("PicTex", false);
  services::Grid& g = view_.FGrCB(0);
  // The widths come from the first grid's columns 3 to 6 and serve both grids at the next layout.
  // Column 2 is not stored because layoutGrids computes it from the space left.
  for (int c = 0; c < 4; ++c) settings_.SummaryColumnWidths[static_cast<std::size_t>(c)] = whole(g.colWidth(3 + c));
  for (int i = 0; i <= settings_.SummaryLastGrid && i <= 1; ++i) view_.allowColumnResize(i, false);
  writeSettings();
}

}  // namespace documents
