/*
 * Runs the document window in two modes: a narrow menu (mode_ 0), where a click on a row makes
 * that document, and a large settings window (mode_ 1), where the same click loads the document's
 * name, kinds and placement for editing. The row current in Gkompl becomes DocumentIndex, and the
 * placement grid, the kind boxes and the typing handlers work from it. Edits go straight into the
 * session's tables and options. Many raise DocSettingsChanged, which Form_Unload turns into an
 * offer to save, while others are saved at once. Form_Load comes first, because it sizes both
 * grids and sets loadTop_.
 */
#include "documents/document_window.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "documents/card_documents.h"
#include "documents/dispatch.h"
#include "documents/document_table.h"
#include "documents/excel_templates.h"
#include "documents/state.h"
#include "model/base_file.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "model/cp1251.h"
#include "model/twips.h"
#include "services/card_state.h"
#include "services/grid_helpers.h"
#include "services/key_filters.h"
#include "services/settings_gate.h"

namespace documents {

// The order follows the page numbers Ldoc_Click takes: 0 own format, 1 Excel, 2 JSON export.
const char* const kPageCaptions[3] = {
    "Печать в формате vortela \r(MS Office НЕ НУЖЕН)",
    "Печать в формате Excell\r(любая версия  MS Excel)",
    "Экспорт данных\rJSON",
};

namespace {

constexpr const char* kCardKey = "A_A";
constexpr const char* kWriteError = "ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ";
// VNIZ_Click switches the menu between these two heights.
constexpr int kMenuHeight = 7320;
constexpr int kMenuTallHeight = 8445;
// The size in twips of the window in settings mode; Ldoc_Click derives its panels from it, 14800 -
// 4000 - 400 = 10400 wide and 11500 - 1400 = 10100 high.
constexpr int kLayoutWidth = 14800;
constexpr int kLayoutHeight = 11500;
constexpr int kBackspace = 8;

// The text without its last character (a whole UTF-8 character), trimmed.
std::string withoutLast(std::string t) {
  // An empty text has to leave here, since size() - 1 below would wrap round.
  if (t.empty()) return t;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the index walks back to its lead
  // byte. "Да" has four bytes: i goes from 3 to 2 and the erase leaves "Д" whole.
  std::size_t i = t.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
  t.erase(i);
  return std::string(model::trimSpaces(t));
}

std::string keyText(int key) {
  // The key codes are Windows-1251 characters above 127.
  const std::string one(1, static_cast<char>(key));
  // The cells hold UTF-8, so a code such as 192 (the letter "А") becomes two bytes; a code below
  // 128 is the same in both encodings.
  return key < 128 ? one : model::cp1251ToUtf8(one);
}

// The numeric prefix of a text, as the system's Val reads it (0 when there is none).
double numericPrefix(std::string_view text) {
  // strtod needs a terminated string, which a string_view does not promise, hence the copy.
  const std::string t(text);
  const char* begin = t.c_str();
  while (*begin == ' ') ++begin;
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  // An unmoved end means no number was read. "12abc" gives 12, "abc" and an empty text give 0.
  return end == begin ? 0.0 : v;
}

}  // namespace

std::optional<std::int16_t> boxInteger(std::string_view text) {
  // In the default rounding mode halves go to the even neighbour: "2.5" gives 2 and "3.5" gives 4.
  const double v = std::nearbyint(numericPrefix(text));
  // The range is tested while the value is still a double, because casting one that does not fit
  // is undefined. The negated form also turns away NaN, which fails both comparisons.
  if (!(v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max()))
    return std::nullopt;
  return static_cast<std::int16_t>(v);
}

DocumentWindow::DocumentWindow(model::Session& s, DocumentWindowView& view, DocumentHosts& hosts)
    : s_(s), view_(view), hosts_(hosts) {}

// ---- the window ----

void DocumentWindow::Form_Load(const services::TwipsRect* card) {
  // With a card at top 1000 and 9500 high the window opens at 1500. The value is kept because
  // leaveSettings returns the window to it.
  loadTop_ = card ? card->top + card->height - 9000 : 500;
  view_.place("A_PRINT", {100, loadTop_, 4000, 8200});
  services::Grid& m = view_.Gkompl();
  m.setCols(2);
  m.setRows(kDocumentRows);
  m.setFixedCols(1);
  m.setFixedRows(1);
  // Row 0 stays in the grid with no height, so a row number is also a document number and row 0
  // stands for no document.
  m.setRowHeight(0, 0);
  m.setColWidth(0, 500);
  m.setColWidth(1, 3000);
  m.setColAlignment(0, services::GridAlign::LeftCenter);
  m.setFixedAlignment(0, services::GridAlign::LeftCenter);
  for (int d = 1; d <= kLastDocument; ++d) {
    m.setTextMatrix(d, 0, " " + std::to_string(d) + ".");
    m.setTextMatrix(d, 1, documentName(s_, d));
  }
  services::Grid& g = view_.GR_VIB_K();
  const int n = s_.base.ParamCount;
  g.setCols(8);
  // One heading row and one row for each parameter from 0 to n: parameter p sits in row p + 1,
  // which fillPlacement and GR_VIB_K_KeyUp count on. Ten as ParamCount gives 12 rows.
  g.setRows(n + 2);
  g.setFixedRows(1);
  g.setFixedCols(1);
  services::GridSetColWidths(0, g, {400, 2000, 700, 700, 700, 700, 700});
  services::GridSetColAlignment(0, g, {3, 1, 3, 3, 3, 3, 3});
  view_.place("GR_VIB_K", {-1, -1, 6300, -1});
  // Row and column appear twice because a parameter can go to two places in the template. From
  // column 2 on, the column number doubles as the field number in the document table.
  const char* headers[] = {"№", "параметр", "строка", "столбец", "строка", "столбец", "Vortel", "JSON"};
  for (int c = 0; c < 8; ++c) g.setTextMatrix(0, c, headers[c]);
  for (int p = 0; p <= n; ++p) {
    g.setTextMatrix(p + 1, 0, std::to_string(p));
    g.setTextMatrix(p + 1, 1, model::cellText(s_.base.ParamNames(p)));
  }
  view_.setBox("CEXP_CET", s_.baseSettings.NetworkExportShown);
  // Gkompl_Click and ImNASTR_Click call rowcoll only while this is 1.
  s_.cardState.PrintWindowLoaded = 1;
  const int row = s_.documents.DocumentIndex;
  // The index may come from an earlier choice, so it is used only when it fits the grid.
  if (row >= 0 && row < kDocumentRows) m.setRow(row);
  s_.storage.DocSettingsChanged = 0;
}

void DocumentWindow::Form_Activate() {
  view_.focus("Gkompl");
  // The controls are refilled at each activation, so options changed elsewhere in the session show
  // up on return.
  optionsToControls();
  // The flag stays set until the closing offers the save: leaving the window for another and
  // coming back must not lose an edit that only a full save keeps.
  activatedOnce_ = true;
  if (view_.visible("Tt3")) {
    GA_text();
    view_.focus("Tt3");
  }
}

void DocumentWindow::Form_Resize() {
  const services::TwipsRect w = view_.rectOf("A_PRINT");
  if (w.width > model::kMaxTwips) view_.place("A_PRINT", {-1, -1, model::kMaxTwips, -1});
  view_.setCaption("TPapkaXLS", s_.storage.paths.ExcelTemplateFolder);
  view_.place("PicShablXLS", {20, -1, -1, -1});
  showNetworkExport();
}

bool DocumentWindow::Form_Unload() {
  // Read before it is cleared: a second call returns false unless something was edited in between,
  // even if the offered save was declined.
  const bool offer = s_.storage.DocSettingsChanged == 1;
  s_.storage.DocSettingsChanged = 0;
  return offer;
}

void DocumentWindow::optionsToControls() {
  const model::BaseSettings& c = s_.baseSettings;
  const model::BaseHeader& h = s_.header;
  // Two options appear twice because two boxes show each of them: ChAvto with ChVKLjsonP, and
  // ChVKLjsonE2 with ChVKLjsonE. box_Click keeps the pairs in step. The names must match those
  // box_Click compares.
  const struct {
    const char* name;
    int value;
  } boxes[] = {
      {"COtklD", c.NoDateOnPrint},
      {"CEXP_CET", c.NetworkExportShown},
      {"CVKL_Gis", c.GisExport},
      {"ChVis", c.DocumentViewOff},
      {"Принт", c.PrintImmediately},
      {"EXCL4", c.XlsTemplates},
      {"VKL_EXL", c.ExcelTemplatesOn},
      {"ChScri", c.DocPanelCollapsed},
      {"ChOTKL_VORTELA", c.OwnDocAutoExportOff},
      {"ChAvto", c.JsonAutoOwnFormat},
      {"ChSSH", c.TemplatesInProgramFolder},
      {"ChVKLjsonE2", c.JsonAutoExcel},
      {"ChVKL_XLS", c.ExcelAutoExportOff},
      {"EXCL3", c.FolderDropMode},
      {"ChVKLjsonP", c.JsonAutoOwnFormat},
      {"ChVKLjsonE", c.JsonAutoExcel},
      {"ChExK", c.ShowJsonIcon},
  };
  for (const auto& b : boxes) view_.setBox(b.name, b.value);
  view_.setCaption("TPre_File", c.DepartmentPrefix);
  view_.setCaption("Txtbl2", c.NetworkExportFolder);
  view_.setCaption("Tnomprot", std::to_string(c.ArchiveNumberColumn));
  view_.setCaption("TO1file4", h.ExcelArchiveFolder);
  view_.setCaption("Text0", std::to_string(c.ExportFirstParam));
  view_.setCaption("Text1", std::to_string(c.ExportLastParam));
  view_.setCaption("TO1file3", h.JsonFolder);
  // A set DocumentViewOff keeps its box in sight even with immediate printing off, so the user can
  // still see and clear it.
  view_.setVisible("ChVis", c.PrintImmediately != 0 || c.DocumentViewOff != 0);
  view_.setVisible("Ме5", c.TemplatesInProgramFolder != 0);
}

void DocumentWindow::showNetworkExport() {
  const bool on = s_.baseSettings.NetworkExportShown != 0;
  for (const char* c : {"CVKL_Gis", "Ldoc(2)", "Label4", "Shape2", "Label5", "Shape3"}) view_.setVisible(c, on);
}

// ---- modes ----

bool DocumentWindow::enterSettings() {
  // The settings change what every workstation's documents do: the settings password first.
  if (!services::RequireSettingsRights(s_)) return false;
  // The mode changes only once the rights are granted; on false the callers stop with the window
  // as it was.
  mode_ = 1;
  view_.place("A_PRINT", {100, 500, kLayoutWidth, kLayoutHeight});
  services::Grid& m = view_.Gkompl();
  m.setCol(1);
  GA_text();
  // Clears what an earlier document left in the grid; Gkompl_Click fills it again for the chosen
  // one.
  emptyPlacement();
  return true;
}

void DocumentWindow::leaveSettings() {
  mode_ = 0;
  // loadTop_ brings the window back to where Form_Load put it. The name box goes too, as menu mode
  // edits names in the grid itself.
  view_.place("A_PRINT", {100, loadTop_, 4000, kMenuHeight});
  view_.setVisible("Tt3", false);
}

void DocumentWindow::ImNASTR_Click() {
  if (mode_ == 1) {
    leaveSettings();
  } else {
    if (!enterSettings()) return;
    if (!chosenMenuText().empty()) {
      if (s_.cardState.PrintWindowLoaded == 1) rowcoll();
      S_SHABLO();
      if (view_.visible("Tt3")) view_.focus("Tt3");
    }
  }
  // Runs under the new mode. After entering it loads the chosen document's settings; after leaving
  // it takes the menu path, which makes the current document.
  Gkompl_Click();
  if (view_.visible("Tt3")) view_.focus("Tt3");
}

std::string DocumentWindow::chosenMenuText() const {
  services::Grid& m = view_.Gkompl();
  const int row = m.row();
  // Row 0 and a row outside the grid both give an empty text, which callers treat as no document
  // named.
  return row > 0 && row < m.rows() ? m.textMatrix(row, 1) : std::string();
}

void DocumentWindow::emptyPlacement() {
  // Clears the shown text alone; the document table keeps its values.
  services::Grid& g = view_.GR_VIB_K();
  for (int r = 1; r < g.rows(); ++r)
    for (int c = 2; c <= 7; ++c) g.setTextMatrix(r, c, "");
}

void DocumentWindow::fillPlacement() {
  services::Grid& g = view_.GR_VIB_K();
  const int d = s_.documents.DocumentIndex;
  // The second bound covers a ParamCount larger than the grid was sized for in Form_Load.
  for (int p = 0; p <= s_.base.ParamCount && p + 1 < g.rows(); ++p)
    for (int f = 2; f <= 6; ++f) {
      const model::Cell& c = documentField(s_, f, d, p);
      // Zero means no place and is shown as blank. GR_VIB_K_KeyUp does the reverse, storing 0 for
      // an emptied cell.
      const bool blank = c.isEmpty() || (c.isNumber() && c.asNumber() == 0);
      g.setTextMatrix(p + 1, f, blank ? std::string() : model::cellText(c));
    }
}

void DocumentWindow::showKindBoxes() {
  const int d = s_.documents.DocumentIndex;
  // The kinds belong to the whole document and are kept at parameter index 0 of their fields.
  const int own = static_cast<int>(documentNumber(s_, Field::OwnFormat, d, 0));
  const int excel = static_cast<int>(documentNumber(s_, Field::Excel, d, 0));
  view_.setBox("EEXX", own);
  view_.setBox("EXCL", excel);
  // Gkompl_Click calls this ahead of PrintDispatch, so the session's print modes already belong to
  // the document being made.
  s_.baseSettings.OwnFormatPrintMode = static_cast<std::int16_t>(own);
  s_.baseSettings.ExcelPrintMode = static_cast<std::int16_t>(excel);
}

bool DocumentWindow::templateExists(const std::string& name) const {
  // An empty name counts as no template, without a search.
  return !name.empty() && findNamedFile(s_.storage.paths.ExcelTemplateFolder, name, {".xlsx", ".xls"}).has_value();
}

void DocumentWindow::showTemplatePanel(bool shown) {
  // The panel and the placement grid take turns: showing one hides the other.
  view_.setVisible("PicShablXLS", shown);
  view_.setVisible("GR_VIB_K", !shown);
}

void DocumentWindow::Gkompl_Click() {
  services::Grid& m = view_.Gkompl();
  view_.setVisible("PicNP", false);
  view_.setVisible("Sh7", false);
  const int row = m.row();
  const int col = m.col();
  // Taken from the current column, so it may be the number text such as " 3."; DocumentName below
  // always comes from column 1. It is read before enterSettings can move the current column.
  const std::string clicked = row >= 0 && row < m.rows() && col >= 0 && col < m.cols() ? m.textMatrix(row, col) : "";
  // An unnamed row cannot be made, so the user is led to the settings to name it. The repeated
  // call ends there, because mode_ is 1 by then and this condition no longer holds.
  if (mode_ == 0 && row > 0 && chosenMenuText().empty()) {
    s_.dialogs().message(kNoDocumentPosition);
    if (!enterSettings()) return;
    Gkompl_Click();
    return;
  }
  if (row <= 0) return;
  documents::DocumentState& d = s_.documents;
  d.DocumentIndex = static_cast<std::int16_t>(row);
  d.DocumentName = m.textMatrix(row, 1);
  // With neither kind chosen there is nothing to make. Once the settings open, mode_ is 1 and
  // control runs on into the settings part below instead of PrintDispatch.
  if (mode_ == 0 && documentNumber(s_, Field::OwnFormat, row, 0) < 1 && documentNumber(s_, Field::Excel, row, 0) < 1) {
    view_.setCaption("VNIZ", "5");
    if (!enterSettings()) return;
    view_.setVisible("Sh7", true);
    s_.dialogs().message(kNoKindText);
  }
  GA_text();
  showKindBoxes();
  fillPlacement();
  d.DocumentCaption = clicked;
  // By now the index, name, caption and print modes are all stored for PrintDispatch, and menu
  // mode ends here.
  if (mode_ == 0) {
    PrintDispatch(s_, hosts_);
    return;
  }
  view_.setVisible("Tt3", true);
  // A document with the Excel kind opens page 1, others page 0. The choice between template panel
  // and grid comes before Ldoc_Click, which reads the panel's visibility to decide whether to show
  // the grid.
  int page = 0;
  if (documentNumber(s_, Field::Excel, row, 0) == 1) {
    const auto found = findNamedFile(s_.storage.paths.ExcelTemplateFolder, d.DocumentName, {".xlsx", ".xls"});
    if (found && !d.DocumentName.empty()) {
      s_.cardState.DocumentTemplateExtension = lowerExtension(*found);
      showTemplatePanel(false);
    } else {
      showTemplatePanel(true);
    }
    page = 1;
  }
  Ldoc_Click(page);
  if (!chosenMenuText().empty()) {
    if (s_.cardState.PrintWindowLoaded == 1) rowcoll();
    S_SHABLO();
    if (view_.visible("Tt3")) view_.focus("Tt3");
  } else {
    // Without a name no template can be looked up, so the labels are cleared and the name box
    // waits for typing.
    view_.setCaption("M77", "");
    view_.setCaption("LabIMYA", "");
    view_.setVisible("Tt3", true);
    view_.focus("Tt3");
  }
}

void DocumentWindow::GA_text() {
  services::Grid& m = view_.Gkompl();
  const services::TwipsRect g = view_.rectOf("Gkompl");
  const int row = m.row();
  // Lays the name box over the name cell of the current row. The 500 skips the number column and
  // menuRowTop follows the scrolling: a grid at left 100 and 3600 wide gives a box at 600, 3070
  // wide.
  view_.place("Tt3", {g.left + 500, g.top - 80 + view_.menuRowTop(row), g.width - 530, -1});
  view_.setCaption("Tt3", chosenMenuText());
}

void DocumentWindow::Ldoc_Click(int page) {
  if (page < 0 || page > 2) return;
  page_ = page;
  view_.setVisible("GR_VIB_K", false);
  // All panels are hidden and all tabs brought to one height first, so the taller tab set after
  // the loop marks the open page whatever page was open before.
  for (int k = 0; k <= 2; ++k) {
    const std::string panel = "PicVortela(" + std::to_string(k) + ")";
    view_.place(panel, {4000, 700, kLayoutWidth - 4000 - 400, kLayoutHeight - 1400});
    view_.setVisible(panel, false);
    view_.place("Ldoc(" + std::to_string(k) + ")", {-1, -1, -1, 530});
  }
  view_.place("Ldoc(" + std::to_string(page) + ")", {-1, -1, -1, 650});
  services::Grid& g = view_.GR_VIB_K();
  // Taken before the grid is moved, since page 1 keeps the height it had.
  const services::TwipsRect was = view_.rectOf("GR_VIB_K");
  const int gridWidth = 10000;
  switch (page) {
    case 0:
      view_.place("GR_VIB_K", {4200, 2000, gridWidth, kLayoutHeight - 2000 - 1000});
      // Fixes the heading with parameters 0 and 1, the name and ID. The test is needed because a
      // grid must have more rows than fixed ones; page 1 goes back to a single fixed row.
      if (g.rows() > 3) g.setFixedRows(3);
      // A zero width hides the columns of the other pages: page 0 shows column 6, page 1 columns 2
      // to 5, page 2 column 7.
      services::GridSetColWidths(0, g, {400, 3000, 0, 0, 0, 0, 1000, 0});
      services::GridSetColAlignment(0, g, {3, 1, 1, 1, 1, 1, 3, 1});
      view_.setVisible("PicVortela0", false);
      {
        const services::TwipsRect a = view_.rectOf("PicVortela0");
        // The panel is set by its bottom edge: 3000 high, it starts at 11500 - 1500 - 3000 = 7000.
        view_.place("PicVortela0", {200, kLayoutHeight - 1500 - a.height, -1, -1});
      }
      break;
    case 1:
      view_.place("GR_VIB_K", {4200, 2200, gridWidth, was.height});
      g.setFixedRows(1);
      services::GridSetColWidths(0, g, {400, 3000, 1000, 1000, 1000, 1000, 0, 0});
      services::GridSetColAlignment(0, g, {3, 1, 3, 3, 3, 3, 1, 1});
      view_.place("PicShablXLS", {200, 1500, -1, -1});
      view_.setVisible("Picniz0", false);
      {
        const services::TwipsRect a = view_.rectOf("Picniz0");
        view_.place("Picniz0", {200, kLayoutHeight - 1500 - a.height, -1, -1});
      }
      break;
    default:
      view_.place("GR_VIB_K", {4200, 2500, gridWidth, kLayoutHeight - 2500 - 1000});
      services::GridSetColWidths(0, g, {400, 3000, 0, 0, 0, 0, 0, 1000});
      services::GridSetColAlignment(0, g, {3, 1, 1, 1, 1, 1, 1, 3});
      break;
  }
  if (page < 2) StretchGridColumn(g, gridWidth, 1);
  view_.setVisible("PicVortela(" + std::to_string(page) + ")", true);
  // The grid hidden at the start comes back on pages 0 and 1, and only where the template panel is
  // not shown in its stead.
  if (page < 2 && !view_.visible("PicShablXLS")) view_.setVisible("GR_VIB_K", true);
  if (page == 0 && view_.visible("GR_VIB_K")) {
    // The name and ID rows are fixed here: the current cell goes below them.
    if (g.row() < 3 && g.rows() > 3) g.setRow(3);
  }
}

void DocumentWindow::settingsAtPage(int page) {
  // ImNASTR_Click toggles: from menu mode it always enters the settings.
  mode_ = 0;
  ImNASTR_Click();
  // Still 0 when the rights were refused; no page is opened then.
  if (mode_ != 1) return;
  if (page >= 0) Ldoc_Click(page);
  else view_.setVisible("Tt3", false);
}

void DocumentWindow::menuFromCard() {
  mode_ = 0;
  view_.setVisible("Tt3", false);
  view_.place("A_PRINT", {-1, -1, 4000, kMenuHeight});
  // The hidden row: nothing is chosen, and Gkompl_Click does nothing until the user picks a
  // document.
  view_.Gkompl().setRow(0);
  // Only the boxes: the kinds they stand for stay as they are.
  view_.setBox("EEXX", 0);
  view_.setBox("EXCL", 0);
}

void DocumentWindow::VNIZ_Click() {
  const services::TwipsRect w = view_.rectOf("A_PRINT");
  // The present height decides the direction. From the 8200 of Form_Load the first call gives
  // 8445, the next 7320.
  const int h = w.height >= kMenuTallHeight ? kMenuHeight : kMenuTallHeight;
  view_.place("A_PRINT", {-1, -1, -1, h});
  view_.setCaption("VNIZ", h == kMenuHeight ? "6" : "5");
}

void DocumentWindow::Label4_Click() {
  const bool show = !view_.visible("Picniz0");
  view_.setVisible("Picniz0", show);
  const int h = view_.rectOf("A_PRINT").height;
  // The grid gives up the panel's height: in a window 11500 high with a panel of 3000 it gets
  // 5400, and 8500 once the panel is hidden.
  view_.place("GR_VIB_K", {-1, -1, -1, show ? h - 3100 - view_.rectOf("Picniz0").height : h - 3000});
}

void DocumentWindow::Label5_Click() {
  const bool show = !view_.visible("PicVortela0");
  view_.setVisible("PicVortela0", show);
  const int h = view_.rectOf("A_PRINT").height;
  view_.place("GR_VIB_K", {-1, -1, -1, show ? h - 3000 - view_.rectOf("PicVortela0").height : h - 3000});
}

void DocumentWindow::menu_Click() { view_.openSettingsSection(6); }

void DocumentWindow::fullSave(bool tellSuccess) {
  // A failed write is always told; success only when the user asked for the save.
  if (model::SaveDatabase(s_, s_.storage.paths.BasePath, 0)) {
    if (tellSuccess) s_.dialogs().message(kSavedText);
  } else {
    s_.dialogs().message(kWriteError);
  }
}

void DocumentWindow::SvExit_Click() { fullSave(true); }

// ---- typing ----

void DocumentWindow::editCell(services::Grid& grid, int& key) {
  // The filter may replace the key or drop it as 0, and a dropped key leaves the cell alone.
  key = services::FilterQuoteCommaKey(key);
  if (key == 0) return;
  const int r = grid.row();
  const int c = grid.col();
  std::string t = grid.textMatrix(r, c);
  if (key == kBackspace) {
    if (!t.empty()) grid.setTextMatrix(r, c, withoutLast(t));
  } else if (key >= 32) {
    grid.setTextMatrix(r, c, std::string(model::trimSpaces(t)) + keyText(key));
  }
  // The cell has been written here, so the key is used up and the grid must not handle it again.
  key = 0;
}

void DocumentWindow::Gkompl_KeyPress(int& key) {
  services::Grid& m = view_.Gkompl();
  // In settings mode the name is typed in Tt3, so the grid takes keys in menu mode alone, and in
  // the name column.
  if (mode_ != 0 || m.col() != 1 || m.row() < 1) {
    key = 0;
    return;
  }
  editCell(m, key);
}

void DocumentWindow::Gkompl_KeyUp() {
  services::Grid& m = view_.Gkompl();
  if (mode_ != 0 || m.col() != 1 || m.row() < 1 || m.row() > kLastDocument) return;
  model::Cell& name = s_.base.DocumentTable(Field::Name, m.row(), 0);
  const std::string text = m.textMatrix(m.row(), 1);
  // Keys that change nothing, such as arrows, must not bring up the offer to save at closing.
  if (name.isText() && name.textView() == text) return;
  name = model::Cell::text(text);
  // The name lives in the base file: the closing offers the save.
  s_.storage.DocSettingsChanged = 1;
}

void DocumentWindow::Tt3_KeyPress(int& key) {
  // Enter acts as a click on the row, which reloads the document under its new name.
  if (key == 13) {
    key = 0;
    Gkompl_Click();
    return;
  }
  key = services::FilterQuoteCommaKey(key);
}

void DocumentWindow::Tt3_KeyUp(const std::string& text) {
  services::Grid& m = view_.Gkompl();
  const int row = m.row();
  if (row < 1 || row > kLastDocument) return;
  m.setTextMatrix(row, 1, text);
  s_.documents.DocumentName = text;
  // Templates are found by document name, so each key release can make one appear or vanish, and
  // the panel follows.
  const bool found = templateExists(text);
  view_.setVisible("PicShablXLS", !found);
  // The placement grid gives way to the template panel on the Excel page only.
  if (page_ == 1) view_.setVisible("GR_VIB_K", found);
  s_.storage.DocSettingsChanged = 1;
  s_.base.DocumentTable(Field::Name, row, 0) = model::Cell::text(text);
  if (!text.empty()) {
    S_SHABLO();
  } else {
    view_.setCaption("M77", "");
    view_.setCaption("LabIMYA", "");
  }
}

void DocumentWindow::GR_VIB_K_KeyPress(int& key) {
  services::Grid& g = view_.GR_VIB_K();
  // The number and the name of a parameter take no typing.
  if (g.col() < 2 || g.row() < 1) {
    key = 0;
    return;
  }
  editCell(g, key);
}

void DocumentWindow::GR_VIB_K_KeyUp() {
  s_.storage.DocSettingsChanged = 1;
  services::Grid& g = view_.GR_VIB_K();
  const int col = g.col();
  const int p = g.row() - 1;
  const int d = s_.documents.DocumentIndex;
  if (col < 2 || col > 7 || p < 0 || p > s_.base.ParamCount || d < 1 || d > kLastDocument) return;
  // The text is stored as its leading number: "12a" gives 12, an emptied cell 0.
  s_.base.DocumentTable(col, d, p) = model::Cell::number(numericPrefix(g.textMatrix(g.row(), col)));
}

// ---- kinds and options ----

void DocumentWindow::EEXX_Click(int value) {
  const int d = s_.documents.DocumentIndex;
  if (d < 1 || d > kLastDocument) return;
  s_.base.DocumentTable(Field::OwnFormat, d, 0) = model::Cell::number(value);
  // Ticking the kind in settings mode opens its page; clearing it leaves the page as it is.
  if (mode_ == 1 && value == 1) Ldoc_Click(0);
  // This kind is written to the base at once, while EXCL_Click only raises the flag for the
  // closing.
  fullSave(false);
}

void DocumentWindow::EXCL_Click(int value) {
  const int d = s_.documents.DocumentIndex;
  if (d < 1 || d > kLastDocument) return;
  s_.base.DocumentTable(Field::Excel, d, 0) = model::Cell::number(value);
  s_.storage.DocSettingsChanged = 1;
  if (mode_ == 1 && value == 1) {
    Ldoc_Click(1);
    // Relies on the kind stored above: Gkompl_Click reads it back from the table and then looks
    // for the template.
    Gkompl_Click();
  }
}

void DocumentWindow::saveCard(bool withPlace) {
  model::PlacedWindow* card = view_.cardWindow();
  // The place is saved only when asked for and when the card is loaded; the settings are saved
  // either way.
  model::SaveFormSettings(s_, kCardKey, card, withPlace && card ? 1 : 0);
}

void DocumentWindow::box_Click(std::string_view name, int value) {
  model::BaseSettings& c = s_.baseSettings;
  auto v = static_cast<std::int16_t>(value);
  auto changed = [this] { s_.storage.DocSettingsChanged = 1; };
  if (name == "COtklD") {
    c.NoDateOnPrint = v;
    fullSave(false);
  } else if (name == "CEXP_CET") {
    c.NetworkExportShown = v;
    showNetworkExport();
    if (v != 0) Ldoc_Click(2);
    else view_.setVisible("PicVortela(2)", false);
  } else if (name == "CVKL_Gis") {
    c.GisExport = v;
    changed();
  } else if (name == "ChVis") {
    c.DocumentViewOff = v;
    saveCard(true);
  } else if (name == "Принт") {
    c.PrintImmediately = v;
    // With both options left this way a document would be neither shown nor printed, so switching
    // off immediate printing also brings the view back, before the box is hidden.
    if (v == 0) {
      c.DocumentViewOff = 0;
      view_.setBox("ChVis", 0);
    }
    view_.setVisible("ChVis", v != 0);
    saveCard(true);
  } else if (name == "EXCL4") {
    c.XlsTemplates = v;
    // ExcelTemplateExample picks the format of a new template from this extension.
    s_.cardState.DocumentTemplateExtension = v != 0 ? ".xls" : ".xlsx";
    S_SHABLO();
    saveCard(true);
  } else if (name == "VKL_EXL") {
    c.ExcelTemplatesOn = v;
    saveCard(false);
    view_.cardLayout();
  } else if (name == "ChScri") {
    c.DocPanelCollapsed = v;
    saveCard(false);
    view_.cardLayout();
  } else if (name == "ChOTKL_VORTELA") {
    c.OwnDocAutoExportOff = v;
    changed();
  } else if (name == "ChAvto" || name == "ChVKLjsonP") {
    c.JsonAutoOwnFormat = v;
    // The twin box is set by hand; that starts no event, so the two do not call each other.
    view_.setBox(name == "ChAvto" ? "ChVKLjsonP" : "ChAvto", v);
    changed();
  } else if (name == "ChVKLjsonE2" || name == "ChVKLjsonE") {
    c.JsonAutoExcel = v;
    view_.setBox(name == "ChVKLjsonE2" ? "ChVKLjsonE" : "ChVKLjsonE2", v);
    changed();
  } else if (name == "CArxcop" || name == "ChVKL_XLS") {
    if (name == "ChVKL_XLS") c.ExcelAutoExportOff = v;
    changed();
  } else if (name == "ChSSH") {
    c.TemplatesInProgramFolder = v;
    view_.setVisible("Ме5", v != 0);
    S_SHABLO();
    saveCard(true);
  } else if (name == "EXCL3") {
    c.FolderDropMode = v;
    saveCard(true);
  } else if (name == "ChExK") {
    // A warning only: the option is stored even without a folder.
    if (v != 0 && s_.header.JsonFolder.empty()) s_.dialogs().message(kNoJsonFolderText);
    c.ShowJsonIcon = v;
    view_.cardLayout();
    changed();
  }
}

void DocumentWindow::text_KeyUp(std::string_view name, const std::string& text) {
  model::BaseSettings& c = s_.baseSettings;
  // "12" stores 12; an empty text or "abc" stores 0.
  auto setInteger = [&](std::int16_t& target) {
    // A number beyond 16 bits leaves the option as it was.
    if (const auto v = boxInteger(text)) target = *v;
    s_.storage.DocSettingsChanged = 1;
  };
  if (name == "TPre_File") {
    c.DepartmentPrefix = std::string(model::trimSpaces(text));
    s_.storage.DocSettingsChanged = 1;
  } else if (name == "Txtbl2") {
    c.NetworkExportFolder = text;
    s_.storage.DocSettingsChanged = 1;
  } else if (name == "Tnomprot") {
    setInteger(c.ArchiveNumberColumn);
  } else if (name == "TPapkaXLS") {
    view_.setCaption("LabPap", text);
  } else if (name == "TO1file4") {
    s_.header.ExcelArchiveFolder = text;
    s_.storage.DocSettingsChanged = 1;
  } else if (name == "Text0") {
    setInteger(c.ExportFirstParam);
  } else if (name == "Text1") {
    setInteger(c.ExportLastParam);
  } else if (name == "TO1file3") {
    s_.header.JsonFolder = text;
  }
}

void DocumentWindow::TO1file3_Change(const std::string& text) {
  // An emptied box stops here; text_KeyUp is what carries the empty text into JsonFolder.
  if (text.empty()) return;
  s_.header.JsonFolder = text;
  s_.storage.DocSettingsChanged = 1;
}

void DocumentWindow::TO1file3_DblClick() {
  view_.setCaption("TO1file3", s_.storage.paths.BaseFolder);
  // Called directly, because a caption set from here starts no change event.
  TO1file3_Change(s_.storage.paths.BaseFolder);
}

}  // namespace documents
