#pragma once
// What the card's logic asks of its window: the header, the label pairs of the page, the page
// list, the record bar and the window itself. The window implements it over its controls;
// tests implement it with a recording fake. Changes made through it raise no events of the
// controls: the card itself runs what such a change starts.

#include <functional>
#include <string>

#include "card/page_layout.h"
#include "card/window_layout.h"

namespace model {
class PlacedWindow;
}

namespace card {

struct WindowGeometry {
  int left = 0, top = 0, width = 15000, height = 11000;
  int innerWidth = 14880;
  bool minimised = false;
  bool maximised = false;
};

// What the load decides about the window's controls, applied once before it is hidden.
struct LoadPresentation {
  std::string caption;
  bool settingsIcons = true;    // RED_A, Image15, NNastr
  bool journalIcon = false;     // ImCtat
  bool forecastBox = true;      // Progn
  bool printDateLabel = true;   // LabDA_TI
  bool dayButtons = false;      // CLeva, Prava, Kal
  int firstButtonShift = 0;     // added to LLeb.Left
  int scrollBarGrowth = 0;      // added to HScroll1.Width
  bool pageList = true;         // MenuGr and Pic_menu
  bool boldAll = false;         // every name and value label, and the page list
  std::string nameFont;         // the name labels' font; empty keeps the design font
  std::string dataFont;         // the value labels' font
  bool dayCounter = false;      // Lab2n and its frame
  bool idHeader = true;         // Lab2(1)
  bool keyModeRecords = false;  // the glyph of Lbok: arrows move between records
  bool borderless = false;
  bool startPanel = true;  // starrt
  bool cardArea = true;    // Picture4
  int scrollMax = 1;
};

class CardView {
 public:
  virtual ~CardView() = default;

  // ---- the window ----
  virtual WindowGeometry windowGeometry() const = 0;
  virtual bool windowVisible() const = 0;
  // The window as its settings file places and records it.
  virtual model::PlacedWindow& placedWindow() = 0;
  virtual void setWindowWidth(int twips) = 0;
  virtual void applyLoadPresentation(const LoadPresentation& p) = 0;
  virtual void applyWindowLayout(const WindowLayout& layout) = 0;
  // Built hidden off-screen, put back at the first activation, then shown.
  virtual void hideOffScreen() = 0;
  virtual bool offScreen() const = 0;
  virtual void restoreOnScreen() = 0;
  virtual void showWindow() = 0;
  // Every icon without its hover border.
  virtual void iconsToRest() = 0;
  // The card's settings menu, through its settings password (the lists' settings links).
  virtual void requestSettingsMenu() {}
  // The same, then next once the password is accepted; what next opens asks for none again.
  virtual void requestSettingsMenuThen(const std::function<void()>& next) {
    requestSettingsMenu();
    if (next) next();
  }

  // ---- the header ----
  virtual void showHeader(const HeaderTexts& h) = 0;
  virtual void setRegDateText(const std::string& text) = 0;
  virtual void setRecordNumberText(const std::string& text) = 0;

  // ---- the card page ----
  // The height of a name label at a font size (the measuring label).
  virtual int nameLabelHeight(double fontSize) = 0;
  virtual void hidePositions(int from, int to) = 0;
  virtual void applyPageLayout(const PageLayout& layout) = 0;
  virtual void setValueText(int position, const std::string& text) = 0;
  virtual void setCardAreaVisible(bool shown) = 0;
  virtual void setDatePanelVisible(bool shown) = 0;
  virtual void setCurrentPageName(const std::string& text) = 0;  // DL_txt
  virtual void setClickedPageName(const std::string& text) = 0;  // LpR1
  virtual void setStartPanelVisible(bool shown) = 0;

  // ---- the page list ----
  virtual void setPageRows(const PageListTexts& rows) = 0;
  virtual void showPageCell(int row, int col) = 0;
  virtual void setPageListVisible(bool shown) = 0;
  virtual void focusPageList() = 0;
  virtual void showUnderline(int left, int top, int width) = 0;
  virtual void hideUnderline() = 0;

  // ---- the record bar ----
  virtual void showScrollValue(int value) = 0;
  virtual void setScrollMax(int max) = 0;
};

}  // namespace card
