/*
 * Builds the transfer window and passes its clicks to transfer_, which decides what happens and
 * changes the controls through View. The calendar is opened through showCalendar, and the day
 * picked in it goes back to transfer_ as a day number. An import is handed on to the journal
 * window. The controls are children of the form, which deletes them; the members only point at
 * them.
 */
#include "exchange/forms/DIAP.h"

#include "exchange/forms/FIX_TABL2.h"
#include "platform/control_events.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"

namespace exchange {

class DIAP::View : public TransferView {
 public:
  explicit View(DIAP& w) : w_(w) {}
  void setDateBox(int i, const std::string& text) override { w_.dTKR(i).setText(text); }
  void setRecordBox(int i, const std::string& text) override { w_.iTKR(i).setText(text); }
  std::string recordBox(int i) const override { return w_.iTKR(i).text(); }
  std::string dateBox(int i) const override { return w_.dTKR(i).text(); }
  void showCalendar(int i, std::int32_t day) override {
    // Date box 1 starts at 3240 and the calendar is 3600 wide, so it ends at 6840, inside the
    // window's 7100.
    platform::MoveControl(*w_.mv_, platform::twipsLeft(w_.dTKR(i)), -1, -1, -1);
    platform::Silently quiet(*w_.mv_);
    w_.mv_->setValue(day);
    w_.mv_->show();
    // The open calendar reaches from 720 to 3420, over the smoothing label and the buttons, so it
    // has to be brought above them.
    w_.mv_->raise();
  }
  void hideCalendar() override { w_.mv_->hide(); }
  void setSmoothCaption(const std::string& text) override { w_.lclear_->setCaption(text); }
  void importThroughJournalWindow() override {
    auto* journal = static_cast<FIX_TABL2*>(w_.registry().load(FIX_TABL2::ClassName));
    // Without a journal window nothing is imported.
    if (journal == nullptr) return;
    journal->Show();
    journal->Import77();
  }

 private:
  DIAP& w_;
};

// view_ is declared ahead of transfer_, so *view_ exists when transfer_ takes it and outlives it
// on destruction. The control pointers are not set until the body runs, so View's methods must not
// be called before that.
DIAP::DIAP(model::Session& session)
    : Form(session, ClassName), view_(std::make_unique<View>(*this)), transfer_(session, *view_) {
  setCaption(kTransferCaption);
  setWidthHoldsCaption(true);  // its caption says what the window does: shown whole
  const QFont font = platform::makeFont("Arial", 10);
  for (int i = 0; i < 2; ++i) {
    auto* date = new platform::TextBox(this);
    date->setFont(font);
    // Typing is shut off for dates, which arrive through setDateBox; the record boxes stay open to
    // typing.
    date->setReadOnly(true);
    platform::setTwipsGeometry(*date, 240 + i * 3000, 360, 1500, 360);
    date->onClick = [this, i] { transfer_.dTKR_Click(i); };
    dTKR_[static_cast<std::size_t>(i)] = date;
    auto* record = new platform::TextBox(this);
    record->setFont(font);
    platform::setTwipsGeometry(*record, 1800 + i * 3000, 360, 900, 360);
    iTKR_[static_cast<std::size_t>(i)] = record;
  }
  auto* l1 = new platform::Label(this);
  l1->setCaption("ПО");
  l1->setFont(platform::makeFont("Arial", 10, true));
  // Fits the gap between record box 0, which ends at 2700, and date box 1 at 3240.
  platform::setTwipsGeometry(*l1, 2820, 400, 360, 300);
  lclear_ = new platform::Label(this);
  lclear_->setCaption(kSmoothCaption);
  lclear_->setFont(platform::makeFont("Arial", 9, false, true));
  lclear_->setCursor(Qt::PointingHandCursor);
  platform::setTwipsGeometry(*lclear_, 240, 900, 2400, 300);
  lclear_->onClick = [this] { transfer_.LCLear_Click(); };
  const char* captions[] = {"ЭКСПОРТ сохранить выборку", "ИМПОРТ загрузить данные"};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(captions[i]), this);
    b->setFont(platform::makeFont("Arial", 9, true));
    platform::setTwipsGeometry(*b, 240 + i * 3300, 1380, 3100, 480);
    connect(b, &QPushButton::clicked, this, [this, i] {
      if (i == 0) transfer_.SOXP0_Click();
      else transfer_.SOXP1_Click();
    });
    soxp_[static_cast<std::size_t>(i)] = b;
  }
  mv_ = new platform::Calendar(this);
  platform::setTwipsGeometry(*mv_, 240, 720, 3600, 2700);
  mv_->hide();
  // A date clicked in the calendar, even the one it shows.
  connect(mv_, &QCalendarWidget::clicked, this,
          [this](const QDate& d) { transfer_.MV_DateClick(platform::dayNumberOf(d)); });
  // Choosing a day with the Enter key raises activated, not clicked, so both signals lead to the
  // same handler.
  connect(mv_, &QCalendarWidget::activated, this,
          [this](const QDate& d) { transfer_.MV_DateClick(platform::dayNumberOf(d)); });
  // Wide enough for the calendar at the end date's box.
  platform::setTwipsGeometry(*this, 2000, 2000, 7100, 3600);
}

// Defined here because the unique_ptr needs the full View to delete it, and the header only
// declares that class.
DIAP::~DIAP() = default;

void DIAP::onLoad() { transfer_.Form_Load(); }

void DIAP::onResize() {
  // Each resize puts the window back at the place the constructor gave it.
  setLeft(2000);
  setTop(2000);
}

}  // namespace exchange
