/*
 * Draws the list report held by report_ into a grid and keeps its options in the session's
 * windowOptions. An option or column click changes the session or the report first, and then
 * ZAPOLN_TABL2 refills the whole table; a range caption goes through ZAPOLN_TABL instead. Each
 * activation refills the table too, so the report follows the current selection. The column panel
 * pic3_ lies over the table and starts hidden. Settings are stored on an option click, and on
 * resizing once the window has been activated.
 */
#include "selection/forms/VIB2_VIBORKA2.h"

#include <cstdlib>

#include "card/forms/A_A.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "platform/colours.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "selection/forms/selection_form.h"
#include "services/clipboard_tables.h"
#include "services/structure_save.h"
#include "settings/forms/TEXsave.h"

namespace selection::forms {
namespace {

// Positions and widths here are in twips, as setTwipsGeometry takes them.
constexpr int kGridTop = 1400, kReddTop = 480, kReddLeft = 4200;
constexpr std::array<int, 5> kReddWidths{900, 900, 1200, 1200, 1200};
const char* const kReddCaptions[] = {"выбрать", "1 - 250", "251 ... 500", "500 ... 750", "750 ... 1000"};

}  // namespace

platform::Label* VIB2_VIBORKA2::label(QWidget* parent, const std::string& caption, int left, int top, int width,
                                      int height) {
  return placedLabel(parent, caption, left, top, width, height);
}

VIB2_VIBORKA2::VIB2_VIBORKA2(model::Session& session) : Form(session, ClassName), report_(session) {
  setCaption(std::string(kListReportCaption));
  platform::setTwipsGeometry(*this, 1200, 900, 13000, 9000);
  setMouseTracking(true);

  ldiap_ = label(this, "", 200, 100, 3800, 300);
  ldiap_->setFont(platform::makeFont("Arial", 9, true));
  int left = kReddLeft;
  for (int i = 0; i < 5; ++i) {
    platform::Label* r = label(this, kReddCaptions[i], left, kReddTop, kReddWidths[static_cast<std::size_t>(i)], 280);
    r->onClick = [this, i] { REDD_Click(i); };
    // Bold on entry only; mouseMoveEvent makes all five captions plain again.
    r->onHover = [r](bool entered) {
      if (entered) r->setFont(platform::makeFont("Arial", 8, true));
    };
    redd_[static_cast<std::size_t>(i)] = r;
    // Each caption starts 60 after the end of the one before: 4200, 5160, 6120, 7380, 8640.
    left += kReddWidths[static_cast<std::size_t>(i)] + 60;
  }
  // A thin bar under the captions that marks the chosen range. It starts below caption 0, and
  // REDD_Click moves it and gives it the width of the clicked caption.
  mee_ = label(this, "", kReddLeft, kReddTop + 290, kReddWidths[0], 45);
  mee_->setTransparent(false);
  platform::setBackColour(*mee_, platform::rgbNumber(0, 0, 160));

  options_ = new platform::Panel(this);
  platform::setTwipsGeometry(*options_, 200, 850, 12400, 520);
  cheNum_ = new platform::CheckBox(options_);
  cheNum_->setCaption("№");
  platform::setTwipsGeometry(*cheNum_, 0, 30, 600, 300);
  chId_ = new platform::CheckBox(options_);
  chId_->setCaption("№  ID в базе");
  platform::setTwipsGeometry(*chId_, 650, 30, 1500, 300);
  for (platform::CheckBox* box : {cheNum_, chId_})
    box->mouse.onMouseUp = [this, box](int, int, double, double) { option_MouseUp(*box); };
  comR_ = new QPushButton("RUN", options_);
  platform::setTwipsGeometry(*comR_, 2250, 0, 700, 340);
  connect(comR_, &QPushButton::clicked, this, [this] { ZAPOLN_TABL2(); });
  copyV_ = new QPushButton("сделать копию таблицы", options_);
  copyV_->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*copyV_, 3050, 0, 2300, 340);
  connect(copyV_, &QPushButton::clicked, this, [this] { Copy_V_Click(); });
  mMe_ = label(options_, "Вставка копии таблицы в шаблон Excel  Ctrl+V или -> (специальная вставка) -> (текст)", 5450,
               0, 6200, 500);
  mMe_->setWordWrap(true);
  image7_ = label(options_, "☰", 11800, 0, 400, 340);
  image7_->setFont(platform::makeFont("Arial", 12));
  image7_->setToolTip("столбцы отчета");
  image7_->onClick = [this] { Image7_Click(); };

  imE_ = label(this, "X", 12000, 100, 350, 300);
  imE_->setAlignment(2);
  imE_->setBorder(true);
  // Hides the window without unloading it, so the chosen range and columns are still there when it
  // is shown again.
  imE_->onClick = [this] { Hide(); };

  grid_ = new platform::FlexGrid(this);
  grid_->setRows(2);
  grid_->setCols(2);
  grid_->setFixedRows(1);
  grid_->setFixedCols(0);
  grid_->onClick = [this] { VGVVV_Click(); };
  platform::setTwipsGeometry(*grid_, 200, kGridTop, 12400, 7000);

  // The column choice.
  pic3_ = new platform::Panel(this);
  pic3_->setBorder(true);
  platform::setBackColour(*pic3_, platform::SystemColour::ButtonFace);
  platform::setTwipsGeometry(*pic3_, 6800, 2000, 6000, 5500);
  // la2_ is created further down. The handler reads the member when the mouse moves, not here, so
  // the order does no harm.
  pic3_->mouse.onMouseMove = [this](int, int, double, double) { la2_->setFont(platform::makeFont("Arial", 9)); };
  label(pic3_, "Задавать столбцы параметров для отчета мышью по строке в нужном порядке", 100, 60, 5000, 400)
      ->setWordWrap(true);
  grid3_ = new platform::FlexGrid(pic3_);
  grid3_->setRows(2);
  grid3_->setCols(4);
  grid3_->setFixedRows(1);
  grid3_->setFixedCols(1);
  grid3_->mouse.onMouseUp = [this](int, int, double, double) { Grid3_MouseUp(); };
  platform::setTwipsGeometry(*grid3_, 100, 500, 5800, 4200);
  pic3Small_ = new platform::Panel(pic3_);
  platform::setTwipsGeometry(*pic3Small_, 100, 4800, 5800, 600);
  label(pic3Small_, "Всего столбцов", 0, 150, 1300, 280);
  laN_ = label(pic3Small_, "0", 1350, 150, 600, 280);
  laN_->setFont(platform::makeFont("Arial", 8, true));
  dobOpl_ = new platform::CheckBox(pic3Small_);
  dobOpl_->setCaption("столбец оплаты");
  platform::setTwipsGeometry(*dobOpl_, 2000, 120, 1800, 300);
  dobOpl_->mouse.onMouseUp = [this](int, int, double, double) { option_MouseUp(*dobOpl_); };
  la2_ = label(pic3Small_, "SAVE", 3900, 150, 700, 280);
  la2_->setFont(platform::makeFont("Arial", 9));
  la2_->onHover = [this](bool entered) {
    if (entered) la2_->setFont(platform::makeFont("Arial", 9, true));
  };
  la2_->onClick = [this] { La2_Click(); };
  // Stays hidden until the first click in the column grid, when Grid3_MouseUp shows it.
  la2_->hide();
  unlA_A_ = label(pic3Small_, "X", 5350, 120, 350, 300);
  unlA_A_->setAlignment(2);
  unlA_A_->setBorder(true);
  unlA_A_->onClick = [this] { pic3_->hide(); };
  pic3_->hide();
}

void VIB2_VIBORKA2::onLoad() {
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(session(), ClassName, &placed, 1);
  model::WindowOptions& o = session().windowOptions;
  // With payments off the column is switched off in the session as well as its box hidden;
  // otherwise a stored 1 would keep the column on with no box to clear it. This has to come before
  // the box takes its value below.
  if (o.ShowPayments < 1) {
    o.SelectionPaymentColumn = 0;
    dobOpl_->hide();
  }
  platform::Silently a(*cheNum_), b(*chId_), c(*dobOpl_);
  // Any stored value other than 1 shows as an unticked box.
  cheNum_->setValue(o.SelectionNumberColumn == 1 ? 1 : 0);
  chId_->setValue(o.SelectionIdColumn == 1 ? 1 : 0);
  dobOpl_->setValue(o.SelectionPaymentColumn == 1 ? 1 : 0);
}

void VIB2_VIBORKA2::onActivate(bool) {
  // From here on onResize may store the settings; resizes during construction and loading do not.
  activated_ = true;
  ZAPOLN_TABL2();
}

void VIB2_VIBORKA2::ZAPOLN_TABL2() {
  grid_->setRedraw(false);
  report_.ZAPOLN_TABL2(*grid_);
  grid_->setRedraw(true);
  // Read after the refill, so the caption belongs to the table now shown.
  ldiap_->setCaption(report_.dateCaption());
}

void VIB2_VIBORKA2::ZAPOLN_TABL() {
  const bool block = report_.range() >= 1;
  // The optional lets the cursor be created on a condition and still last to the end of the
  // method. Range 0 fills without it.
  std::optional<platform::BusyCursor> busy;
  if (block) busy.emplace();
  grid_->setRedraw(false);
  report_.ZAPOLN_TABL(*grid_);
  grid_->setRedraw(true);
}

// One handler serves three boxes and tells them apart by address. The value goes into the session
// before the refill because the report is given the session and the grid, never a box.
void VIB2_VIBORKA2::option_MouseUp(platform::CheckBox& box) {
  model::WindowOptions& o = session().windowOptions;
  const auto value = static_cast<std::int16_t>(box.value());
  if (&box == cheNum_) o.SelectionNumberColumn = value;
  if (&box == chId_) o.SelectionIdColumn = value;
  if (&box == dobOpl_) o.SelectionPaymentColumn = value;
  saveSettings();
  ZAPOLN_TABL2();
}

void VIB2_VIBORKA2::Copy_V_Click() { services::CopyGridToClipboard(*grid_, clipboard_, session().dialogs()); }

void VIB2_VIBORKA2::Image7_Click() {
  // The choice and the count are refreshed on every click, the one that closes the panel included.
  report_.fillColumnChoice(*grid3_);
  const int chosen = static_cast<int>(reportColumns(session()).size());
  laN_->setCaption(std::to_string(chosen));
  pic3_->setVisible(!pic3_->isVisible());
  if (pic3_->isVisible()) pic3_->raise();
}

void VIB2_VIBORKA2::Grid3_MouseUp() {
  la2_->show();
  report_.toggleColumn(*grid3_, grid3_->row());
  laN_->setCaption(std::to_string(reportColumns(session()).size()));
  ZAPOLN_TABL2();
}

void VIB2_VIBORKA2::REDD_Click(int i) {
  // The range must be chosen before onResize, which asks the report whether the grid is to be
  // narrow, and before ZAPOLN_TABL, which fills the grid for that range.
  report_.chooseRange(i);
  onResize();
  platform::setTwipsLeft(*mee_, platform::twipsLeft(REDD(i)));
  platform::setTwipsWidth(*mee_, platform::twipsWidth(REDD(i)));
  ZAPOLN_TABL();
}

void VIB2_VIBORKA2::La2_Click() {
  pic3_->hide();
  // Where the program has no save-changes window, its question in its place.
  if (!settings::TEXsave::open(session(), false)) services::OfferSaveChanges(session(), false);
}

void VIB2_VIBORKA2::VGVVV_Click() {
  const std::optional<int> record = report_.jumpRecord(*grid_);
  // No value means the clicked place leads to no record, and the card is left alone.
  if (!record) return;
  // The cast gives null both when nothing was loaded and when the form is of another type; the
  // click is then ignored.
  auto* card = dynamic_cast<card::A_A*>(registry().load(card::A_A::ClassName));
  if (!card) return;
  // A card already on screen is not shown again. Otherwise both windows are shown, this one last.
  if (!card->isVisible()) {
    card->Show();
    Show();
  }
  session().work.CurrentRecord = *record;
  card->scrolli(*record);
}

void VIB2_VIBORKA2::onResize() {
  if (isMinimized() || isMaximized() || session().windowOptions.ResizeSuspended != 0) return;
  // Limits the width before w is read below, so the layout uses the limited value.
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  if (activated_) saveSettings();
  const int w = Width(), h = Height();
  const int narrow = report_.narrow() ? 1 : 0;
  // At 13000 by 9000 the grid is 12450 by 7000, or 9950 wide when the report is narrow. The
  // absolute value keeps a very small window from giving a negative size: a width of 400 gives
  // 150.
  platform::setTwipsGeometry(*grid_, 200, kGridTop, std::abs(w - 550 - 2500 * narrow), std::abs(h - 2000));
  // A height of 9000 gives a panel of 5500, its lower strip at 4800 and a column grid of 4200, the
  // same figures the constructor uses.
  const int picHeight = std::abs(h - 3500);
  platform::setTwipsGeometry(*pic3_, std::max(200, w - 6400), 2000, 6000, picHeight);
  platform::setTwipsTop(*pic3Small_, picHeight - 700);
  platform::setTwipsGeometry(*grid3_, 100, 500, 5800, std::abs(picHeight - 1300));
  platform::setTwipsLeft(*imE_, w - 1000);
}

void VIB2_VIBORKA2::mouseMoveEvent(QMouseEvent* event) {
  Form::mouseMoveEvent(event);
  // The pointer is over the form itself here, so no caption is hovered. la2_ sits inside pic3_ and
  // is made plain by that panel's own handler.
  for (platform::Label* r : redd_) r->setFont(platform::makeFont("Arial", 8));
}

void VIB2_VIBORKA2::saveSettings() {
  platform::PlacedForm placed(*this);
  model::SaveFormSettings(session(), ClassName, &placed, 1);
}

}  // namespace selection::forms
