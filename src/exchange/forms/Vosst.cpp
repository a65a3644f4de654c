/*
 * Gathers the settings for extra copies of the base, the buttons that recover from them and the
 * transfer of data alone. Edits and clicks go to recovery_, which writes its state back into the
 * controls through the nested View. The two data-only buttons go another way: they call free
 * functions with the session and leave recovery_ out. The window keeps a fixed place and size
 * while it is neither minimised nor maximised.
 */
#include "exchange/forms/Vosst.h"

#include "exchange/data_only_file.h"
#include "platform/control_events.h"
#include "shell/forms/A_KVERON.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"

namespace exchange {

class Vosst::View : public RecoveryView {
 public:
  explicit View(Vosst& w) : w_(w) {}
  void setExitCopy(bool on) override { set(*w_.cvkllUSB_, on); }
  void setStartCopy(bool on) override { set(*w_.arxKopiya_, on); }
  void setNoSaveBackup(bool on) override { set(*w_.ck1_, on); }
  void enableNoSaveBackup(bool on) override { w_.ck1_->setEnabled(on); }
  // The text is set under a guard because the box's onChange leads to Tdni_KeyUp: a value coming
  // from recovery_ should not return to it as if the user had typed it. setFolder does the same
  // for Tarx_KeyUp.
  void setKeepDays(const std::string& text) override {
    platform::Silently quiet(*w_.tdni_);
    w_.tdni_->setText(text);
  }
  void setFolder(const std::string& text) override {
    platform::Silently quiet(*w_.tarx_);
    w_.tarx_->setText(text);
  }
  void enableFolder(bool on) override { w_.tarx_->setEnabled(on); }
  void setFolderColour(std::uint32_t colour) override { platform::setBackColour(*w_.tarx_, colour); }
  // The main window is laid out again only if it is open, but this window is hidden in either
  // case. It isn't unloaded, so recovery_, which makes this call, stays alive.
  void showOpenBase() override {
    if (auto* main = dynamic_cast<shell::A_KVERON*>(w_.registry().find(shell::A_KVERON::ClassName))) main->VID332();
    w_.Hide();
  }

 private:
  // Shared by the three tick boxes, whose onClick handlers report to recovery_; the guard covers
  // the change of value so that it isn't taken for a click.
  static void set(platform::CheckBox& box, bool on) {
    platform::Silently quiet(box);
    box.setValue(on ? 1 : 0);
  }
  Vosst& w_;
};

// view_ is declared before recovery_ and so outlives it. The controls don't exist yet when
// recovery_ is constructed; they are made in the body, and Form_Load waits for onLoad.
Vosst::Vosst(model::Session& session)
    : Form(session, ClassName), view_(std::make_unique<View>(*this)), recovery_(session, *view_) {
  setCaption(kRecoveryCaption);
  const QFont font = platform::makeFont("Arial", 9);
  auto label = [&](const char* text, int left, int top, int width, int height, bool bold = false) {
    auto* l = new platform::Label(this);
    l->setCaption(text);
    l->setFont(platform::makeFont("Arial", 9, bold));
    l->setWordWrap(true);
    platform::setTwipsGeometry(*l, left, top, width, height);
    return l;
  };
  auto button = [&](const char* text, int left, int top, int width) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setFont(platform::makeFont("Arial", 8));
    platform::setTwipsGeometry(*b, left, top, width, 380);
    return b;
  };
  auto check = [&](const char* text, int top) {
    auto* c = new platform::CheckBox(this);
    c->setCaption(text);
    c->setFont(font);
    platform::setTwipsGeometry(*c, 200, top, 9400, 330);
    return c;
  };
  label("Archive copy database - архивные копии  БД (БД - база данных)", 200, 100, 9400, 300, true);
  label("  1. FULL AUTOMATIC RECOVERY  (name_av.kvr - in folder DB)", 200, 400, 9400, 300, true);
  label("Файл полного автоматического восстановления - name_av.kvr - в папке БД", 200, 700, 9400, 300);
  label(
      "2. Дополнительная автоматическая копия базы на ВНЕШНИХ НОСИТЕЛЯХ (USB,...) для случая когда диск "
      "компьютера восстановлению не подлежит - укажите путь и включите опцию",
      200, 1000, 9400, 480);
  label("Задайте папку копий БД для восстановления", 200, 1500, 4000, 300);
  tarx_ = new platform::TextBox(this);
  tarx_->setFont(font);
  platform::setTwipsGeometry(*tarx_, 200, 1800, 6400, 330);
  // Passes the whole text on at each change, so recovery_ also sees half-typed paths.
  tarx_->onChange = [this] { recovery_.Tarx_KeyUp(tarx_->text()); };
  carxcop_ = button("...", 6700, 1780, 600);
  cotklu_ = button("откл", 7400, 1780, 900);
  cvkllUSB_ = check("ВКЛ - Создание копии при завершении работы  Date_name_EXIT.kvr", 2250);
  arxKopiya_ = check("ON - to make copies when downloading -  name_START.kvr", 2600);
  ck1_ = check("OFF(Выкл) автоматическое создание копии старой БД при исп. опции < SAVE AS >", 2950);
  // The handlers pass the box's state as it is after the click: true for ticked, false for
  // cleared.
  cvkllUSB_->onClick = [this] { recovery_.CvkllUSB_MouseUp(cvkllUSB_->value() == 1); };
  arxKopiya_->onClick = [this] { recovery_.ARX_KOPIYA_MouseUp(arxKopiya_->value() == 1); };
  ck1_->onClick = [this] { recovery_.Ck1_MouseUp(ck1_->value() == 1); };
  label("за сколько дней сохранять копии", 200, 3350, 3200, 300);
  tdni_ = new platform::TextBox(this);
  // Comes before onChange is attached, so the starting 0 isn't reported as a number of days the
  // user entered.
  tdni_->setText("0");
  platform::setTwipsGeometry(*tdni_, 3500, 3320, 700, 330);
  tdni_->onChange = [this] { recovery_.Tdni_KeyUp(tdni_->text()); };
  label(
      "При любом восстановлении будет сделана копия сбойной базы данных под именем даты и времени "
      "восстановления в папке базы данных",
      200, 3750, 9400, 480);
  // The index chooses the copy: 0 stands beside name_START.kvr and 1 beside name_EXIT.kvr.
  // CVVOST_Click receives this number, so the buttons and their labels must keep the same order.
  cvvost_[0] = button("RECOVER (восстановить)", 200, 4300, 2800);
  label("name_START.kvr", 3100, 4340, 2000, 300);
  cvvost_[1] = button("RECOVER (восстановить)", 200, 4750, 2800);
  label("name_EXIT.kvr", 3100, 4790, 2000, 300);
  vvv11_[0] = button("OPEN", 5400, 4300, 1500);
  vvv11_[1] = button("Открыть папку дополнительных копий восстановления", 5400, 4750, 4400);
  csavve_ = button("Save", 7000, 4300, 1500);
  label(
      "Примечание:   При использовании опции < SAVE AS > настроек  создается КОПИЯ старого варианта БД с "
      "именем БД+дата изменения (name_date_ save.kvr) - В ПАПКЕ БАЗЫ ДАННЫХ (в меню <Open>)",
      200, 5300, 9400, 480);
  label("Переброска только данных (только для одинаковых структур баз) из архивных копий", 200, 5900, 9400, 300, true);
  ssave_ = button("Сохранить только данные", 200, 6250, 3600);
  cotkr_ = button("Считать - обновить только данные", 4000, 6250, 3600);

  connect(carxcop_, &QPushButton::clicked, this, [this] { recovery_.CArxcop_Click(); });
  connect(cotklu_, &QPushButton::clicked, this, [this] { recovery_.Cotklu_Click(); });
  for (int i = 0; i < 2; ++i) {
    // i is captured by value, as each button needs its own number after the loop has ended. The
    // two vvv11_ buttons pass none and do the same thing.
    connect(cvvost_[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { recovery_.CVVOST_Click(i); });
    connect(vvv11_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this] { recovery_.VVV11_Click(); });
  }
  connect(csavve_, &QPushButton::clicked, this, [this] { recovery_.SaveArx(); });
  connect(ssave_, &QPushButton::clicked, this, [this] { ssave_Click(this->session()); });
  connect(cotkr_, &QPushButton::clicked, this, [this] { Cotkr_Click(this->session()); });
  platform::setTwipsGeometry(*this, 1000, 1000, 10000, 7500);
}

Vosst::~Vosst() = default;

void Vosst::onLoad() { recovery_.Form_Load(); }

// Runs at every activation, not just the first, as the argument is ignored; Form_Load belongs to
// loading.
void Vosst::onActivate(bool) { recovery_.Form_Activate(); }

// Puts the window back to 10000 by 7500 twips at 1000, 1000 after a resize. Setting the geometry
// can bring another resize, and placing_ turns that nested call away; without it the method could
// call itself again. A minimised or maximised window is left as it is, or it could not stay in
// that state.
void Vosst::onResize() {
  if (placing_ || isMinimized() || isMaximized()) return;
  placing_ = true;
  platform::setTwipsGeometry(*this, 1000, 1000, 10000, 7500);
  placing_ = false;
}

}  // namespace exchange
