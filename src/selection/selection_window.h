#pragma once
// The two selection windows without their controls: loading, the layout of the grid of
// cells (FLOAD), resizing, the first activation, the warning on leaving, the display modes,
// scrolling and paging, the settings panel and the window's settings file, ВЫБРАТЬ, and the
// editing of the conditions in the cells (condition_editing.cpp). The window shows what
// this state holds; every command bumps the serial of what it changed.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/form_settings.h"
#include "selection/selection_cells.h"

namespace model {
class Session;
}

namespace selection {

inline constexpr std::string_view kMainKey = "VIB2_COM";
inline constexpr std::string_view kOldKey = "VIB2";
inline constexpr std::string_view kNotRunWarning = "Вы НЕ нажали КНОПКУ ВЫБРАТЬ";
inline constexpr std::string_view kTooManyForList = "В выборке > 10 000 позиций";
inline constexpr std::string_view kPressSelect = "нажмите кнопку <ВЫБРАТЬ>";
inline constexpr std::string_view kMainCaption = "ВЫБРАТЬ ДАННЫЕ ДЛЯ АНАЛИЗА   ";

// Defaults and limits of the cell settings.
inline constexpr int kDefaultCellWidth = 2230, kDefaultCellHeight = 2500;
inline constexpr int kMinCellWidth = 1700, kMaxCellWidth = 8000;
inline constexpr int kMinCellHeight = 1500, kMaxCellHeight = 8000;
inline constexpr int kMinListFont = 4, kMaxListFont = 40;

// The window around the state: its geometry in twips and its state.
class SelectionFrame : public model::PlacedWindow {
 public:
  virtual bool minimized() const { return false; }
  virtual bool maximized() const { return false; }
  virtual void setWidth(double width) = 0;
  // The design font size of the state lists (the template list's).
  virtual int listDesignFontSize() const { return 8; }
  // Whether the program folder holds the background picture.
  virtual bool backgroundExists() const { return false; }
};

struct ControlPos {
  int left = 0, top = 0;
  bool operator==(const ControlPos&) const = default;
};

// Where the controls around the grid stand after a resize (main window).
struct AroundGrid {
  ControlPos ImN, VIBOiskl, Image7, LVIDE, texKach, VIBO, Label10, SSCheck1, CNo, GScroll1, ComALL, Labvib, ClsOGR,
      OOCHIS, FGr7, INFORMi;
  int FGr7Width = 0, FGr7Height = 0;
  int VScroll1Top = 0;
  int PicNastrTop = 0;
};

// What the window's controls know of their own size, needed by the placements.
struct ControlSizes {
  int GScroll1Width = 1500;
  int VScroll1Height = 4000;
  int INFORMiWidth = 4000, INFORMiHeight = 3000;
};

struct ScrollState {
  int max = 0, smallChange = 1, largeChange = 1, value = 0;
  bool visible = true;
  bool operator==(const ScrollState&) const = default;
};

// Where the calendar panel stands and what it shows.
struct CalendarState {
  bool visible = false;
  int cell = 0, box = 0;  // CalendarTarget: box 1 = low, 2 = high; 0 = none
  double day = 0;         // the date the calendar is set to
};

class SelectionWindow {
 public:
  SelectionWindow(model::Session& s, WindowKind kind, SelectionFrame& frame, ControlSizes sizes = {});

  WindowKind kind() const { return kind_; }
  std::string_view key() const { return kind_ == WindowKind::Main ? kMainKey : kOldKey; }

  // ---- lifecycle (the window's events) ----
  void load();
  void resize();
  void activate();
  void deactivate();
  void unload();
  // Writes the settings file that a resize left to write (the window calls it when a
  // resize has settled, and the unload does).
  void flushSettings();

  // ---- ВЫБРАТЬ ----
  void VIBO_Click();

  // ---- the grid ----
  void FLOAD();
  void Pg();
  void cle();
  void hhh();
  void VIBOR();
  // The reminder to run the selection first (the comparison of two selections asks for it).
  void kluh();

  // ---- modes, scrolling, paging ----
  void allParameters(bool fromMenu = true);  // ComALL (false), VPP (true)
  void markedOnly();                         // Labvib, VIBR, ComVib
  void VScroll1_Change(int value);
  void GScroll1_Change(int value);
  void setScrollBarFocused(bool on) { scrollBarFocused_ = on; }
  void pageBack();
  void pageForward();

  // ---- display switches and the settings panel ----
  void SSCheck1_MouseUp(int value);
  void CNo_Click(int value);
  void ImN_Click();
  void NASTR_2x2_Click();
  void Izak3_Click();
  void NNEsc_Click();
  void cellWidthStep(int sign);
  void cellHeightStep(int sign);
  // i = 0 bigger, 1 smaller.
  void Mw12_Click(int i);
  void ChFon_MouseUp(int value);
  void gridBoxKeyUp(bool columns, const std::string& text);
  void statisticsSwitch(int element, int value);
  // The list report command; true when the report is to be shown.
  bool VVibor_Click();
  // VIB2's start panel.
  void L_OK_Click();
  void VIB2pook_MouseUp(int value);

  // ---- editing (condition_editing.cpp) ----
  int cellParamOf(int cell) const;
  // The states of the list's selected rows, in list order.
  // Every row of the list: its state and whether it is selected, in list order.
  void List1_Click(int cell, const std::vector<std::pair<int, bool>>& rows);
  void List1_GotFocus(int cell);
  void List1_MouseUp(int cell);
  // Key codes 33 and 34 page; true when the key paged.
  bool cellKeyUp(int cell, int key);
  // label 4 "  >", 5 " >=", 6 " =<", 7 "  <".
  void operatorLabel_Click(int cell, int label);
  // box 1 = low (Text1), 2 = high (Text2).
  int boundKeyPress(int cell, int box, int key, const std::string& text);
  void boundKeyUp(int cell, int box, int key, const std::string& text);
  void boundClick(int cell, int box, const std::string& text);  // MouseUp (VIB2: GotFocus)
  void boundLostFocus(int cell, int box, const std::string& text);
  // highText: the text of the cell's high box now.
  void calendarPick(double day, const std::string& highText);
  void calendarMouseUp();
  void La77_Click();
  void fragmentChange(int cell, const std::string& text);
  void fragmentKeyUp(int cell);
  void Label1_Click(int cell);
  // FGr7: the row under the cursor and whether it is selected now.
  void FGr7_MouseUp(int row, bool selected);
  void FGr7_MouseUp2(int row, bool selected, bool refill = true);
  void ClsOGR_Click();
  void OOCHIS_Click();
  void subCLS_Click() { OOCHIS_Click(); }

  // ---- what the window shows ----
  // A change of one bound box (box 1 low, 2 high) or fragment box (box 3) of a cell.
  struct BoxText {
    int cell = 0, box = 0;
    std::optional<std::string> text;
    std::optional<std::uint32_t> fore, back;
  };
  struct View {
    bool visible = false;
    std::string caption;
    // The grid.
    int GridColumns = 0, GridRows = 0, CellArrayTop = 0, VisibleCellCount = 0;
    int NextCellToCreate = 2;
    std::string TCol = "5", TRow = "5";
    int cellWidth = kDefaultCellWidth, cellHeight = kDefaultCellHeight;
    std::vector<ControlPos> cellPos;  // cells 1..VisibleCellCount: L, T
    int layoutSerial = 0;
    CellPage page;
    int paintSerial = 0;
    bool cleared = false;
    int stateListHeight = 1590;
    int listHeightSerial = 0;
    int listFontSize = 0;  // 0: the design size
    int listFontSerial = 0;
    ScrollState VScroll1, GScroll1;
    AroundGrid around;
    // Label10, Grid3 (rows 1..ParamCount: columns 2 and 3).
    std::string Label10;
    std::vector<std::pair<std::string, std::string>> grid3;
    int grid3Serial = 0;
    // FGr7: items and their selection.
    std::vector<std::string> FGr7Items;
    std::vector<bool> FGr7Selected;
    int FGr7Serial = 0;
    int FGr7Height = 0, OOCHISTop = 0;
    bool settingsPanel = false;
    bool ChFon = false, ChTekDate = false;
    std::vector<int> Chek;  // 0..10
    bool background = false;
    bool busy = false;
    CalendarState calendar;
    // Texts the edits put into boxes (the calendar's pick, an accepted date, a cleared box).
    std::vector<BoxText> boxTexts;
    // Cells whose name label or operator labels changed (the window restyles them).
    std::vector<int> restyled;
    // A bound box to take the focus (cell, box).
    std::optional<std::pair<int, int>> focusBox;
    bool focusVIBO = false;
    bool startPanel = false;
    bool startPanelCheck = false;
  };
  const View& view() const { return v_; }
  // The box texts and focus requests are taken once by the window.
  std::vector<BoxText> takeBoxTexts() { return std::exchange(v_.boxTexts, {}); }
  std::vector<int> takeRestyled() { return std::exchange(v_.restyled, {}); }
  std::optional<std::pair<int, int>> takeFocusBox() { return std::exchange(v_.focusBox, std::nullopt); }

  int markedCount() const { return markedCount_; }
  bool activated() const { return activated_ != 0; }
  // The old window's own display mode.
  bool markedOnlyMode() const;

 private:
  void save(int takeGeometry);
  void fillParamList();
  void setupGrid3();
  void placeAround();
  void layoutPlacements();
  void setTodayBoundsIfEmpty();
  void warnIfChanged();
  void afterModeChange(int fgr7HeightCut);
  void cellSizeStep(std::int16_t& size, int fallback, int low, int high, int sign);
  int todayDay() const;
  model::FormGeometry ownGeometry() const;
  void acceptTypedDate(int cell, int box, const std::string& text, bool writeSettings);
  void emptyLabel10() { v_.Label10.clear(); }
  void restyle(int cell);
  CellModel* cellModel(int cell);

  model::Session& s_;
  WindowKind kind_;
  SelectionFrame& frame_;
  ControlSizes sizes_;
  View v_;
  int activated_ = 0;
  int markedCount_ = 0;
  bool scrollBarFocused_ = false;
  bool oldMarkedOnly_ = false;
  bool listGuard_ = false;
  bool pendingWrite_ = false;
};

}  // namespace selection
