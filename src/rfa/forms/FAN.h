#pragma once
// The regression-factor analysis window (" РЕГРЕССИОННО-ФАКТОРНЫЙ АНАЛИЗ   "): the yellow
// criterion list, the factor table and the general list of parameters, the function list
// with its degree labels, the calculation with its result sheet and the bar chart of the
// factor weights, the options panel, the experiment table, the leave-one-out estimate and
// the commands that open the result, forecast and selection windows. The rules live in
// src/rfa; the window binds the controls to them.

#include <QColor>
#include <QGradient>
#include <QPushButton>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "rfa/calculation.h"
#include "rfa/function_setup.h"
#include "rfa/leave_one_out.h"
#include "rfa/rfa_window.h"

namespace platform {
class BusyCursor;
}

namespace rfa::forms {

class FAN : public platform::Form, public rfa::FunctionSetupView, public rfa::LeaveOneOutView {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "FAN";
  explicit FAN(model::Session& session);
  ~FAN() override;

  // The controls the tests and the other windows reach.
  platform::DrawBox& Pic() { return *pic_; }
  platform::ListBox& FlexKrit2() { return *flexKrit2_; }
  platform::ListBox& FGr7() { return *fgr7_; }
  platform::FlexGrid& FGr1Grid() { return *fgr1_; }
  platform::FlexGrid& FGr2Grid() { return *fgr2_; }
  platform::FlexGrid& Grid2() { return *grid2_; }
  platform::FlexGrid& Grid22() { return *grid22_; }
  platform::Label& label(const char* name);
  platform::CheckBox& check(const char* name);
  platform::Panel& panel(const char* name);
  platform::TextBox& textBox(const char* name);
  QPushButton& button(const char* name);
  platform::ImageBox& image(const char* name);
  const rfa::FanWindowState& state() const { return state_; }
  // The canvas the sheet is drawn on; tests may put a recording one in its place.
  void setSheetCanvas(services::Canvas* canvas);

  // The handlers, as the controls raise them.
  void Command3D1_Click();
  void Command3_Click();
  void FlexKrit2_Click();
  void FGr7_Click();
  void FGr7_MouseMove();
  void FGr1_Click();
  void FGr2_DblClick();
  void Ctep1_Click();
  void Ctep01_Click();
  void CClear_Click();
  void deact();
  void MKrit_Click();
  void menu3_Click();
  void kalen2_Click();
  void IFmenu_Click();
  void LaTabl_Click();
  void ComMinMax_Click();
  void F_COPY_Click();
  void DOP_PROGN_Click();
  // The what-if calculator of the function under study, and the editor of the stored functions.
  void ComCOPY_Click();
  void Изображение1_Click();
  void GRR_Click();
  void GRAF3_Click();
  void KGST_Click();
  void Command2_Click();
  void RASCHET_Click();
  void opt22_Click();
  void OPP3_Click();
  void Kom1_Click();
  void LsaveF_Click();
  void LfonFON_Click();
  void LfonPIC_Click();
  void help_Click();
  // An option control of the sheet, with a check box's value.
  void option(const char* control, int value = 0);
  // The resize's settings write, which waits until the size settles.
  void resizeSettled();
  bool resizeWritePending() const;

  // FunctionSetupView
  services::Grid& FGr1() override;
  services::Grid& FGr2() override;
  void setGeneralListSelected(int item, bool on) override;
  void showFunctionList() override;
  int windowHeight() const override { return Height(); }
  int functionListHeight() const override;
  void setFunctionListHeight(int twips) override;
  void commandsChanged() override { refreshCommands(); }
  void clearFactorTableColours() override;

  // LeaveOneOutView
  void setBusy(bool on) override;
  void showMinusOneChart(const model::TextGrid& table) override;

 protected:
  void onLoad() override;
  void onResize() override;
  void onUnload() override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // The calculation button's hover text in the hint label.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kDesignedWidth = 24000;
  static constexpr int kDesignedHeight = 11000;
  static constexpr const char* kArrowUp = "▲";
  static constexpr const char* kArrowDown = "▼";
  static constexpr const char* kArrowLeft = "◄";
  static constexpr const char* kArrowRight = "►";

  class SheetView;
  // The parts are built in FAN_sheet.cpp, FAN_lists.cpp, FAN_commands.cpp and FAN_options.cpp.
  void build();
  void buildLists();
  void buildSheet();
  void buildCommands();
  void buildOptionsPanel();
  void buildHints();
  void fillLists();
  void showChecks();
  void refresh();
  void placeDetails();
  void refreshCommands();
  void showExperimentTables();
  void saveSettings();
  void applyLayout();
  void showBackgroundPicture(const std::string& path);
  void afterOption(const std::string& control);
  // Hands a table to a chart window that takes it, then shows the window by its code.
  void handOver(const char* className, int code, const model::TextGrid& table);

  platform::Label* addLabel(QWidget* parent, const char* name, const std::string& caption, int left, int top, int width,
                            int height);
  platform::CheckBox* addCheck(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                               int width);
  QPushButton* addButton(QWidget* parent, const char* name, const std::string& caption, int left, int top, int width,
                         int height);
  platform::Panel* addPanel(QWidget* parent, const char* name, int left, int top, int width, int height);
  platform::ImageBox* addImage(QWidget* parent, platform::ImageBox* image, const char* name);
  // A decorative picture painted from colour stops top to bottom, with a line along its top
  // edge where one is given.
  platform::ImageBox* addBackdrop(QWidget* parent, const char* name, const QGradientStops& stops,
                                  std::optional<QColor> topLine = std::nullopt);

  rfa::FanWindowState state_;
  // A SheetView: the files of the window reach it as the calculation's view.
  std::unique_ptr<rfa::CalculationView> sheetView_;
  std::unique_ptr<platform::DrawBoxCanvas> picCanvas_;
  services::Canvas* canvas_ = nullptr;
  platform::Clipboard clipboard_;
  std::unique_ptr<platform::BusyCursor> busy_;
  platform::Timer* resizeTimer_ = nullptr;
  bool resizePending_ = false;
  std::uint32_t picLabelColour_ = rfa::kWhite;  // the colour LfonPIC shows, the next choice
  std::string picturePath_;                     // the background picture shown, as read last
  std::filesystem::file_time_type pictureStamp_{};

  platform::DrawBox* pic_ = nullptr;
  platform::ImageBox* forPic_ = nullptr;
  platform::ListBox* flexKrit2_ = nullptr;
  platform::ListBox* fgr7_ = nullptr;
  platform::FlexGrid* fgr1_ = nullptr;
  platform::FlexGrid* fgr2_ = nullptr;
  platform::FlexGrid* grid2_ = nullptr;
  platform::FlexGrid* grid22_ = nullptr;
  platform::Shape* shape2_ = nullptr;
  platform::Shape* shFan1_ = nullptr;
  std::map<std::string, platform::Label*, std::less<>> labels_;
  std::map<std::string, platform::CheckBox*, std::less<>> checks_;
  std::map<std::string, platform::Panel*, std::less<>> panels_;
  std::map<std::string, platform::TextBox*, std::less<>> texts_;
  std::map<std::string, QPushButton*, std::less<>> buttons_;
  std::map<std::string, platform::ImageBox*, std::less<>> images_;
};

}  // namespace rfa::forms
