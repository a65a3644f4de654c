#pragma once
// What the documents do for the record card: the documents panel at the card's lower left
// (the list of the base's documents that makes the chosen one, the document options, the
// panel's sliding place) and the card's document pictures (the JSON export, the record text
// views, the quick print of the card page). At the card's load the pages that have a Word
// form of their own are marked (PageHasBlank), which shows the card's page-form picture.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "services/placement.h"

namespace model {
class PlacedWindow;
class Session;
}  // namespace model

namespace documents {

// The option boxes of the panel, in the order of kDocumentBoxes.
enum class DocumentBox : std::uint8_t {
  EEXX,    // "vortela document": OwnFormatPrintMode
  EXCL,    // "в шаблон Excel": ExcelPrintMode
  EXCL3,   // "сброс данных в папку (сети)": FolderDropMode
  EXCL4,   // "*.xls": XlsTemplates
  ChScri,  // "скрывать панель (только ярлык)": DocPanelCollapsed
  ChSSH,  // "шаблоны в папке системы (не из сетевой базы)": TemplatesInProgramFolder
  ChVis,  // "OFF View": DocumentViewOff
  CVKL_Gis,  // "экспорт ГИС": GisExport
  Принт,     // "ON avto-print": PrintImmediately
};
inline constexpr int kDocumentBoxCount = 9;

struct DocumentBoxInfo {
  const char* name;
  const char* caption;
};
extern const std::array<DocumentBoxInfo, kDocumentBoxCount> kDocumentBoxes;

// The rows of the document list: row 0 is the header, rows 1..20 the documents.
inline constexpr int kDocumentRows = 21;

// What the panel shows of the card.
class DocumentsPanelView {
 public:
  virtual ~DocumentsPanelView() = default;
  // The card's inner height, in twips.
  virtual int cardHeight() const = 0;
  // The card's place and size, for its settings file.
  virtual model::PlacedWindow& cardWindow() = 0;
  virtual void placePanel(const services::TwipsRect& r) = 0;
  virtual void setPanelVisible(bool shown) = 0;
  // The label Ме5 that refreshes the templates.
  virtual void setRefreshVisible(bool shown) = 0;
  virtual void setBox(DocumentBox box, int value) = 0;
  virtual void setListRow(int row, const std::string& number, const std::string& name) = 0;
  // The page-form picture БЛАНК.
  virtual void setPageFormVisible(bool shown) = 0;
};

// What the panel starts in the windows: a document made, the record text views.
struct DocumentsPanelWindows {
  std::function<void()> printDispatch;
  // Form code 51: the own-format document of the print order built last.
  std::function<void()> showRecordText;
  // The card page's quick printout, never shown.
  std::function<void()> quickPrint;
};

inline constexpr const char* kNoDocumentPosition =
    "НЕ СОЗДАНА ПОЗИЦИЯ ДОКУМЕНТА - создайте позицию документа с его наименованием в настройках";

class CardDocumentsPanel {
 public:
  CardDocumentsPanel(model::Session& s, DocumentsPanelView& view, DocumentsPanelWindows windows);

  // The card loaded: the boxes from their options, the panel and Ме5 shown by theirs, the
  // list filled, the pages with forms marked.
  void cardLoaded();
  void fillList();
  // Marks the pages that have a Word form of their own.
  void INP_Blank000();
  // kind 0: the panel at rest, only its right edge inside the card; 1: slid out.
  void PrLeft(int kind);
  int panelLeft() const { return rect_.left; }
  const services::TwipsRect& panelRect() const { return rect_; }
  // The page-form picture is shown on the pages above 0 that have their form.
  void pageSelected(int page);

  // A click on row `row` of the list whose cell reads `text`.
  void Gkompl_Click(int row, const std::string& text);
  // The MouseUp of an option box.
  void boxMouseUp(DocumentBox box, int value);
  // The arrows: index 0 up, 1 down by 96 twips; the card's settings saved with its place.
  void Mw2_Click(int index);
  // The panel's height between 6800 and 7800.
  void Image1_Click();

  // The JSON export of the record; a failure the export does not tell itself is told here.
  void Mneot_Click();
  // The own-format document of the card: the JSON export first when the export is on.
  void GIS_SHABL_Click();
  // The card page printed at once without being shown, after the JSON export when it is on.
  void GIS_SHABL_P_Click();
  // Called before the record text views are made from the card's pictures; nothing to do.
  void BIBROS_GIS() {}

 private:
  std::int16_t& option(DocumentBox box);
  void saveCard(bool withPlace);
  void exportJsonWhenOn();

  model::Session& s_;
  DocumentsPanelView& view_;
  DocumentsPanelWindows windows_;
  services::TwipsRect rect_{-3630, 0, 3900, 2350};
};

}  // namespace documents
