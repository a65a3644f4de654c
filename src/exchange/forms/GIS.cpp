/*
 * Builds a window with one grid, a heading and two buttons, and hands the user's clicks to
 * target_, which decides what they do. target_ answers through the nested View, which reads the
 * grid and changes the select-all button. On load the texts are set again and the stored placement
 * is applied before target_.LLoad runs. Each resize lays the controls out afresh from the window's
 * size.
 */
#include "exchange/forms/GIS.h"

#include "platform/control_events.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"

namespace exchange {

class GIS::View : public ExportTargetView {
 public:
  explicit View(GIS& w) : w_(w) {}
  services::Grid& grid() override { return *w_.grid_; }
  void setSelectAll(bool teal, const std::string& caption) override {
    platform::setBackColour(*w_.vidVse_, teal ? kSendMarkColour : kNoMarkColour);
    w_.vidVse_->setText(QString::fromStdString(caption));
  }
  // Unloading is put off through later, so the target_ call that asked for it can return before
  // the window that owns target_ goes.
  void closeWindow() override {
    w_.later([&w = w_] { w.Unload(); });
  }

 private:
  GIS& w_;
};

// view_ is declared before target_, so the view exists when target_ takes its reference and is
// destroyed after it. The controls come later still, in the body.
GIS::GIS(model::Session& session)
    : Form(session, ClassName), view_(std::make_unique<View>(*this)), target_(session, *view_), placed_(*this) {
  setCaption(target_.caption());
  ff1_ = new platform::Shape(this);
  ff1_->setFillColor(kSendMarkColour);
  ff1_->setBorderColor(kSendMarkColour);
  platform::setTwipsGeometry(*ff1_, 0, 0, 12000, 120);
  mneot_ = new platform::Label(this);
  mneot_->setCaption(target_.listLabel());
  mneot_->setFont(platform::makeFont("Arial", 10, true));
  platform::setTwipsGeometry(*mneot_, 100, 240, 9000, 300);
  grid_ = new platform::FlexGrid(this);
  grid_->onClick = [this] { target_.AVTO_FIO2_Click(grid_->row()); };
  grid_->onDblClick = [this] { target_.AVTO_FIO2_DblClick(grid_->row()); };
  vidVse_ = new QPushButton(QString::fromUtf8(kSelectAllCaption), this);
  vidVse_->setFont(platform::makeFont("Arial", 9));
  vidVse_->setAutoFillBackground(true);
  otpr_ = new QPushButton(QString::fromUtf8("ОТПРАВИТЬ"), this);
  otpr_->setFont(platform::makeFont("Arial", 10, true));
  connect(vidVse_, &QPushButton::clicked, this, [this] { target_.VidVse_Click(); });
  connect(otpr_, &QPushButton::clicked, this, [this] { target_.Otpr_Click(); });
  platform::setTwipsGeometry(*this, 600, 600, 12000, 8000);
}

GIS::~GIS() = default;

void GIS::onLoad() {
  setCaption(target_.caption());
  mneot_->setCaption(target_.listLabel());
  model::LoadFormSettings(session(), ClassName, &placed_, 1);
  target_.LLoad();
}

// Until this flag is set, onResize stores nothing, so sizes passed through while the window is
// being built and loaded don't replace the saved placement.
void GIS::onActivate(bool) { activated_ = true; }

void GIS::onResize() {
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  const ExportTargetLayout l = exportTargetLayout(Width(), Height());
  platform::MoveControl(*grid_, l.gridLeft, l.gridTop, l.gridWidth, l.gridHeight);
  const int buttonTop = l.gridTop + l.gridHeight + 300;
  platform::MoveControl(*otpr_, l.sendLeft, buttonTop, 2600, 500);
  platform::MoveControl(*vidVse_, l.gridLeft, buttonTop, 3600, 500);
  platform::MoveControl(*ff1_, 0, -1, l.shapeWidth, -1);
  if (activated_) model::SaveFormSettings(session(), ClassName, &placed_, 1);
}

}  // namespace exchange
