#pragma once
// What the two selection windows share: the cells as real controls created on demand and
// never destroyed, the controls around them, and the showing of the window state of
// selection::SelectionWindow after every event.

#include <QTimer>
#include <array>
#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "rfa/calculation.h"
#include "selection/selection_window.h"

class QPushButton;

namespace selection::forms {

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
  // Runs a command of the window and shows its result, as an event of a control does.
  void run(const std::function<void()>& command);

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onDeactivate() override;
  void onResize() override;
  void onUnload() override;

 private:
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
  int layoutSerial_ = -1, paintSerial_ = -1, heightSerial_ = -1, fontSerial_ = -1, grid3Serial_ = -1,
      fgr7Serial_ = -1;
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
