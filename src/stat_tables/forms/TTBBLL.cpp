#include "stat_tables/forms/TTBBLL.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <type_traits>

#include "model/base.h"
#include "model/form_settings.h"
#include "model/number_text.h"
#include "platform/colours.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "services/key_filters.h"
#include "shell/forms/A_VIDEO.h"
#include "shell/forms/Aopis.h"
#include "shell/forms/DOCKA.h"
#include "stat_tables/basic_stats.h"
#include "stat_tables/correlation_matrix.h"
#include "stat_tables/frame.h"
#include "stat_tables/layout.h"
#include "stats/number_forms.h"

namespace stat_tables {
namespace {

constexpr int kDesignedWidth = 19000;
constexpr int kDesignedHeight = 11500;
constexpr int kTabsTop = 420;
constexpr int kPanelTop = 400;
constexpr std::uint32_t kLinkColour = 0x800000;

std::int16_t twips16(int v) {
  return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

// The pointer as a scope shows it: the north-south arrow of the exports.
class SizingPointer {
 public:
  SizingPointer() { QApplication::setOverrideCursor(Qt::SizeVerCursor); }
  ~SizingPointer() { QApplication::restoreOverrideCursor(); }
  SizingPointer(const SizingPointer&) = delete;
  SizingPointer& operator=(const SizingPointer&) = delete;
};

void setBold(platform::Label& l, bool bold) {
  QFont f = l.font();
  if (f.bold() == bold) return;
  f.setBold(bold);
  l.setFont(f);
}

void fillList(platform::ListBox& l, const std::vector<std::string>& items) {
  platform::Silently quiet(l);
  l.Clear();
  for (const std::string& item : items) l.AddItem(item);
}

void fillCombo(platform::ComboBox& c, const std::vector<std::string>& items) {
  platform::Silently quiet(c);
  c.Clear();
  for (const std::string& item : items) c.AddItem(item);
}

}  // namespace

TTBBLL::TTBBLL(model::Session& s) : Form(s, ClassName) {
  setCaption(std::string(kWindowCaption));
  setMouseTracking(true);
  platform::setTwipsGeometry(*this, 500, 500, kDesignedWidth, kDesignedHeight);
  buildFrame();
  buildPages();
  wire();
  openSheet_ = [](const std::string& path) { return services::openXlsxSheet(path); };
  showFile_ = [](const std::string& path) {
    platform::ProcessRunner runner;
    return runner.openWithDefault(QString::fromStdString(path));
  };
}

template <class T>
T* TTBBLL::add(QWidget* parent, const char* name, int left, int top, int width, int height) {
  T* w = nullptr;
  if constexpr (std::is_same_v<T, platform::ComboBox>)
    w = new T(false, parent);  // a drop-down list
  else
    w = new T(parent);
  w->setObjectName(QString::fromUtf8(name));
  platform::MoveControl(*w, left, top, width, height);
  return w;
}

platform::Label* TTBBLL::addLabel(QWidget* parent, const char* name, const std::string& caption, int left,
                                  int top, int width, int height) {
  auto* l = add<platform::Label>(parent, name, left, top, width, height);
  l->setCaption(caption);
  return l;
}

QPushButton* TTBBLL::addButton(QWidget* parent, const char* name, const std::string& caption, int left,
                               int top, int width, int height) {
  auto* b = add<QPushButton>(parent, name, left, top, width, height);
  b->setText(QString::fromStdString(caption));
  return b;
}

platform::CheckBox* TTBBLL::addCheck(QWidget* parent, const char* name, const std::string& caption, int left,
                                     int top, int width) {
  auto* c = add<platform::CheckBox>(parent, name, left, top, width, 300);
  c->setCaption(caption);
  return c;
}

void TTBBLL::buildFrame() {
  int left = 100;
  const auto link = [&](const char* name, const std::string& caption, int width) {
    platform::Label* l = addLabel(this, name, caption, left, 60, width, 300);
    platform::setForeColour(*l, kLinkColour);
    l->setCursor(Qt::PointingHandCursor);
    left += width + 150;
    return l;
  };
  link("LabCpr", "СПРАВКА", 1100);
  link("LCDV", "ВЫБОРКА ДАННЫХ", 2000);
  link("Label32", "?...?", 600);
  link("cprav", "?", 300);
  addLabel(this, "Label13", "Таблицa t стьюдента", left, 60, 2000, 300);
  left += 2050;
  link("Labt", "0,9...0,001", 1200);
  addLabel(this, "Label11", "Таблицы Фишера", left, 60, 1700, 300);
  left += 1750;
  link("LabF005", "0,05", 550);
  link("Label37", "0,01", 550);
  link("Label42", "Контроль", 1100);
  addLabel(this, "LVIDE", "video", kDesignedWidth - 1300, 60, 300, 300)->setFont(platform::makeFont("Arial", 6.5));
  addLabel(this, "cpravR", "??", kDesignedWidth - 1000, 60, 500, 300);
  for (const char* name : {"LVIDE", "cpravR"}) {
    platform::setForeColour(label(name), kLinkColour);
    label(name).setCursor(Qt::PointingHandCursor);
  }
  for (const char* name : {"Shap1", "Shap3", "Shap4", "Shap6"}) add<platform::Shape>(this, name, 0, 380, kDesignedWidth, 30);

  tabArea_ = add<platform::Panel>(this, "SSTab1", 50, kTabsTop, kDesignedWidth - 250, kDesignedHeight - 900);
  tabs_ = add<platform::TabControl>(tabArea_, "SSTab1Tabs", 0, 0, kDesignedWidth - 250, 380);
  for (int page = 0; page < kTabCount; ++page) tabs_->addTab(QString::fromUtf8(kTabCaptions[static_cast<std::size_t>(page)].data(),
                                                                               static_cast<int>(kTabCaptions[static_cast<std::size_t>(page)].size())));

  picStat7_ = add<platform::Panel>(this, "PicStat7", 3000, 2000, kPicStat7Width, kPicStat7Height);
  picStat7_->setBorder(true);
  platform::setBackColour(*picStat7_, 0xF0FFFF);
  addLabel(picStat7_, "Label25", "Общее правило расчётов и создания копий", 200, 150, 8500, 350);
  addLabel(picStat7_, "Label17", "1. Сделайте выборку или не делайте", 200, 650, 8500, 300);
  addLabel(picStat7_, "Label322", "2. Нажмите  кнопку  статистической  операции  в  разделе", 200, 1050, 8500, 300);
  platform::Label* note = addLabel(picStat7_, "Label30",
                                   "При копировании таблиц в EXCEL или WORD на клавиатуре должен стоять русский "
                                   "язык (РУС), иначе текст придёт искажённым",
                                   200, 1500, 8500, 700);
  note->setWordWrap(true);
  addButton(picStat7_, "Command26", "OK", 3800, 3200, 1200, 450);
  addButton(picStat7_, "vib_com2", "ВЫБОРКА ДАННЫХ", 5300, 3200, 2500, 450);
  picStat7_->hide();
  picStat7_->raise();
}

void TTBBLL::buildPages() {
  const int pw = kDesignedWidth - 400, ph = kDesignedHeight - 1400;
  for (int page = 0; page < kTabCount; ++page) {
    auto* p = add<platform::Panel>(tabArea_, kPanelNames[static_cast<std::size_t>(page)].data(), 70, kPanelTop, pw, ph);
    panels_[static_cast<std::size_t>(page)] = p;
    platform::Label* info = addLabel(p, kHelpImages[static_cast<std::size_t>(page)].data(), "i", pw - 300, 60, 250, 300);
    platform::setForeColour(*info, kLinkColour);
    info->setCursor(Qt::PointingHandCursor);
    if (page != 0) p->hide();
  }
  buildBasicPage();
  buildCorrelationPage();
  buildOtherPages();
  // The help images stay over the page's own controls.
  for (const std::string_view name : kHelpImages) label(name.data()).raise();
}

void TTBBLL::buildBasicPage() {
  platform::Panel& p = panel(0);
  addLabel(&p, "Label3", "Базовая статистика", 100, 100, 3000, 350);
  addButton(&p, "Command5", "Показать статистику", 3200, 60, 2600, 450);
  addLabel(&p, "Label46", "?", 6000, 100, 300, 300);
  auto* ostat = add<platform::Panel>(&p, "PicOstat", kDesignedWidth - 9000, 20, 8500, 560);
  add<platform::Shape>(ostat, "Shape2", 0, 0, 3000, 540);
  addLabel(ostat, "Label36", "p =", 100, 120, 400, 300);
  addLabel(ostat, "L_LL", "<", 550, 120, 300, 300);
  addLabel(ostat, "L_P", "", 900, 120, 900, 300);
  addLabel(ostat, "Label8", ">", 1850, 120, 300, 300);
  addButton(ostat, "Command23", "<<", 3100, 60, 500, 420);
  addLabel(ostat, "LDEC4", "", 3650, 120, 1400, 300);
  addButton(ostat, "Command24", ">>", 5100, 60, 500, 420);
  addButton(ostat, "CCOPY1", "COPY", 5800, 60, 1000, 420);
  addButton(ostat, "Comm1", "в EXCEL", 6900, 60, 1400, 420);
  for (const char* name : {"L_LL", "L_P", "Label8"}) label(name).setCursor(Qt::PointingHandCursor);
  gr1_ = add<platform::FlexGrid>(&p, "Gr1", 100, 700, kDesignedWidth - 700, kDesignedHeight - 2600 - 1200);
  for (const char* name : {"Shape2", "L_P", "L_LL", "Label8"}) p.findChild<QWidget*>(QString::fromUtf8(name))->hide();
  button("Comm1").setEnabled(false);
  button("CCOPY1").setEnabled(false);
  button("Comm1").hide();
  button("CCOPY1").hide();
}

void TTBBLL::buildCorrelationPage() {
  platform::Panel& p = panel(1);
  auto* korr = add<platform::Panel>(&p, "PicKorr", 0, 0, kDesignedWidth, 950);
  add<platform::Shape>(korr, "FF22", 50, 0, kDesignedWidth - 550, 30);
  addLabel(korr, "Label15", "Корреляция", 100, 80, 1500, 300);
  addButton(korr, "Command4", "Показать корреляцию", 1700, 40, 2600, 420);
  addLabel(korr, "Label2", "Показывать корреляцию  ( Kr )  от", 4500, 80, 3300, 300);
  text1_ = add<platform::TextBox>(korr, "Text1", 7850, 50, 800, 330);
  tkr_ = add<platform::TextBox>(korr, "TKr", 8800, 50, 700, 330);
  addCheck(korr, "ChO", "ошибка Kr", 9700, 60, 1300);
  addCheck(korr, "ChKrDost", "(д.о.) достоверно по ош.", 11000, 60, 3000);
  addCheck(korr, "Chn", "n", 14050, 60, 550);
  addCheck(korr, "ChP", "p (8) (Kr Стьюд)", 14650, 60, 1900);
  addCheck(korr, "Cht", "t", 16600, 60, 500);
  addCheck(korr, "Chf", "f", 17150, 60, 500);
  addCheck(korr, "SSCheck1", "показывать только достоверную корреляцию", 100, 500, 5300);
  addButton(korr, "CLev", "<<", 5500, 470, 500, 400);
  addLabel(korr, "LDEC", "", 6050, 520, 1300, 300);
  addButton(korr, "CPPP", ">>", 7400, 470, 500, 400);
  addButton(korr, "Command14", "COPY", 8050, 470, 1000, 400);
  addButton(korr, "cGR2", "в EXCEL", 9150, 470, 1400, 400);
  addLabel(korr, "Label43", "(8) Критерий Спирмена по стьюденту", 10750, 520, 3900, 300);
  addLabel(&p, "cprav2", "?", kDesignedWidth - 1100, 60, 300, 300);
  platform::Label* l6 = addLabel(&p, "Label6", "ПРОСМОТР ГРАФИКОВ корреляции\r мышью по значению", 14700, 430, 3400, 520);
  l6->setWordWrap(true);
  l6->hide();
  platform::Label* korre = addLabel(&p, "Korre",
                                    "Если значение Kr  ( 7 ) к-т  корреляции Пирсона превышает ошибку более чем в 3 "
                                    "раза - то значение Kr считается достоверным  ( д.о.) -  достоверно по ошибке ",
                                    100, kDesignedHeight - 2000, kDesignedWidth - 800, 300);
  korre->setWordWrap(true);
  gr2_ = add<platform::FlexGrid>(&p, "GR2", 50, 1000, kDesignedWidth - 550, kDesignedHeight - 3900);
  button("cGR2").setEnabled(false);
  button("Command14").setEnabled(false);
}

void TTBBLL::buildOtherPages() {
  // Page 2: the groups of a quality parameter.
  platform::Panel& p2 = panel(2);
  addButton(tabArea_, "GRAF", "ГРАФИК", kDesignedWidth - 2000, 0, 1200, 360)->hide();
  add<platform::FlexGrid>(&p2, "Gr3", 80, 870, kDesignedWidth - 3900, kDesignedHeight - 2370);
  add<platform::ListBox>(&p2, "SG5", kDesignedWidth - 3700, 400, 3200, kDesignedHeight - 1900);
  addLabel(&p2, "Label1", "Параметр групп", kDesignedWidth - 3700, 100, 3000, 300);
  addCheck(&p2, "CDo", "все p", 100, 100, 1000);
  addCheck(&p2, "ChPUST3", "ВСЕ", 1200, 100, 900);
  addCheck(&p2, "ChCTD", "p (1)", 2200, 100, 1000);
  addCheck(&p2, "ChFISH", "p (6)", 3300, 100, 1000);
  addCheck(&p2, "ChdetC", "details  (1)", 4400, 100, 1500);
  addCheck(&p2, "ChdetF", "details  (6)", 6000, 100, 1500);
  addLabel(&p2, "LDEC3", "", 7700, 100, 1400, 300);
  addLabel(&p2, "cprav3", "?", 9300, 100, 300, 300);
  // Page 3: two selections.
  platform::Panel& p3 = panel(3);
  add<platform::FlexGrid>(&p3, "GrSTA", 50, 900, kDesignedWidth - 550, kDesignedHeight - 2400);
  addCheck(&p3, "Chvse4", "все данные", 100, 100, 1700);
  addCheck(&p3, "Check1", "ВСЕ", 1900, 100, 900);
  addLabel(&p3, "LDEC7", "", 3000, 100, 1400, 300);
  addLabel(&p3, "LС3", "?", kDesignedWidth - 1000, 100, 300, 300);
  // Page 4: paired and independent comparisons.
  platform::Panel& p4 = panel(4);
  fxGrid5_ = add<platform::FlexGrid>(&p4, "FxGrid5", kDostRWidth + 200, 900, kDesignedWidth - 1000 - kDostRWidth, 1800);
  add<platform::ListBox>(&p4, "DostR", 100, 100, kDostRWidth, kDesignedHeight - 1700);
  addButton(&p4, "Command19", "COPY", kDesignedWidth - 2400, 100, 1000, 400);
  add<platform::Panel>(&p4, "PicDost7", kDostRWidth + 200, 2565, 9000, 2000)->hide();
  // Page 5: the life table and the Kaplan-Meier data.
  platform::Panel& p5 = panel(5);
  addLabel(tabArea_, "Tiii", "", kDesignedWidth - 3000, 0, 800, 360)->hide();
  add<platform::ListBox>(&p5, "List2", 100, 400, 3700, kDesignedHeight - 1900);
  add<platform::ListBox>(&p5, "List5", 3970, 400, 3700, kDesignedHeight - 1900);
  add<platform::ComboBox>(&p5, "Combo2", 100, 50, 3700, 330);
  add<platform::ComboBox>(&p5, "Combo5", 3970, 50, 3700, 330);
  addLabel(&p5, "Lab2", "", 100, 450, 3700, 300);
  addLabel(&p5, "Lab5", "", 3970, 450, 3700, 300);
  addLabel(&p5, "LabSurvivalTitle", "Таблица выживаемости", kDesignedWidth - 4000, 50, 3000, 300);
  addCheck(&p5, "Chmediym", "выживаемость (медицина)", 7900, 400, 3000);
  addCheck(&p5, "ChVproc", "%", 7900, 750, 800);
  addCheck(&p5, "ChViji", "выживаемость", 7900, 1100, 2000);
  addCheck(&p5, "ChKM", "Kaplan-Meier", 7900, 1450, 2000);
  addLabel(&p5, "Label9", "интервал:", 7900, 1850, 1100, 300);
  text2_ = add<platform::TextBox>(&p5, "Text2", 9050, 1800, 800, 330);
  addLabel(&p5, "LDEC8", "", 10000, 1850, 1400, 300);
  add<platform::FlexGrid>(&p5, "FGrid1", 7900, 2300, kDesignedWidth - 8900, 2500);
  add<platform::FlexGrid>(&p5, "GridKM", 7900, 5000, kDesignedWidth - 13400, kDesignedHeight - 8400);
  add<platform::Panel>(&p5, "PicMaer", 0, kDesignedHeight - 2100, kDesignedWidth, 600);
  // Page 6: cross tables.
  platform::Panel& p6 = panel(6);
  add<platform::ListBox>(&p6, "List4", 100, 150, 3300, kDesignedHeight - 1500);
  add<platform::ListBox>(&p6, "List3", kDesignedWidth - 3800, 150, 3300, kDesignedHeight - 1500);
  add<platform::ComboBox>(&p6, "Combo4", 3700, 150, 3300, 330);
  add<platform::ComboBox>(&p6, "Combo3", 7200, 150, 3300, 330);
  gr5_ = add<platform::FlexGrid>(&p6, "Gr5", 3700, 700, kDesignedWidth - 7700, kDesignedHeight - 2700);
  add<platform::Panel>(this, "Picture1", 3000, 2000, kPicture1Width, kPicture1Height)->hide();
}

platform::Label& TTBBLL::label(const char* name) {
  return *findChild<platform::Label*>(QString::fromUtf8(name));
}
platform::CheckBox& TTBBLL::check(const char* name) {
  return *findChild<platform::CheckBox*>(QString::fromUtf8(name));
}
platform::ListBox& TTBBLL::list(const char* name) {
  return *findChild<platform::ListBox*>(QString::fromUtf8(name));
}
platform::ComboBox& TTBBLL::combo(const char* name) {
  return *findChild<platform::ComboBox*>(QString::fromUtf8(name));
}
QPushButton& TTBBLL::button(const char* name) {
  return *findChild<QPushButton*>(QString::fromUtf8(name));
}

void TTBBLL::wire() {
  model::Session& s = session();
  tabs_->onClick = [this] { SSTab1_Click(); };
  label("cpravR").onClick = [this] { cpravR_Click(); };
  label("Label32").onClick = [this] { showTopicBoard(9); };
  for (const char* name : {"cprav2", "cprav3", "LС3", "Label46"})
    label(name).onClick = [this] { showTopicBoard(tabs_->Tab() + 1); };
  label("cprav").onClick = [this] {
    const bool shown = picStat7_->isVisible();
    picStat7_->setVisible(!shown);
    label("cprav").setCaption(shown ? "?" : "X");
  };
  connect(&button("Command26"), &QPushButton::clicked, this, [this] { label("cprav").onClick(); });
  picStat7_->onClick = [this] { picStat7_->hide(); };
  for (const char* name : {"Label17", "Label25"}) label(name).onClick = [this] { picStat7_->hide(); };
  const auto selectionWindow = [this] { platform::ShowFormByCode(session(), 46); };
  label("LCDV").onClick = selectionWindow;
  connect(&button("vib_com2"), &QPushButton::clicked, this, selectionWindow);
  label("LCDV").mouse.onMouseDown = [this](int, int, double, double) { label("LCDV").setBorder(true); };
  label("LCDV").mouse.onMouseUp = [this](int, int, double, double) { label("LCDV").setBorder(false); };
  for (const char* name : {"LCDV", "Labt", "LabF005", "Label37", "Label42"}) {
    platform::Label& l = label(name);
    l.onHover = [&l](bool entered) {
      if (entered) setBold(l, true);
    };
  }
  label("LabCpr").onClick = [this, &s] {
    s.help.HelpSectionMode = 1;
    auto& sections = registry().get<shell::Aopis>();
    sections.Show();
    sections.AAA();
  };
  for (int page = 0; page < kTabCount; ++page)
    label(kHelpImages[static_cast<std::size_t>(page)].data()).onClick = [this, &s, page] {
      s.help.HelpTopicCode = std::string(kHelpTopics[static_cast<std::size_t>(page)]);
      if (platform::Form* viewer = registry().load("Info2")) viewer->Show();
    };
  label("LVIDE").onClick = [this, &s] {
    for (int k = 1; k <= 4; ++k) s.help.VideoPanelFlags[static_cast<std::size_t>(k)] = 0;
    s.help.VideoPanelKind = 3;
    auto& video = registry().get<shell::A_VIDEO>();
    video.ImME_Click(3);
    video.Show();
  };
  label("Labt").onClick = [this] { showCriticalTable(0); };
  label("LabF005").onClick = [this] { showCriticalTable(1); };
  label("Label37").onClick = [this] { showCriticalTable(2); };

  // The basic statistics.
  connect(&button("Command5"), &QPushButton::clicked, this, [this] { Command5_Click(); });
  label("L_LL").onClick = [this] { L_LL_Click(); };
  label("Label8").onClick = [this] { Label8_Click(); };
  label("L_P").onClick = [this] { L_P_Click(); };
  connect(&button("Command23"), &QPushButton::clicked, this, [this] { Command23_Click(); });
  connect(&button("Command24"), &QPushButton::clicked, this, [this] { Command24_Click(); });
  connect(&button("CCOPY1"), &QPushButton::clicked, this, [this] { CCOPY1_Click(); });
  connect(&button("Comm1"), &QPushButton::clicked, this, [this] { Comm1_Click(); });

  // The correlation matrix.
  connect(&button("Command4"), &QPushButton::clicked, this, [this] { Command4_Click(); });
  gr2_->onClick = [this] { GR2_Click(); };
  connect(&button("CLev"), &QPushButton::clicked, this, [this] { CLev_Click(); });
  connect(&button("CPPP"), &QPushButton::clicked, this, [this] { CPPP_Click(); });
  connect(&button("Command14"), &QPushButton::clicked, this, [this] { Command14_Click(); });
  connect(&button("cGR2"), &QPushButton::clicked, this, [this] { cGR2_Click(); });
  for (const char* name : {"ChO", "ChKrDost", "Chn", "ChP", "Cht", "Chf"})
    check(name).mouse.onMouseUp = [this, name](int, int, double, double) { correlationOption_MouseUp(name); };
  text1_->keys.onKeyPress = [this, &s](int& key) { key = services::FilterNumberKey(key, text1_->text(), s.formats); };
  text1_->keys.onKeyUp = [this](int&, int) { Text1_KeyUp(); };
  tkr_->onChange = [this, &s] { s.windowOptions.CorrelationSymbol = tkr_->text(); };
  tkr_->onLostFocus = [this] { saveSettings(); };
}

// ---- the frame ----

void TTBBLL::onLoad() {
  model::Session& s = session();
  model::WindowOptions& o = s.windowOptions;
  platform::BusyCursor busy;
  setLoadDefaults(s);
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(s, ClassName, &placed, 1);
  correctLoadedOptions(s);
  const char sep = s.formats.decimalSeparator;
  const auto setCheck = [this](const char* name, int value) { check(name).setValue(value >= 1 ? 1 : 0); };
  setCheck("Chmediym", o.SurvivalMedicalOn);
  setCheck("ChVproc", o.SurvivalPercentOn);
  setCheck("ChViji", o.SurvivalOn);
  setCheck("ChKM", o.KaplanMeierOn);
  {
    platform::Silently quiet(*text2_);
    text2_->setText(std::to_string(o.SurvivalInterval));
  }
  setCheck("ChCTD", o.StudentPOn);
  setCheck("ChFISH", o.FisherPOn);
  setCheck("ChdetF", o.FisherDetailsOn);
  setCheck("ChdetC", o.StudentDetailsOn);
  label("LDEC4").setCaption(decimalsCaption(o.BasicStatDecimals, sep));
  label("LDEC").setCaption(decimalsCaption(o.CorrelationDecimals, sep));
  label("LDEC3").setCaption(decimalsCaption(o.GroupDecimals, sep));
  label("LDEC7").setCaption(decimalsCaption(o.SelectionDecimals, sep));
  label("LDEC8").setCaption(decimalsCaption(o.StatDecimals, sep));
  {
    platform::Silently quiet(*tkr_);
    tkr_->setText(o.CorrelationSymbol);
  }
  setCheck("ChO", o.CorrShowError);
  setCheck("ChKrDost", o.CorrShowMark);
  setCheck("Chn", o.CorrShowN);
  setCheck("ChP", o.CorrShowP);
  setCheck("Cht", o.CorrShowT);
  setCheck("Chf", o.CorrShowF);
  setCheck("CDo", o.ShowAllPLevels);
  setCheck("Chvse4", o.ShowAllData);
  setCheck("ChPUST3", o.GroupShowAll);
  setCheck("Check1", o.SelectionShowAll);
  basicStatLevel_ = prepareSharedState(s);
  label("L_P").setCaption(stats::displayText(basicStatLevel_, sep));
  GGG1();
  {
    platform::Silently quiet(*text1_);
    text1_->setText(stats::displayText(0.001, sep));
  }
  fillLists();
  gr5_->setRows(2);
  gr5_->setCols(2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) gr5_->setTextMatrix(r, c, {});
}

void TTBBLL::fillLists() {
  model::Session& s = session();
  const ParamLists lists = buildParamLists(s.base);
  fillList(list("SG5"), lists.qualityOnly);
  for (const char* name : {"Combo3", "Combo4", "Combo2", "Combo5"}) fillCombo(combo(name), lists.all);
  for (const char* name : {"List3", "List4"}) fillList(list(name), lists.qualityOrDash);
  for (const char* name : {"List2", "List5"}) fillList(list(name), lists.numberOrDash);
  const auto restore = [&](std::int16_t choice, const char* listName, const char* comboName, const char* labelName) {
    if (choice <= 0) return;
    platform::ListBox& l = list(listName);
    platform::ComboBox& c = combo(comboName);
    if (choice < l.ListCount()) l.setListIndex(choice);
    if (choice < c.ListCount()) c.setListIndex(choice);
    l.hide();
    label(labelName).setCaption(c.text());
  };
  restore(s.windowOptions.SurvivalTimeParamChoice, "List2", "Combo2", "Lab2");
  restore(s.windowOptions.SurvivalStatusParamChoice, "List5", "Combo5", "Lab5");
  fillList(list("DostR"), lists.numberOnly);
}

void TTBBLL::onActivate(bool) {
  activated_ = 1;
  refreshBoardToggle();
}

void TTBBLL::onResize() {
  if (session().windowOptions.ResizeSuspended == 1) return;
  const std::optional<FrameLayout> layout = statTablesLayout(Width(), Height(), isMinimized());
  if (!layout) return;
  if (layout->windowWidth) {
    // The narrowed window raises its own resize, which lays it out.
    setWidth(*layout->windowWidth);
    if (Width() <= kMaxWindowWidth) return;
  }
  for (const ControlPlacement& p : layout->placements) {
    QWidget* w = findChild<QWidget*>(QString::fromUtf8(p.name.data(), static_cast<int>(p.name.size())));
    if (!w) continue;
    if (p.name == "PicStat7" || p.name == "Picture1") {
      platform::MoveControl(*w, p.left.value_or(-1), p.top.value_or(-1), -1, -1);
      continue;
    }
    platform::MoveControl(*w, p.left.value_or(-1), p.top.value_or(-1), p.width.value_or(-1), p.height.value_or(-1));
    if (p.name == "SSTab1" && p.width) platform::setTwipsWidth(*tabs_, *p.width);
  }
  if (activated_ > 0) saveSettings();
  layoutBasicGrid(*gr1_, platform::twipsWidth(*gr1_));
  layoutFxGrid5();
}

void TTBBLL::layoutFxGrid5() {
  platform::FlexGrid& g = *fxGrid5_;
  g.setCols(14);
  for (int c = 2; c <= 13; ++c) g.setColAlignment(c, services::GridAlign::CenterCenter);
  g.setColAlignment(1, services::GridAlign::LeftCenter);
  for (int c = 0; c < 14; ++c) g.setColWidth(c, c < gr1_->cols() ? gr1_->colWidth(c) : g.colWidth(c));
  for (const auto& [col, width] : {std::pair{0, 500}, {1, 3000}, {2, 700}, {3, 1000}, {4, 1000}, {8, 1200}, {9, 2000}, {10, 2000}})
    g.setColWidth(col, width);
}

void TTBBLL::onUnload() {
  const model::FormGeometry& last = session().windowOptions.lastGeometry;
  if (twips16(Left()) != last.FormLeft || twips16(Top()) != last.FormTop || twips16(Height()) != last.FormHeight ||
      twips16(Width()) != last.FormWidth)
    saveSettings();
  activated_ = 0;
  if (platform::Form* km = registry().find("KM")) registry().unload(*km);
}

void TTBBLL::mouseMoveEvent(QMouseEvent* event) {
  Form::mouseMoveEvent(event);
  for (const char* name : {"LCDV", "LabF005", "Label37", "Labt", "Label42"}) setBold(label(name), false);
}

void TTBBLL::saveSettings() {
  platform::PlacedForm placed(*this);
  model::SaveFormSettings(session(), ClassName, &placed, 1);
}

bool TTBBLL::baseOpen() {
  if (session().loadFlags.BaseLoaded >= 1) return true;
  session().dialogs().message(std::string(kNoBaseMessage));
  return false;
}

void TTBBLL::SSTab1_Click() {
  const int page = tabs_->Tab();
  if (page < 0 || page >= kTabCount) return;
  if (switchTab(session(), page)) cpravR_Click();
  picStat7_->hide();
  label("cprav").setCaption("?");
  for (platform::Panel* p : panels_) p->hide();
  panel(page).show();
}

void TTBBLL::cpravR_Click() { shell::TTBBLL_cpravR_Click(session()); }

void TTBBLL::refreshBoardToggle() { label("cpravR").setCaption(session().help.CriteriaBoardToggle); }

void TTBBLL::showTopicBoard(int topic) {
  session().help.CriteriaInfoTopic = static_cast<std::int16_t>(topic);
  cpravR_Click();
}

void TTBBLL::showCriticalTable(int kind) {
  const model::CriticalValueTable table = criticalValueTable(session(), static_cast<CriticalTableKind>(kind));
  session().statCharts().showCriticalValueTable(table);
}

void TTBBLL::setExportHooks(SheetOpener open, FileShower show) {
  openSheet_ = std::move(open);
  showFile_ = std::move(show);
}

void TTBBLL::exportGrid(platform::FlexGrid& grid, const char* name, const ExportSettings& settings) {
  SizingPointer pointer;
  setExportSettings(session(), settings);
  ExportStatTableToExcel(session(), grid, name, openSheet_, showFile_);
}

void TTBBLL::copyWithWarning(platform::FlexGrid& grid) {
  session().dialogs().message(std::string(kCopyWarning));
  platform::Silently quiet(grid);
  COPPY(grid, clipboard_);
}

// ---- the basic statistics ----

void TTBBLL::GGG1() { stat_tables::GGG1(session().base, *gr1_); }

void TTBBLL::Command5_Click() {
  if (!baseOpen()) return;
  for (const char* name : {"L_P", "L_LL", "Label8"}) label(name).show();
  panel(0).findChild<QWidget*>(QStringLiteral("Shape2"))->show();
  button("Comm1").show();
  button("CCOPY1").show();
  picStat7_->hide();
  {
    platform::BusyCursor busy;
    gr1_->hide();
    gr1_->setRedraw(false);
    calculateBasicStatistics(session(), *gr1_, platform::twipsWidth(*gr1_));
    gr1_->setRedraw(true);
    gr1_->show();
  }
  button("Comm1").setEnabled(true);
  button("CCOPY1").setEnabled(true);
}

void TTBBLL::L_LL_Click() {
  const LevelStep step = levelTowardsLarger(session());
  if (step.disableSelf) label("L_LL").setEnabled(false);
  if (!step.moved) return;
  label("Label8").setEnabled(true);
  showLevelAndCalculate(step.level);
}

void TTBBLL::Label8_Click() {
  label("L_LL").setEnabled(true);
  const LevelStep step = levelTowardsSmaller(session());
  if (step.disableSelf) label("Label8").setEnabled(false);
  if (step.moved) showLevelAndCalculate(step.level);
}

void TTBBLL::showLevelAndCalculate(double level) {
  basicStatLevel_ = level;
  label("L_P").setCaption(stats::displayText(level, session().formats.decimalSeparator));
  Command5_Click();
}

void TTBBLL::L_P_Click() { label("L_P").setCaption(quickT(session(), *gr1_, basicStatLevel_)); }

void TTBBLL::Command23_Click() {
  stepDecimalsOf(session().windowOptions.BasicStatDecimals, -1, "LDEC4");
  saveSettings();
}

void TTBBLL::Command24_Click() {
  stepDecimalsOf(session().windowOptions.BasicStatDecimals, +1, "LDEC4");
  saveSettings();
}

void TTBBLL::stepDecimalsOf(std::int16_t& decimals, int delta, const char* labelName) {
  decimals = static_cast<std::int16_t>(stepDecimals(decimals, delta));
  label(labelName).setCaption(decimalsCaption(decimals, session().formats.decimalSeparator));
}

void TTBBLL::CCOPY1_Click() { copyWithWarning(*gr1_); }

void TTBBLL::Comm1_Click() { exportGrid(*gr1_, "Gr1", kBasicStatExport); }

// ---- the correlation matrix ----

void TTBBLL::Command4_Click() {
  if (!baseOpen()) return;
  {
    platform::BusyCursor busy;
    gr2_->hide();
    fillCorrelationGrid();
    gr2_->show();
  }
  label("Label6").show();
  button("cGR2").setEnabled(true);
  button("Command14").setEnabled(true);
}

void TTBBLL::fillCorrelationGrid() {
  platform::FlexGrid& g = *gr2_;
  const CorrelationMatrix m = buildCorrelationMatrix(session(), check("SSCheck1").value() == 1);
  platform::Silently quiet(g);
  g.setRedraw(false);
  g.Clear();
  if (m.size > 0) {
    g.setRows(m.size);
    g.setCols(m.size);
    for (int c = 1; c < m.size; ++c) {
      g.setColAlignment(c, services::GridAlign::LeftBottom);
      g.setColWidth(c, m.columnWidth);
    }
    g.setColWidth(0, kCorrelationHeaderWidth);
    for (int r = 0; r < m.size; ++r)
      for (int c = 0; c < m.size; ++c) {
        const CorrelationCell& cell = m.at(r, c);
        g.setTextMatrix(r, c, cell.text);
        if (!cell.back) continue;
        g.setRow(r);
        g.setCol(c);
        g.setCellBackColor(*cell.back);
      }
    g.setRow(1);
    g.setCol(1);
  }
  g.setRedraw(true);
}

void TTBBLL::GR2_Click() {
  platform::FlexGrid& g = *gr2_;
  const int r = g.mouseRow() >= 0 ? g.mouseRow() : g.row();
  const int c = g.mouseCol() >= 0 ? g.mouseCol() : g.col();
  if (r < 0 || c < 0 || r >= g.rows() || c >= g.cols()) return;
  if (takeCorrelationPair(session(), g.textMatrix(r, 0), g.textMatrix(0, c), g.textMatrix(r, c)))
    session().statCharts().showPairScatter();
}

void TTBBLL::CLev_Click() {
  stepDecimalsOf(session().windowOptions.CorrelationDecimals, -1, "LDEC");
  Command4_Click();
  saveSettings();
}

void TTBBLL::CPPP_Click() {
  stepDecimalsOf(session().windowOptions.CorrelationDecimals, +1, "LDEC");
  Command4_Click();
  saveSettings();
}

void TTBBLL::correlationOption_MouseUp(const char* name) {
  model::WindowOptions& o = session().windowOptions;
  const std::string_view n(name);
  std::int16_t* option = n == "ChO"        ? &o.CorrShowError
                         : n == "ChKrDost" ? &o.CorrShowMark
                         : n == "Chn"      ? &o.CorrShowN
                         : n == "ChP"      ? &o.CorrShowP
                         : n == "Cht"      ? &o.CorrShowT
                                           : &o.CorrShowF;
  *option = static_cast<std::int16_t>(check(name).value() == 1 ? 1 : 0);
  saveSettings();
}

void TTBBLL::Text1_KeyUp() {
  const std::string text = text1_->text();
  model::Cell& threshold = session().stats.CorrelationThreshold;
  if (text.empty()) {
    threshold = model::Cell();
    return;
  }
  if (const auto v = model::parseNumber(text, session().formats.decimalSeparator)) threshold = model::Cell::number(*v);
}

void TTBBLL::Command14_Click() { copyWithWarning(*gr2_); }

void TTBBLL::cGR2_Click() { exportGrid(*gr2_, "GR2", kCorrelationExport); }

}  // namespace stat_tables
