#pragma once
// The record card: one record of the open base as pages of name and value labels beside a
// header of the record's ID, name and registration date, with the page list at its left and
// the record bar at its bottom. The window binds its controls to the card's logic
// (CardController) and forwards their events.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "card/card_controller.h"
#include "dynamics/dated_table.h"
#include "dynamics/dynamics_chart.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "card/forms/CardMenuBar.h"
#include "card/forms/CardSettingsPanels.h"
#include "card/forms/KACH.h"
#include "card/forms/NewRecordPanels.h"
#include "card/name_search_box.h"
#include "card/new_records.h"
#include "card/record_list_windows.h"
#include "card/record_search.h"
#include "card/value_editor.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "platform/placement_ui.h"

namespace documents {
class CardDocuments;
}
namespace design {
class CardDesignHooks;
}

namespace card {

class A_A : public platform::Form,
            public CardView,
            public CompanionWindows,
            public EditorViews,
            public dynamics::DatedTableView,
            public NameSearchBoxView {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "A_A";
  using QWidget::hide;
  using QWidget::isVisible;
  using QWidget::show;

  explicit A_A(model::Session& session);
  ~A_A() override;

  CardController& controller() { return *card_; }
  ValueEditorController& editor() { return *editor_; }
  dynamics::DatedTable& datedTable() { return *charts_; }
  dynamics::DynamicsChart& chart() { return *chart_; }
  platform::DrawBox& DI() { return *di_; }
  platform::Panel& PANEL_GR() { return *panelGr_; }
  // The page panel's controls by name (F_COPY, CGr3, BIBOR1, gr_ris, Dinzn, LSaveMAX, ...).
  QWidget& chartControl(const std::string& name) { return *chartControls_.at(name); }
  platform::TextBox& KpMAX() { return *kpMax_; }
  platform::TextBox& KpMIN() { return *kpMin_; }
  // The overlay lines over DI as they stand: MAX, MIN, CENTR, line2(i), Lvert(i).
  platform::Shape* overlayLine(const std::string& name) const;
  // F_COPY and CGr3.
  void F_COPY_Click();
  void CGr3_Click();
  void цветГраф_Click();
  platform::Label& цветГраф() { return *цветГраф_; }
  // The strip over the chart: "ISTGr", "FIOgr", "DDgr".
  platform::Label& chartLabel(std::string_view name) { return *chartLabels_.find(name)->second; }
  NewRecordController& newRecord() { return *newRecord_; }
  NewRecordPanels& newRecordPanels() { return *newPanels_; }
  CardMenuBar& menuBar() { return *menuBar_; }
  // What the card's design windows reach the card through.
  design::CardDesignHooks& designHooks() { return *design_; }
  // A control by the name the layout uses; nullptr for a name the card has not.
  QWidget* findControl(std::string_view name) const;
  // The logic of the record lists and of the search window beside the card.
  CardRecordLists& recordLists() { return *lists_; }
  RecordSearch& search() { return *search_; }
  CardSettingsPanels& settingsPanels() { return *settings_; }
  documents::CardDocuments& documents() { return *documents_; }

  // Public procedures other windows call.
  void IZM_Schit() { card_->IZM_Schit(); }
  void B_KOHEC() { card_->B_KOHEC(); }
  void Form_Resize() { card_->Form_Resize(); }
  void MenuGr_Sel() { card_->MenuGr_Sel(); }
  void MenuGr_SelChange() { card_->MenuGr_SelChange(); }
  void scrolli(std::int32_t record) { card_->scrolli(record); }
  void SCRolli1(std::int32_t record) { card_->SCRolli1(record); }
  // The settings menu: through the settings password, without it, and its option boxes.
  void NNastr_Click() { settings_->menu().NNastr_Click(); }
  void NNastr2() { settings_->menu().NNastr2(); }
  void vvvis() { settings_->menu().vvvis(); }
  void indPRL() { settings_->users().indPRL(); }
  void VISIII() { settings_->users().VISIII(); }

  // The controls, for the tests and the windows that set them.
  platform::Label& Lab1(int k) { return *lab1_.at(static_cast<std::size_t>(k)); }
  platform::Label& Lab2(int k) { return *lab2_.at(static_cast<std::size_t>(k)); }
  int positions() const { return static_cast<int>(lab2_.size()); }
  platform::FlexGrid& MenuGr() { return *menuGr_; }
  platform::ScrollBar& HScroll1() { return *hScroll1_; }
  platform::TextBox& Numtxt() { return *numtxt_; }
  platform::Label& LabDA_TI() { return *labDaTi_; }
  platform::Label& control(const std::string& name);
  platform::Panel& PicPrice() { return *picPrice_; }
  platform::Label& PriceLine(int i) { return *prices_.texts.at(static_cast<std::size_t>(i - 1)); }
  platform::FlexGrid& T_D() { return *tD_; }
  platform::TextBox& TxtPoick() { return *txtPoick_; }
  platform::Panel& RT_D() { return *rtD_; }

  // ---- CardView ----
  WindowGeometry windowGeometry() const override;
  bool windowVisible() const override;
  model::PlacedWindow& placedWindow() override { return placed_; }
  void setWindowWidth(int twips) override { setWidth(twips); }
  void applyLoadPresentation(const LoadPresentation& p) override;
  void applyWindowLayout(const WindowLayout& layout) override;
  void hideOffScreen() override;
  bool offScreen() const override { return Left() < 0; }
  void restoreOnScreen() override;
  void showWindow() override;
  void iconsToRest() override;
  // The settings links of the docked lists open the menu as the settings icon does.
  void requestSettingsMenu() override { NNastr_Click(); }
  void requestSettingsMenuThen(const std::function<void()>& next) override { settings_->menu().NNastr_ClickThen(next); }
  void showHeader(const HeaderTexts& h) override;
  void setRegDateText(const std::string& text) override;
  void setRecordNumberText(const std::string& text) override;
  int nameLabelHeight(double fontSize) override;
  void hidePositions(int from, int to) override;
  void applyPageLayout(const PageLayout& layout) override;
  // The first-use hint placed where it covers no value of the page.
  void placeStartHint();
  void setValueText(int position, const std::string& text) override;
  void setCardAreaVisible(bool shown) override;
  void setDatePanelVisible(bool shown) override;
  void setCurrentPageName(const std::string& text) override;
  void setClickedPageName(const std::string& text) override;
  void setStartPanelVisible(bool shown) override;
  void setPageRows(const PageListTexts& rows) override;
  void showPageCell(int row, int col) override;
  void setPageListVisible(bool shown) override;
  void focusPageList() override;
  void showUnderline(int left, int top, int width) override;
  void hideUnderline() override;
  void showScrollValue(int value) override;
  void setScrollMax(int max) override;

  // ---- CompanionWindows: the windows around the card, from the window registry ----
  bool isVisible(std::string_view window) const override;
  void load(std::string_view window) override;
  void show(std::string_view window) override;
  void hide(std::string_view window) override;
  void bringToFront(std::string_view window) override;
  void unload(std::string_view window) override;
  std::optional<services::TwipsRect> rect(std::string_view window) const override;
  void place(std::string_view window, const services::TwipsRect& r) override;
  void setMinimised(std::string_view window, bool minimised) override;

  // ---- EditorViews ----
  TwipsRect cardRect() const override;
  int cardFrameHeight() const override;
  TwipsRect valueLabelRect(int position) const override;
  TwipsRect nameLabelRect(int position) const override;
  double valueLabelFontSize(int position) const override;
  std::optional<TwipsRect> sameIdListRect() const override { return rect("nPOST"); }
  void render(const EditorModel& model) override;
  void setValueColourPair(int position, int pair) override;
  void focusBox() override;

  // ---- DatedTableView ----
  void renderTable(const dynamics::DatedTableModel& m) override;

  // ---- NameSearchBoxView ----
  void setNameBoxColourPair(int pair) override;

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  bool onQueryUnload(bool byUser) override;
  void onUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr const char* kDesignFont = "Arial";
  static constexpr std::uint32_t kBarColour = 0xE8E0D8u;
  // A label that paints its own back colour.
  static void opaque(platform::Label& label, std::uint32_t colour);

  // The charts page is built in A_A_charts.cpp, the editor's marks in A_A_editor.cpp, the label
  // pool in A_A_pages.cpp.
  void buildControls();
  void buildEditorOverlay();
  void buildChartsArea();
  void buildChartPanel();
  void placeOverlays();
  void placeDecorations(const dynamics::DatedTableModel& m);
  void buildNewRecordPanels();
  void buildLabelPool();
  platform::Label* makeLabel(const std::string& name, const std::string& caption = {});
  platform::Label* makeButton(const std::string& name, const std::string& caption);
  void buildNameSearchBox();
  void placeDesigned(QWidget& w, const std::string& name);
  QFont labelFont(double size, bool bold, const std::string& family) const;
  platform::Form* companion(std::string_view window) const;

  platform::PlacedForm placed_;
  std::unique_ptr<design::CardDesignHooks> design_;
  // The forecast window beside the card.
  std::unique_ptr<Forecast> forecast_;
  // The charts page's table; the chart beside it belongs to the charts window.
  std::unique_ptr<dynamics::DatedTable> charts_;
  platform::Panel* fonPic4Graf_ = nullptr;
  platform::Panel* pic4Graf_ = nullptr;
  platform::FlexGrid* tD_ = nullptr;
  platform::Panel* rtD_ = nullptr;
  platform::Label* mtD_ = nullptr;
  std::unique_ptr<dynamics::DynamicsChart> chart_;
  platform::DrawBox* di_ = nullptr;
  std::unique_ptr<platform::DrawBoxCanvas> diCanvas_;
  platform::Panel* panelGr_ = nullptr;
  platform::TextBox* kpMax_ = nullptr;
  platform::TextBox* kpMin_ = nullptr;
  std::map<std::string, QWidget*, std::less<>> chartControls_;
  std::map<std::string, platform::Shape*, std::less<>> overlays_;
  // The strip over the chart (ISTGr, FIOgr, DDgr) and the decorations Ukr1, Ukr2 (in the
  // splitter PicC), vDI and nDI (in DI); the back colour their bands were shaded for.
  std::map<std::string, platform::Label*, std::less<>> chartLabels_;
  platform::Shape* ukr1_ = nullptr;
  platform::Panel* picC_ = nullptr;
  platform::ImageBox* ukr2_ = nullptr;
  platform::Panel* vDI_ = nullptr;
  platform::Panel* nDI_ = nullptr;
  std::optional<std::uint32_t> decorationBack_;
  platform::Label* цветГраф_ = nullptr;
  std::unique_ptr<documents::CardDocuments> documents_;
  std::unique_ptr<CardController> card_;
  std::unique_ptr<ValueEditorController> editor_;
  std::unique_ptr<NewRecordPanels> newPanels_;
  std::unique_ptr<NewRecordController> newRecord_;
  std::unique_ptr<CardRecordLists> lists_;
  std::unique_ptr<RecordSearch> search_;
  platform::TextBox* txtPoick_ = nullptr;
  std::unique_ptr<NameSearchBox> nameBox_;
  platform::AppliedColours nameBoxColours_;
  std::unique_ptr<CardMenuBar> menuBar_;
  std::unique_ptr<CardSettingsPanels> settings_;
  // The editor's marks on the card: the frames Shape1(0), (1) and (3), the name underline, the
  // backdrop of an expanded text, the hints, the price panel.
  std::array<platform::Shape*, 4> shape1_{};
  platform::Label* pod_ = nullptr;
  platform::Panel* e100_ = nullptr;
  platform::Label* lMaxText_ = nullptr;
  platform::Label* f2_12_ = nullptr;
  platform::Panel* picPrice_ = nullptr;
  platform::Label* priceTitle_ = nullptr;
  ListLabels prices_;
  platform::AppliedColours applied_;
  // Controls by the names the layout uses.
  std::map<std::string, QWidget*, std::less<>> named_;
  std::vector<platform::Label*> lab1_, lab2_, lab22_, label4_, per_, perD_;
  platform::FlexGrid* menuGr_ = nullptr;
  platform::ScrollBar* hScroll1_ = nullptr;
  platform::TextBox* numtxt_ = nullptr;
  platform::Label* labDaTi_ = nullptr;
  platform::Label* daTi_ = nullptr;
  platform::Label* pod2_ = nullptr;
  platform::Shape* picture4_ = nullptr;
  platform::Panel* starrt_ = nullptr;
  platform::CheckBox* pookaz_ = nullptr;
  LoadPresentation presentation_;
  double headerFontSize_ = 12;
  bool unloading_ = false;
};

}  // namespace card
