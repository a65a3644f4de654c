#pragma once
// The card's page set in the settings window (section "Меню МУЛЬТИ-ФОРМЫ АНКЕТ и ГРАФИКОВ"):
// 21 page-name boxes over a scroll bar, the whole questionnaire (Grid3) whose rows are
// clicked into the chosen page's list, and the chosen page's positions (Grid4); buttons
// insert, delete and move pages and positions, and two labels and a check box set the
// page's kind. Every edit goes into the base's page arrays at once.
//
// The editor works on the page of its chosen box, its own field: the page the card shows
// (CurrentCardPage and the page's position count belong to the card) is neither read nor
// written here, and an open card lays its page out anew after a kind change only when it
// shows the page edited.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace model {
class Session;
struct Base;
}  // namespace model

namespace settings {

inline constexpr int kPageBoxes = 21;
inline constexpr const char* kPagesInOrderText = "Создавайте пункты по порядку";
inline constexpr const char* kChoosePageText =
    "Укажите (или напечатайте-создайте по порядку) пункт меню в 1-м столбце <Создайте пункт МЕНЮ>";
inline constexpr const char* kFirstDynamicDateText =
    "ПЕРВЫЙ параметр в наборе <ТАБЛИЦА - ГРАФИКИ> должен быть динамическая дата (с опцией <ТАБЛИЦА-ГРАФИКИ>)";
inline constexpr const char* kOwnDynamicDateText =
    "Динамическая дата должна быть СВОЯ для этой группы меню и СТАВИТСЯ ТОЛЬКО НА ПЕРВУЮ позицию";
inline constexpr const char* kDynamicPictureText = "Динамическая КАРТИНКА в <ТАБЛИЦА-ГРАФИКИ> НЕ ИСПОЛЬЗУЕТСЯ";

// Colours &HBBGGRR, and the system's highlight-text colour.
inline constexpr std::uint32_t kChosenBack = 0xFFFFFFu;
inline constexpr std::uint32_t kBoxBack = 0xE0E0E0u;
inline constexpr std::uint32_t kHighlightText = 0x8000000Eu;

// What the section shows.
struct PageSetModel {
  std::array<std::string, kPageBoxes> boxText;
  std::array<std::uint32_t, kPageBoxes> boxBack{};
  int scrollValue = 0, scrollMax = 0;
  // Rows 0..ParamCapacity, three cells each.
  std::vector<std::array<std::string, 3>> grid3;
  std::vector<std::array<std::string, 3>> grid4;
  // The back colour of column 1 of each Grid4 row, and the cell last clicked.
  std::vector<std::uint32_t> grid4Shade;
  std::optional<std::pair<int, int>> grid4Marked;
  int grid4TopRow = 1;
  bool kindLabelsShown = false;
  std::array<std::uint32_t, 2> kindBack{0xC0C0C0u, 0xC0C0C0u};
  std::array<std::uint32_t, 2> kindFore{0x404040u, 0x404040u};
  bool hintShown = false;
  int hideMenu = 0;  // CVisMenu
  int hintOff = 0;   // p2ookaz
};

// The card, as far as the editor reaches it.
class PageSetHost {
 public:
  virtual ~PageSetHost() = default;
  virtual bool cardOpen() const { return false; }
  virtual bool cardVisible() const { return false; }
  // The page the card shows.
  virtual int cardPage() const { return -1; }
  // The card lays its current page out anew, as its page list does for the page selected.
  virtual void relayoutCardPage() {}
  virtual void showCardPageList(bool /*shown*/) {}
  // The main window's settings file, written with its geometry.
  virtual void saveMainSettings() {}
  virtual void focusBox(int /*box*/) {}
};

// Every parameter without a full name takes its name as its full name, as the page set's
// list names it.
void fillMissingFullNames(model::Base& b);

class PageSetEditor {
 public:
  PageSetEditor(model::Session& s, PageSetHost& host);

  const PageSetModel& model() const { return m_; }
  // The page the chosen box shows; nullopt until a box is chosen.
  std::optional<int> chosenPage() const;
  int selectedRow() const { return selected_; }
  // The highest page allotted.
  int capacity() const;

  // The fill at the window's load: the page arrays allotted to PageCount + 40, the grids,
  // the boxes from page 0.
  void load();
  void SC3_Change(int value);
  void T3_Click(int box);
  // A key typed into a box: the key that passes (0 dropped).
  int T3_KeyPress(int box, int key);
  void T3_KeyUp(int box, int key, const std::string& text);
  void T3_KeyDown(int box, int key);
  void Grid3_Click(int row);
  void Grid4_Click(int row, int col);
  void LabAnkDin_MouseUp(int index);
  void Check1_MouseUp(int value);
  void CVisMenu_MouseUp(int value);
  void p2ookaz_MouseUp(int value);
  // The position buttons: INS, DEL, down, up, clear all.
  void Komanda15_Click();
  void Komanda17_Click();
  void Komanda14_Click();
  void Komanda3_Click();
  void Komanda18_Click();
  // The page buttons: INS, DEL, down, up.
  void Komanda20_Click();
  void Komanda19_Click();
  void Komanda21_Click();
  void Komanda22_Click();

  void perest_GIX(int step, int page);
  void Grid4ris(int mode);
  void COL3();
  void GIXDIN();

 private:
  void fillGrid3();
  int page() const { return (chosen_ ? *chosen_ : 0) + m_.scrollValue; }
  int kindOf(int page) const;
  void setKind(int kind, bool onlyVisibleCard);

  model::Session& s_;
  PageSetHost& host_;
  PageSetModel m_;
  std::optional<int> chosen_;
  int selected_ = 0;
  std::string editText_;
};

}  // namespace settings
