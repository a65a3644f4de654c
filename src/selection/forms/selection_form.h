#pragma once
// What the two selection windows share: the cells as real controls created on demand and
// never destroyed, the controls around them, and the showing of the window state of
// selection::SelectionWindow after every event.

#include <QPushButton>
#include <QTimer>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "rfa/calculation.h"
#include "selection/selection_exports.h"
#include "selection/selection_window.h"
#include "selection/state_menus.h"

class QPushButton;

namespace selection::forms {

// A label of the selection windows: Arial 8 with its caption, placed in twips.
platform::Label* placedLabel(QWidget* parent, const std::string& caption, int left, int top, int width, int height);

// The controls of one cell.
struct CellControls {
  platform::Label* Label1 = nullptr;  // name
  platform::Label* Label2 = nullptr;  // count caption
  platform::ListBox* List1 = nullptr;
  platform::TextBox* Text1 = nullptr;
  platform::TextBox* Text2 = nullptr;
  std::array<platform::Label*, 4> ops{};  // Label4 "  >", Label5 " >=", Label6 " =<", Label7 "  <"
  platform::Label* Label8 = nullptr;
  platform::Label* TTE = nullptr;
  platform::TextBox* TTTe = nullptr;
};

class SelectionForm : public platform::Form {
  Q_OBJECT
 public:
  SelectionForm(model::Session& session, std::string className, WindowKind kind);
  ~SelectionForm() override;

  // ВЫБРАТЬ; other windows call it for a fresh selection.
  void VIBO_Click();

  SelectionWindow& state() { return *window_; }
  // The controls, for tests.
  int createdCells() const { return static_cast<int>(cells_.size()); }
  const CellControls& cellControls(int cell) const { return cells_.at(static_cast<std::size_t>(cell - 1)); }
  platform::Label& Label10() { return *label10_; }
  platform::FlexGrid& Grid3() { return *grid3_; }
  platform::ListBox* FGr7() { return fgr7_; }
  platform::Panel* PicNastr() { return picNastr_; }
  platform::Panel& PiDt() { return *piDt_; }
  platform::Calendar& dVIB() { return *dVIB_; }
  platform::Panel* starrt() { return starrt_; }
  platform::CheckBox& SSCheck1() { return *ssCheck1_; }
  platform::ScrollBar& VScroll1() { return *vScroll1_; }
  // The panel of state-menu commands.
  platform::Panel& texKach() { return *texKach_; }
  platform::TextBox& Tins() { return *tins_; }
  platform::Label& Lank_name() { return *lankName_; }
  QPushButton& stateButton(const std::string& name) { return *stateButtons_.at(name); }
  StateMenuPanel& stateMenus() { return *stateMenus_; }
  platform::Label* NNastr() { return stateToggle_; }
  void showStatePanel(bool on);
  // The decomposition panel.
  platform::Panel& INFORMi() { return *informi_; }
  platform::Label& Label18() { return *label18_; }
  QPushButton& decompositionButton(const std::string& name) { return *decompButtons_.at(name); }
  void showDecompositionPanel();
  // The exports: the selection on the clipboard, and as a spreadsheet file; tests put in
  // their own writer and viewer.
  void Command1_Click();
  void VEXL_Click();
  void setExportHooks(SheetOpener open, FileShower show);
  QPushButton& Command1() { return *command1_; }
  QPushButton& VEXL() { return *vexl_; }
  QPushButton* VIBOiskl() { return viboIskl_; }
  platform::MenuItem* subEXP() { return subExp_; }
  void prepareForCode(services::BeforeShow before) override;
  // VIB2's analysis menu: 0 statistics tables, 1 correlation analysis, 2 regression-factor
  // analysis, 3 the table editor, 4 the comparison of two selections.
  void Mnu7_Click(int i);
  platform::Label* Mnu7(int i) { return mnu7_.at(static_cast<std::size_t>(i)); }
  // VIB2's pictures img1, img2 and img5 of the analysis menu's items 0, 1 and 2.
  platform::Label* img(int i) { return img_.at(static_cast<std::size_t>(i)); }
  // "Таблица выборки": the list report for a selection of at most 10 000 records.
  void openListReport();
  platform::MenuItem* paymentsItem() { return payments_; }
  // VIB2's frame "достоверность разности групп" with "1 выборка" and "2 выборка".
  QWidget* SSFrame1() { return ssFrame1_; }
  QPushButton* Command4() { return command4_; }
  QPushButton* Command5() { return command5_; }
  void Command4_Click();
  void Command5_Click();
  // VIB2_COM's label "video": the video links of the selection.
  platform::Label* LVIDE() { return lvide_; }
  void LVIDE_Click();
  // Shows the exclusion window (modeless).
  void showExclusion();
  // Runs a command of the window and shows its result, as an event of a control does.
  void run(const std::function<void()>& command);

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onDeactivate() override;
  void onResize() override;
  void onUnload() override;

 private:
  static constexpr int kOldCellWidth = 2025;
  // The picture behind the cells.
  static std::string backgroundPath(const model::Session& s);
  // Passes the control's focus changes to the handler (true = gained).
  void watchFocus(QWidget& watched, std::function<void(bool)> onFocus);
  // The window's parts are built in selection_form_panels.cpp, selection_form_main.cpp,
  // selection_form_old.cpp, selection_form_menus.cpp and selection_form_cells.cpp; the state
  // is shown in selection_form_redisplay.cpp.
  void buildStatePanel();
  void buildDecompositionPanel();
  void buildComparisonFrame();
  // Runs a state-menu command; a changed menu refreshes the conditions and runs the selection.
  void stateCommand(const std::function<bool()>& command);
  class Frame;
  void buildMain();
  void buildOld();
  void buildCommon();
  void buildMenus();
  CellControls makeCell(int index);
  void wireCell(int index);
  void placeCell(int index, int L, int T);
  void apply();
  void applyCell(int index, const CellModel* m);
  void applyStyle(int index, const CellModel& m);
  void applyAround();
  platform::Label* label(QWidget* parent, const std::string& caption, int left, int top, int width, int height);

  WindowKind kind_;
  std::unique_ptr<Frame> frame_;
  std::unique_ptr<SelectionWindow> window_;
  QWidget* body_ = nullptr;
  std::vector<CellControls> cells_;
  int layoutSerial_ = -1, paintSerial_ = -1, heightSerial_ = -1, fontSerial_ = -1, grid3Serial_ = -1, fgr7Serial_ = -1;
  bool painting_ = false;
  QTimer settle_;

  platform::Label* label10_ = nullptr;
  platform::FlexGrid* grid3_ = nullptr;
  platform::ListBox* fgr7_ = nullptr;
  platform::ScrollBar* vScroll1_ = nullptr;
  platform::ScrollBar* gScroll1_ = nullptr;
  platform::CheckBox* ssCheck1_ = nullptr;
  platform::CheckBox* cNo_ = nullptr;
  QPushButton* vibo_ = nullptr;
  platform::Label* comAll_ = nullptr;
  platform::Label* labvib_ = nullptr;
  platform::Label* clsOgr_ = nullptr;
  platform::Label* oochis_ = nullptr;
  platform::Label* imN_ = nullptr;
  platform::Label* image7_ = nullptr;
  platform::Panel* picNastr_ = nullptr;
  platform::CheckBox* chFon_ = nullptr;
  platform::TextBox* tCol_ = nullptr;
  platform::TextBox* tRow_ = nullptr;
  platform::ImageBox* fon_ = nullptr;
  platform::Panel* piDt_ = nullptr;
  platform::Calendar* dVIB_ = nullptr;
  platform::Panel* starrt_ = nullptr;
  platform::CheckBox* vib2pook_ = nullptr;
  std::unique_ptr<StateMenuPanel> stateMenus_;
  platform::Panel* texKach_ = nullptr;
  platform::TextBox* tins_ = nullptr;
  platform::Label* lankName_ = nullptr;
  std::map<std::string, QPushButton*> stateButtons_;
  QPushButton* viboIskl_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* vexl_ = nullptr;
  platform::MenuItem* subExp_ = nullptr;
  platform::MenuItem* payments_ = nullptr;
  std::array<platform::Label*, 5> mnu7_{};
  std::array<platform::Label*, 3> img_{};
  QWidget* ssFrame1_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command5_ = nullptr;
  platform::Label* lvide_ = nullptr;
  platform::Clipboard clipboard_;
  SheetOpener openSheet_;
  FileShower showFile_;
  platform::Panel* informi_ = nullptr;
  platform::Label* label18_ = nullptr;
  std::map<std::string, QPushButton*> decompButtons_;
  platform::Label* stateToggle_ = nullptr;  // VIB2's NNastr
  bool menusChanged_ = false;
};

// ВЫБРАТЬ of the main selection window for the analyses, loading the window unseen when it
// is not loaded.
class WindowSelectionRunner : public rfa::SelectionRunner {
 public:
  explicit WindowSelectionRunner(model::Session& session) : session_(session) {}
  void VIBO_Click() override;

 private:
  model::Session& session_;
};

}  // namespace selection::forms
