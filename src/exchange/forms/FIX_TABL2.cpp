/*
 * Builds the journal window: a strip of command labels on top, a title and a grid below, and a
 * small settings panel that can be shown over the grid. Clicks go to journal_, which holds the
 * logic and reaches the controls through View. Hover and press effects stay in this class and do
 * not involve journal_. onResize fits the grid, the strip, the close image and the panel to the
 * window's size.
 */
#include "exchange/forms/FIX_TABL2.h"

#include "platform/control_events.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"

namespace exchange {

namespace {
constexpr int kPanelHeight = 700;
}  // namespace

class FIX_TABL2::View : public JournalView {
 public:
  explicit View(FIX_TABL2& w) : w_(w) {}
  services::Grid& grid() override { return *w_.grid_; }
  void showGrid(bool on) override { w_.grid_->setVisible(on); }
  void setTitle(const std::string& text) override { w_.meet3_->setCaption(text); }
  void setWindowCaption(const std::string& text) override { w_.setCaption(text); }
  void showSettingsPanel(bool on) override { w_.naastr_->setVisible(on); }
  // isHidden tells whether the panel itself is hidden; isVisible would also be false while the
  // window around it is not shown.
  bool settingsPanelShown() const override { return !w_.naastr_->isHidden(); }
  void closeWindow() override {
    // The request can come from a click handler of one of the window's own labels, so the unload
    // is put off instead of running inside that handler. The lambda captures the window, not this
    // View.
    w_.later([&w = w_] { w.Unload(); });
  }

 private:
  FIX_TABL2& w_;
};

FIX_TABL2::FIX_TABL2(model::Session& session)
    : Form(session, ClassName), view_(std::make_unique<View>(*this)), journal_(session, *view_) {
  setCaption(kJournalCaption);
  pic1_ = new platform::Panel(this);
  pic1_->setAutoFillBackground(true);
  platform::setTwipsGeometry(*pic1_, 0, 0, 14000, kPanelHeight);
  const char* captions[] = {"Сверить данные", "Очистить в архив", "Загрузить архив", "Записать в конец базы",
                            "IMPORT данных VORTELA"};
  const int widths[] = {1800, 1900, 1900, 2500, 2500};
  int left = 200;
  // Position k joins a caption to its width and is also the command number LKnop_Click gets, so
  // the captions must keep the order of the commands.
  for (int k = 0; k < 5; ++k) {
    auto* l = new platform::Label(pic1_);
    l->setCaption(captions[k]);
    l->setFont(platform::makeFont("Arial", 9));
    l->setCursor(Qt::PointingHandCursor);
    // Without tracking, Qt reports mouse moves only while a button is held, and the label would
    // not turn bold on hover.
    l->setMouseTracking(true);
    platform::setTwipsGeometry(*l, left, 120, widths[k], 300);
    // The labels start at 200, 2100, 4100, 6100 and 8700; left ends at 11300, from which the first
    // two images are placed, at 11500 and 12000.
    left += widths[k] + 100;
    l->onClick = [this, k] { journal_.LKnop_Click(k); };
    l->mouse.onMouseMove = [this, k](int, int, double, double) { setBold(k, true); };
    l->mouse.onMouseDown = [l](int, int, double, double) { l->setBorder(true); };
    l->mouse.onMouseUp = [l](int, int, double, double) { l->setBorder(false); };
    lknop_[static_cast<std::size_t>(k)] = l;
  }
  pic1_->setMouseTracking(true);
  // A label does not drop its bold font itself: that happens when the pointer next moves over the
  // bare strip, for instance in the gaps of 100 between labels.
  pic1_->mouse.onMouseMove = [this](int, int, double, double) {
    for (int k = 0; k < 5; ++k) setBold(k, false);
  };
  auto image = [this](const char* glyph, const char* tip, int x) {
    auto* l = new platform::Label(pic1_);
    l->setCaption(glyph);
    l->setFont(platform::makeFont("Arial", 12, true));
    l->setToolTip(QString::fromUtf8(tip));
    l->setCursor(Qt::PointingHandCursor);
    platform::setTwipsGeometry(*l, x, 60, 400, 420);
    return l;
  };
  fixLoad_ = image("⟳", "загрузить журнал этого компьютера", left + 200);
  nnastr_ = image("☰", "ещё", left + 700);
  // Fits the starting width of 14000; onResize keeps it 1000 from the right edge.
  eesc_ = image("✕", "закрыть", 13000);
  fixLoad_->onClick = [this] { journal_.FixLoad_Click(); };
  nnastr_->onClick = [this] { journal_.NNastr_Click(); };
  eesc_->onClick = [this] { journal_.EEsc_Click(); };

  meet3_ = new platform::Label(this);
  meet3_->setFont(platform::makeFont("Arial", 10, true));
  platform::setTwipsGeometry(*meet3_, 200, kPanelHeight + 60, 12000, 300);
  grid_ = new platform::FlexGrid(this);

  // Made after the grid, so it lies above the grid where the two overlap.
  naastr_ = new platform::Panel(this);
  naastr_->setBorder(true);
  naastr_->setAutoFillBackground(true);
  platform::setTwipsGeometry(*naastr_, 200, 4000, 3600, 500);
  savve_ = new platform::Label(naastr_);
  savve_->setCaption("Записать выборку в журнал");
  savve_->setFont(platform::makeFont("Arial", 9));
  savve_->setBorderOnHover(true);
  savve_->setCursor(Qt::PointingHandCursor);
  platform::setTwipsGeometry(*savve_, 100, 100, 3300, 300);
  savve_->onClick = [this] { journal_.SaVVe_Click(); };
  savve_->mouse.onMouseDown = [this](int, int, double, double) { savve_->setBorder(true); };
  savve_->mouse.onMouseUp = [this](int, int, double, double) { savve_->setBorder(false); };
  // The explicit hide keeps the panel from appearing together with the window when that is shown.
  naastr_->hide();
  platform::setTwipsGeometry(*this, 300, 600, 14000, 8000);
}

FIX_TABL2::~FIX_TABL2() = default;

void FIX_TABL2::setBold(int k, bool bold) {
  platform::Label& l = *lknop_.at(static_cast<std::size_t>(k));
  QFont f = l.font();
  // Mouse moves arrive in quick succession, so the font is set only when its weight really
  // changes.
  if (f.bold() == bold) return;
  f.setBold(bold);
  l.setFont(f);
}

void FIX_TABL2::onLoad() { journal_.Form_Load(); }

void FIX_TABL2::onResize() {
  // The cut comes first because the sizes below are taken from Width().
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  const int top = kPanelHeight + 400;
  // With a width of 14000 and a height of 8000 the grid starts at 1100 and gets 13400 by 5600; in
  // a very small window its size stops at 0.
  platform::MoveControl(*grid_, 200, top, std::max(0, Width() - 600), std::max(0, Height() - top - 1300));
  // Column 2 exists only from three columns on, so a grid not yet filled is left alone.
  if (grid_->cols() > 2) grid_->setColWidth(2, 3000);
  platform::MoveControl(*pic1_, -1, -1, Width(), -1);
  platform::MoveControl(*eesc_, Width() - 1000, -1, -1, -1);
  // A height of 8000 puts the panel at 3400; below 4600 it stays at the top edge.
  platform::MoveControl(*naastr_, -1, std::max(0, Height() - 4600), -1, -1);
}

}  // namespace exchange
