/*
 * Shows the export choices as tick boxes and buttons and passes each action to commands_, which
 * does the work. commands_ reports back through the nested View: it refills the option list,
 * switches the window between its short and full form and drives the progress panel. build makes
 * all the controls, so it must finish before commands_ calls the view; Form_Load is run only from
 * onLoad, after that.
 */
#include "exchange/forms/KOPII.h"

#include <QCoreApplication>

#include "platform/control_events.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"

namespace exchange {

namespace {
constexpr std::uint32_t kBarColour = 0xC00000;
// Width of the bar in twips at 100 %; with its left edge at 60 it ends at 5460, inside the 5600
// wide panel.
constexpr int kBarWidth = 5400;
}  // namespace

class KOPII::View : public ExportView {
 public:
  explicit View(KOPII& w) : w_(w) {}
  void setParamList(const std::vector<std::string>& lines) override {
    // The guard lives to the end of the method, so it covers the clearing and every added line,
    // not just the first change.
    platform::Silently quiet(*w_.chParNul_);
    w_.chParNul_->Clear();
    for (const std::string& line : lines) w_.chParNul_->AddItem(line);
  }
  // The full form shows the column limit and its box and takes the arrow away. label1_ stays, so a
  // click on it still reaches Label1_Click in either form.
  void setFullHeight(bool full) override {
    w_.setHeight(full ? kFullHeight : kShortHeight);
    w_.ch77_->setVisible(full);
    w_.texlMax_->setVisible(full);
    w_.mw122_->setVisible(!full);
  }
  void enableLimit(bool on) override { w_.texlMax_->setEnabled(on); }
  void showProgress(bool on) override {
    w_.pproc_->setVisible(on);
    if (on) w_.pproc_->raise();
  }
  // With 3 of 8 done the bar is 5400 * 3 / 8 = 2025 twips wide and the label reads 37 %, both
  // rounded down. When there is nothing to count (of is 0) the division is skipped: the bar has no
  // width and the label reads 100 %. The product is widened because 5400 * done passes the 32-bit
  // range at about 397 thousand.
  void setProgress(int done, int of) override {
    platform::MoveControl(*w_.procc_, 60, 360,
                          of > 0 ? static_cast<int>(static_cast<long long>(kBarWidth) * done / of) : 0, 200);
    w_.label4_->setCaption(std::to_string(of > 0 ? done * 100 / of : 100) + " %");
    // Lets the bar repaint while the export still holds the thread. User input is left waiting in
    // the queue, so a click can't start another command in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

 private:
  KOPII& w_;
};

KOPII::KOPII(model::Session& session)
    : Form(session, ClassName), view_(std::make_unique<View>(*this)), commands_(session, *view_) {
  setCaption("Экспорт данных");
  build();
  platform::setTwipsGeometry(*this, 1200, 1200, 5900, kShortHeight);
}

KOPII::~KOPII() = default;

void KOPII::build() {
  const QFont font = platform::makeFont("Arial", 9);
  const char* captions[] = {"Копия анкеты базы данных", "Копия таблицы базы данных", "Экспорт анкеты в Word",
                            "Экспорт таблицы в Excel"};
  // The index runs against the screen order: box 3 is the top row at 240 and box 0 the lowest at
  // 1560. Code that calls Export(k) depends on the index, not on the row.
  const int tops[] = {1560, 1200, 600, 240};
  for (int k = 0; k < 4; ++k) {
    auto* box = new platform::CheckBox(this);
    box->setCaption(captions[k]);
    box->setFont(platform::makeFont("Arial", 9, k >= 2));
    platform::setTwipsGeometry(*box, 120, tops[k], 3600, 330);
    export_[static_cast<std::size_t>(k)] = box;
  }
  // Ticking runs the export; the box stays ticked.
  export_[3]->onClick = [this] {
    // The value is tested so that clearing the tick doesn't export; to export again the box has to
    // be cleared and ticked once more.
    if (export_[3]->value() == 1) commands_.ExportTable();
  };
  export_[2]->onClick = [this] {
    // The numbering box is read at the moment of the click, so it has to be set before this box is
    // ticked. It is also why p66_ may be created after this handler.
    if (export_[2]->value() == 1) commands_.ANKET(p66_->value() == 1);
  };
  p66_ = new platform::CheckBox(this);
  p66_->setCaption("нумерация");
  p66_->setFont(font);
  platform::setTwipsGeometry(*p66_, 3840, 600, 1800, 330);

  label1_ = new platform::Label(this);
  label1_->setCaption("Дополнительно");
  label1_->setFont(platform::makeFont("Arial", 9, false, true));
  label1_->setCursor(Qt::PointingHandCursor);
  platform::setTwipsGeometry(*label1_, 120, 2040, 1800, 300);
  mw122_ = new platform::Label(this);
  mw122_->setCaption("▼");
  platform::setTwipsGeometry(*mw122_, 1920, 2040, 300, 300);
  label1_->onClick = [this] { commands_.Label1_Click(); };
  mw122_->onClick = [this] { commands_.Label1_Click(); };

  ch77_ = new platform::CheckBox(this);
  ch77_->setCaption("Max colls:");
  ch77_->setFont(font);
  platform::setTwipsGeometry(*ch77_, 3840, 240, 1300, 330);
  ch77_->onClick = [this] { commands_.Ch77_Click(ch77_->value() == 1); };
  texlMax_ = new platform::TextBox(this);
  // Set before onChange is attached, so this first text isn't reported to commands_ as an edit.
  texlMax_->setText("256");
  platform::setTwipsGeometry(*texlMax_, 5160, 240, 600, 330);
  texlMax_->onChange = [this] { commands_.TExlMax_Change(texlMax_->text()); };

  // The options of the next exports.
  auto* note = new platform::Label(this);
  note->setCaption("Опции экспорта меняют только записываемую копию - база не изменяется");
  note->setFont(platform::makeFont("Arial", 8, true));
  note->setWordWrap(true);
  platform::setTwipsGeometry(*note, 120, 2400, 5600, 420);
  chParNul_ = new platform::ListBox(this);
  chParNul_->setFont(font);
  platform::setTwipsGeometry(*chParNul_, 120, 2880, 2900, 1500);
  chParNul_->onClick = [this] { commands_.ChParNul_Click(chParNul_->ListIndex()); };
  auto button = [this](const char* text, int top) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setFont(platform::makeFont("Arial", 8));
    platform::setTwipsGeometry(*b, 3120, top, 2640, 420);
    return b;
  };
  cclls_ = button("Обнулить заданный параметр", 2880);
  koddi_ = button("Обезличить ID № и Name", 3420);
  zzzzz_ = button("Зашифровать номера", 3960);
  connect(cclls_, &QPushButton::clicked, this, [this] { commands_.CClls_Click(); });
  connect(koddi_, &QPushButton::clicked, this, [this] { commands_.Koddi_Click(); });
  connect(zzzzz_, &QPushButton::clicked, this, [this] { commands_.ZZZZZ_Click(); });

  pproc_ = new platform::Panel(this);
  pproc_->setBorder(true);
  pproc_->setAutoFillBackground(true);
  platform::setTwipsGeometry(*pproc_, 120, 900, 5600, 660);
  // The texts and the bar are children of the panel: their positions count from its corner, and
  // showing or hiding pproc_ takes them all along.
  auto* m67 = new platform::Label(pproc_);
  m67->setCaption("Идет процесс  . . .");
  m67->setFont(platform::makeFont("Arial", 9, true));
  platform::setTwipsGeometry(*m67, 60, 30, 3600, 300);
  label4_ = new platform::Label(pproc_);
  label4_->setCaption("%");
  platform::setTwipsGeometry(*label4_, 3900, 30, 1500, 300);
  procc_ = new platform::Panel(pproc_);
  procc_->setAutoFillBackground(true);
  platform::setBackColour(*procc_, kBarColour);
  platform::setTwipsGeometry(*procc_, 60, 360, 0, 200);
  pproc_->setVisible(false);
}

void KOPII::onLoad() {
  // Disabled before Form_Load, so that if the load enables the limit through the view, that
  // setting stands.
  texlMax_->setEnabled(false);
  commands_.Form_Load();
}

}  // namespace exchange
