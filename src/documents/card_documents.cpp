/*
 * Runs the documents panel of the record card: its list, option boxes, position and the export and
 * print commands. The boxes mirror 16-bit fields of BaseSettings reached through option():
 * cardLoaded copies fields to boxes, boxMouseUp copies a changed box back and usually saves the
 * form settings. rect_ remembers the panel's rectangle between calls, so PrLeft sets it whole
 * while Mw2_Click and Image1_Click alter one side and place it again. The window callbacks may be
 * unset and are tested before use.
 */
#include "documents/card_documents.h"

#include <exception>

#include "documents/document_table.h"
#include "documents/json_export.h"
#include "documents/record_text_view.h"
#include "documents/state.h"
#include "documents/word_forms.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "services/card_state.h"

namespace documents {

const std::array<DocumentBoxInfo, kDocumentBoxCount> kDocumentBoxes{{
    {"EEXX", "vortela document"},
    {"EXCL", "в шаблон Excel"},
    {"EXCL3", "сброс данных в папку (сети)"},
    {"EXCL4", "*.xls"},
    {"ChScri", "скрывать панель (только ярлык)"},
    {"ChSSH", "шаблоны в папке системы (не из сетевой базы)"},
    {"ChVis", "OFF View"},
    {"CVKL_Gis", "экспорт ГИС"},
    {"Принт", "ON avto-print"},
}};

namespace {

constexpr const char* kCardKey = "A_A";
constexpr const char* kJsonTrapped =
    " С Б О Й  эаписи ДАННЫХ в папку сети (возможно Вы не авторизовались в сети по своему паролю)";
// At rest the panel's right edge lies at -3630 + 3900 = 270, so a narrow strip of it remains to
// the right of position 0.
constexpr int kRestLeft = -3630;
constexpr int kPanelWidth = 3900;
constexpr int kRestHeight = 2350;
constexpr int kOutHeight = 6800;
constexpr int kTallHeight = 7800;
constexpr int kOffsetStep = 96;

}  // namespace

CardDocumentsPanel::CardDocumentsPanel(model::Session& s, DocumentsPanelView& view, DocumentsPanelWindows windows)
    : s_(s), view_(view), windows_(std::move(windows)) {}

// Returns a reference, so the same mapping serves reading in cardLoaded and writing in boxMouseUp.
std::int16_t& CardDocumentsPanel::option(DocumentBox box) {
  model::BaseSettings& c = s_.baseSettings;
  switch (box) {
    case DocumentBox::EEXX: return c.OwnFormatPrintMode;
    case DocumentBox::EXCL: return c.ExcelPrintMode;
    case DocumentBox::EXCL3: return c.FolderDropMode;
    case DocumentBox::EXCL4: return c.XlsTemplates;
    case DocumentBox::ChScri: return c.DocPanelCollapsed;
    case DocumentBox::ChSSH: return c.TemplatesInProgramFolder;
    case DocumentBox::ChVis: return c.DocumentViewOff;
    case DocumentBox::CVKL_Gis: return c.GisExport;
    case DocumentBox::Принт: return c.PrintImmediately;
  }
  // Reached for a value outside the enumeration, where some reference still has to be returned.
  return c.PrintImmediately;
}

void CardDocumentsPanel::cardLoaded() {
  for (int i = 0; i < kDocumentBoxCount; ++i) {
    const auto box = static_cast<DocumentBox>(i);
    // The view-off box keeps its own state.
    if (box != DocumentBox::ChVis) view_.setBox(box, option(box));
  }
  view_.setPanelVisible(s_.baseSettings.ShowDocList != 0);
  view_.setRefreshVisible(s_.baseSettings.TemplatesInProgramFolder != 0);
  fillList();
  // Nothing is placed here; the left edge takes effect with the next placePanel that uses rect_.
  rect_.left = kRestLeft;
}

void CardDocumentsPanel::fillList() {
  view_.setListRow(0, "", "");
  for (int d = 1; d < kDocumentRows; ++d) view_.setListRow(d, " " + std::to_string(d) + ".", documentName(s_, d));
}

void CardDocumentsPanel::INP_Blank000() { MarkPagesWithForms(s_); }

void CardDocumentsPanel::PrLeft(int kind) {
  const int h = view_.cardHeight();
  if (kind == 1) {
    s_.cardState.PrintWindowLoaded = 0;
    rect_ = {0, h - kOutHeight - 2200, kPanelWidth, kOutHeight};
  } else {
    // With a card height of 12000 and an offset of -96 the top is 12000 - 2350 - 2200 - 96 = 7354.
    // The opened panel ignores the offset.
    rect_ = {kRestLeft, h - kRestHeight - 2200 + s_.baseSettings.DocPanelTopOffset, kPanelWidth, kRestHeight};
  }
  view_.placePanel(rect_);
}

void CardDocumentsPanel::pageSelected(int page) {
  const auto& blanks = s_.base.PageHasBlank;
  // The bounds are tested first, so a page without an entry hides the form control instead of
  // indexing outside the array.
  view_.setPageFormVisible(page > 0 && page <= blanks.upper() && blanks(page) == 1);
}

void CardDocumentsPanel::Gkompl_Click(int row, const std::string& text) {
  documents::DocumentState& d = s_.documents;
  // The index is stored even when the click is then refused for an empty text or ignored for row
  // 0; caption and name change only for a real document row.
  d.DocumentIndex = static_cast<std::int16_t>(row);
  if (text.empty()) {
    s_.dialogs().message(kNoDocumentPosition);
    return;
  }
  if (row == 0) return;
  d.DocumentCaption = text;
  d.DocumentName = text;
  if (windows_.printDispatch) windows_.printDispatch();
}

void CardDocumentsPanel::saveCard(bool withPlace) {
  model::SaveFormSettings(s_, kCardKey, &view_.cardWindow(), withPlace ? 1 : 0);
}

void CardDocumentsPanel::boxMouseUp(DocumentBox box, int value) {
  // The setting takes effect before the switch, so saveCard already writes the new value.
  option(box) = static_cast<std::int16_t>(value);
  switch (box) {
    case DocumentBox::EXCL4: s_.cardState.DocumentTemplateExtension = value != 0 ? ".xls" : ".xlsx"; break;
    case DocumentBox::ChScri:
      // The box hides the panel, so 1 means not visible. This change is saved without the window's
      // place.
      view_.setPanelVisible(value != 1);
      saveCard(false);
      return;
    case DocumentBox::ChSSH: view_.setRefreshVisible(value != 0); break;
    case DocumentBox::CVKL_Gis:
      // Written with the next save of the card's settings.
      return;
    default: break;
  }
  saveCard(true);
}

void CardDocumentsPanel::Mw2_Click(int index) {
  std::int16_t& offset = s_.baseSettings.DocPanelTopOffset;
  // Index 0 moves the panel up by 96, another index down. The offset is kept in the settings, so
  // PrLeft uses it again for the resting position.
  offset = static_cast<std::int16_t>(offset + (index == 0 ? -kOffsetStep : kOffsetStep));
  saveCard(true);
  rect_.top = view_.cardHeight() - rect_.height - 1200 + offset;
  view_.placePanel(rect_);
}

void CardDocumentsPanel::Image1_Click() {
  // Switches between 6800 and 7800; a resting panel of 2350 also goes to 7800. The top stays, so
  // the panel grows downwards.
  rect_.height = rect_.height >= kTallHeight ? kOutHeight : kTallHeight;
  view_.placePanel(rect_);
}

void CardDocumentsPanel::Mneot_Click() {
  try {
    ExportRecordJson(s_);
  } catch (const std::exception&) { s_.dialogs().message(kJsonTrapped); }
}

void CardDocumentsPanel::exportJsonWhenOn() {
  if (s_.baseSettings.GisExport > 0) Mneot_Click();
}

void CardDocumentsPanel::GIS_SHABL_Click() {
  exportJsonWhenOn();
  BIBROS_GIS();
  // A document request of its own: the view's next activation writes the record text file.
  RequestRecordTextExport(s_);
  if (windows_.showRecordText) windows_.showRecordText();
}

void CardDocumentsPanel::GIS_SHABL_P_Click() {
  // Starts like GIS_SHABL_Click but goes to quick printing and requests no record text file.
  exportJsonWhenOn();
  BIBROS_GIS();
  if (windows_.quickPrint) windows_.quickPrint();
}

}  // namespace documents
