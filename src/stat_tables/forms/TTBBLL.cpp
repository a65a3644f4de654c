#include "stat_tables/forms/TTBBLL.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <type_traits>

#include "model/base.h"
#include "model/form_settings.h"
#include "model/number_text.h"
#include "model/record_ids.h"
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
#include "stat_tables/cross_table.h"
#include "stat_tables/frame.h"
#include "stat_tables/group_table.h"
#include "stat_tables/layout.h"
#include "stat_tables/life_table.h"
#include "stat_tables/shares_by_n.h"
#include "stats/number_forms.h"

namespace stat_tables {
namespace {

constexpr int kDesignedWidth = 19000;
constexpr int kDesignedHeight = 11500;
constexpr int kTabsTop = 420;
constexpr int kPanelTop = 400;
constexpr std::uint32_t kLinkColour = 0x800000;
constexpr int kFxGrid5Height = 2750;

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

using platform::setBold;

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

// Every cell emptied, the header rows included.
void clearCells(platform::FlexGrid& g) {
  platform::Silently quiet(g);
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c) g.setTextMatrix(r, c, {});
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
  link("ImVib", "[n]", 450);
  link("ImVib2", "[%]", 450);
  addLabel(this, "LVIDE", "video", kDesignedWidth - 1400, 60, 380, 300)->setFont(platform::makeFont("Arial", 6.5));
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
    platform::Label* info =
        addLabel(p, kHelpImages[static_cast<std::size_t>(page)].data(), "i", pw - kHelpImageRight, 60, 250, 300);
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
  addLabel(&p2, "Label38", "Достоверность разности групп по качеству", 100, 100, 5400, 300);
  addLabel(&p2, "M112", "Гистограмма - мышью по наименованию параметра", 100, 100, 5400, 300)->hide();
  addButton(&p2, "Command2", "2ВЫПОЛНИТЬ", 5600, 60, 1600, 400);
  addButton(&p2, "CRCEC3", "<<", 7300, 60, 500, 400);
  addLabel(&p2, "LDEC3", "", 7850, 100, 1200, 300);
  addButton(&p2, "CLCEC3", ">>", 9100, 60, 500, 400);
  addButton(&p2, "Command20", "<<", 9800, 60, 500, 400);
  addButton(&p2, "ComII", "I<", 10350, 60, 500, 400);
  addButton(&p2, "Command21", ">>", 10900, 60, 500, 400);
  addButton(&p2, "Command22", ">I", 11450, 60, 500, 400);
  addButton(&p2, "Command15", "COPY", 12150, 60, 1000, 400);
  addButton(&p2, "CGr3", "в EXCEL", 13250, 60, 1400, 400);
  addLabel(&p2, "cprav3", "?", 14800, 100, 300, 300);
  addCheck(&p2, "ChCTD", "p(с) д.р. Стьюдента средних 0,05...0,001", 100, 500, 4400);
  addCheck(&p2, "ChFISH", "p(FD) д.р. Фишера дисперсий 0.05...0.01", 4600, 500, 4200);
  addCheck(&p2, "ChdetC", "details  (1)", 8900, 500, 1500);
  addCheck(&p2, "ChdetF", "details  (6)", 10500, 500, 1500);
  addCheck(&p2, "CDo", "все p", 12100, 500, 1000);
  addCheck(&p2, "ChPUST3", "ВСЕ", 13200, 500, 900);
  // The page's own button, which opens the significance chart as it stands.
  addButton(&p2, "GRAF", "Комманда2", 14200, 460, 1050, 380)->setFont(platform::makeFont("Arial", 8));
  gr3_ = add<platform::FlexGrid>(&p2, "Gr3", 80, 870, kDesignedWidth - 3900, kDesignedHeight - 2370);
  add<platform::ListBox>(&p2, "SG5", kDesignedWidth - 3700, 450, 3200, kDesignedHeight - 1900);
  // On two lines, clear of the page's help image in the corner.
  addLabel(&p2, "Label1", "Укажите качественный параметр", kDesignedWidth - 3700, 0, 2950, 440)->setWordWrap(true);
  auto* hint = add<platform::Panel>(&p2, "PPic", 2000, 2000, 9000, 2200);
  hint->setBorder(true);
  platform::setBackColour(*hint, 0xF0FFFF);
  addLabel(hint, "Label16", "Укажите качественный параметр в списке справа", 200, 200, 8600, 350);
  addLabel(hint, "М55", "Группы - состояния параметра, для каждого числового параметра", 200, 800, 8600, 350);
  addLabel(hint, "Метка5", "Гистограмма - мышью по наименованию параметра", 200, 1400, 8600, 350);
  button("CGr3").setEnabled(false);
  button("Command15").setEnabled(false);
  // Page 3: two selections.
  platform::Panel& p3 = panel(3);
  platform::Label* h4 = addLabel(&p3, "LabelH4",
                                 "Сделайте 1-ю выборку и нажмите < 1 выборка >, затем сделайте 2-ю выборку и нажмите "
                                 "< 2 выборка >",
                                 100, 520, 12000, 300);
  h4->setWordWrap(true);
  addButton(&p3, "Com1v", "1 выборка", 100, 60, 1700, 420);
  add<platform::Shape>(&p3, "Sh1", 1900, 80, 1100, 380)->hide();
  addLabel(&p3, "L1", "+ 1выб", 1950, 120, 1000, 300)->hide();
  addButton(&p3, "Com2v", "2 выборка", 3100, 60, 1700, 420);
  add<platform::Shape>(&p3, "Sh2", 4900, 80, 1100, 380)->hide();
  addLabel(&p3, "L2", "+2 выб", 4950, 120, 1000, 300)->hide();
  addCheck(&p3, "Chvse4", "все данные", 6200, 100, 1700);
  addCheck(&p3, "Check1", "ВСЕ", 8000, 100, 900);
  addButton(&p3, "Command6", "<<", 9000, 60, 500, 420);
  addLabel(&p3, "LDEC7", "", 9550, 120, 1200, 300);
  addButton(&p3, "Command3", ">>", 10800, 60, 500, 420);
  addButton(&p3, "Command16", "COPY", 11500, 60, 1000, 420);
  addButton(&p3, "CoCopy", "в EXCEL", 12600, 60, 1400, 420);
  addLabel(&p3, "LС3", "?", kDesignedWidth - 1000, 100, 300, 300);
  grSTA_ = add<platform::FlexGrid>(&p3, "GrSTA", 50, 900, kDesignedWidth - 550, kDesignedHeight - 2400);
  button("CoCopy").setEnabled(false);
  button("Command16").setEnabled(false);
  buildComparisonPage();
  buildSurvivalPage();
  buildCrossPage();
}

void TTBBLL::buildSurvivalPage() {
  // Page 5: the life table and the Kaplan-Meier data. The lists open over the page from
  // their labels and close on a pick.
  platform::Panel& p5 = panel(5);
  addLabel(&p5, "Label26", "срок наступления события ( числ. парам )", 100, 0, 3700, 440)->setWordWrap(true);
  addLabel(&p5, "Label27", "числ. парам.  0 или 1 ( 0 - не прослежен )", 3970, 0, 3700, 440)->setWordWrap(true);
  for (const char* name : {"Combo2", "Combo5"}) add<platform::ComboBox>(&p5, name, 100, 50, 3700, 330)->hide();
  for (const auto& [name, left] : {std::pair{"Lab2", 100}, {"Lab5", 3970}}) {
    platform::Label* l = addLabel(&p5, name, "", left, 450, 3700, 330);
    l->setBorder(true);
    l->setCursor(Qt::PointingHandCursor);
  }
  addLabel(&p5, "LabSurvivalTitle", "Таблица выживаемости", kDesignedWidth - 4000, 50, 3000, 300);
  addLabel(&p5, "Label9", "интервал:", 7900, 100, 1000, 300);
  text2_ = add<platform::TextBox>(&p5, "Text2", 8950, 60, 700, 330);
  addButton(&p5, "Command9", "ПРЯМОЙ СПОСОБ", 9800, 40, 2600, 400);
  addLabel(&p5, "Label44", "?", 12600, 100, 300, 300)->setCursor(Qt::PointingHandCursor);
  addButton(&p5, "Command28", "<<", 7900, 540, 500, 400);
  addLabel(&p5, "LDEC8", "", 8450, 600, 1100, 300);
  addButton(&p5, "Command27", ">>", 9600, 540, 500, 400);
  addButton(&p5, "Command18", "COPY", 10300, 540, 1000, 400);
  addButton(&p5, "Cope", "в EXCEL", 11400, 540, 1400, 400);
  addCheck(&p5, "Chmediym", "выживаемость (медицина)", 13000, 580, 3000);
  addCheck(&p5, "ChVproc", "%", 16100, 580, 800);
  fgrid1_ = add<platform::FlexGrid>(&p5, "FGrid1", 100, 1050, kDesignedWidth - 1000, 4850);
  addLabel(&p5, "Label28", "Таблица функции Kaplan Meier", 100, 6000, 3500, 300);
  addLabel(&p5, "Tiii", "", 3700, 6000, 9900, 300);
  gridKM_ = add<platform::FlexGrid>(&p5, "GridKM", 100, 6300, kDesignedWidth - 5500, kDesignedHeight - 8400);
  const int x = kDesignedWidth - kSurvivalCommandsRight;
  addButton(&p5, "Command11", "Go", x, 6000, 1100, 420);
  addButton(&p5, "CGrafic", "+ ВЫБОРКУ", x + 1200, 6000, 1700, 420);
  addButton(&p5, "Kcls", "Clear history", x + 3000, 6000, 1600, 420);
  addButton(&p5, "Command25", "Добавить и показать графики (Kaplan Meier)", x, 6500, 4600, 420);
  addButton(&p5, "ComCLS", "ПОКАЗАТЬ ГРАФИКИ", x, 7000, 2900, 420);
  addCheck(&p5, "ChKM", "Kaplan-Meier", x, 7550, 1900);
  addCheck(&p5, "ChViji", "выживаемость", x + 2000, 7550, 2000);
  addCheck(&p5, "DoNul", "функция до нуля", x, 7900, 2500);
  addButton(&p5, "CCopy", "COPY   TABLE Kaplan Meier", x, 8300, 3500, 420);
  for (int i = 1; i <= kSurvivalLabels; ++i) {
    const std::string name = "Labvib_" + std::to_string(i);
    addLabel(&p5, name.c_str(), std::to_string(i), x + (i - 1) * 500, 8850, 400, 300)->hide();
  }
  add<platform::Panel>(&p5, "PicMaer", 0, kDesignedHeight - 2100, kDesignedWidth, 600);
  for (const char* name : {"List2", "List5"}) {
    auto* l = add<platform::ListBox>(&p5, name, std::string_view(name) == "List2" ? 100 : 3970, 400, 3700,
                                     kDesignedHeight - 1900);
    l->raise();
  }
  fgrid1_->hide();
  gridKM_->hide();
  for (const char* name : {"Cope", "CGrafic", "Command18", "ComCLS"}) button(name).setEnabled(false);
}

void TTBBLL::buildCrossPage() {
  // Page 6: cross tables.
  platform::Panel& p6 = panel(6);
  add<platform::ListBox>(&p6, "List4", 100, 150, 3300, kDesignedHeight - 1500);
  add<platform::ListBox>(&p6, "List3", kDesignedWidth - 3800, 150, 3300, kDesignedHeight - 1500);
  add<platform::ComboBox>(&p6, "Combo4", 3700, 150, 2700, 330);
  add<platform::ComboBox>(&p6, "Combo3", 6500, 150, 2700, 330);
  addButton(&p6, "Command1", " РАСЧЕТ", 9300, 120, 1400, 400);
  addCheck(&p6, "ChAvto", "авторасчет", 10800, 170, 1500);
  addButton(&p6, "Command17", "COPY", 12400, 120, 900, 400);
  addButton(&p6, "CGr5", "в EXCEL", 13400, 120, 1200, 400);
  addLabel(&p6, "Label45", "?", 14750, 170, 300, 300)->setCursor(Qt::PointingHandCursor);
  gr5_ = add<platform::FlexGrid>(&p6, "Gr5", 3700, 700, kDesignedWidth - 7700, kDesignedHeight - 2700);
  auto* help = add<platform::Panel>(this, "Picture1", 3000, 2000, kPicture1Width, kPicture1Height);
  help->setBorder(true);
  platform::setBackColour(*help, 0xF0FFFF);
  addLabel(help, "Label48", std::string(kCrossHelpTitle), 200, 200, 8600, 350);
  addLabel(help, "Label49", std::string(kCrossHelpText), 200, 900, 8600, 700)->setWordWrap(true);
  addButton(help, "Command7", "OK", 3900, 3200, 1200, 450);
  help->hide();
  help->raise();
}

void TTBBLL::buildComparisonPage() {
  // Page 4: paired and independent comparisons, and the significance by n.
  platform::Panel& p4 = panel(4);
  const int x = kDostRWidth + 200;
  add<platform::ListBox>(&p4, "DostR", 100, 100, kDostRWidth, kDesignedHeight - 1700);
  addLabel(&p4, "Label51",
           "Достоверность разности по средним между РАЗНЫМИ ПАРАМЕТРАМИ  по ЗАВИСИМЫМ (параметры ДО и ПОСЛЕ)  и "
           "НЕЗАВИСИМЫМ совокупностями",
           x, 60, kDesignedWidth - 1500 - 100 - x, 300);
  addLabel(&p4, "Label12", "?", kDesignedWidth - 1500, 100, 300, 300);
  addButton(&p4, "Command19", "COPY", kDesignedWidth - 2900, 450, 1000, 400);
  addLabel(&p4, "Label40", "НЕЗАВИСИМЫМЕ совокупности  ( 1, 6 )", x, 500, 3900, 300);
  addButton(&p4, "Cgrup1", "1 группа - выборка", x + 4000, 450, 2200, 400);
  addLabel(&p4, "Lnaim2_1", "  1 группа  (выборка)", x + 6300, 500, 2300, 300);
  addButton(&p4, "Cgrup2", "2 группа - выборка", x + 8700, 450, 2200, 400);
  addLabel(&p4, "Lnaim2_2", "  1 группа  (выборка)", x + 11000, 500, 2400, 300);
  // Tall enough for its ten rows and a scroll bar.
  fxGrid5_ = add<platform::FlexGrid>(&p4, "FxGrid5", x, 900, kDesignedWidth - 1000 - kDostRWidth, kFxGrid5Height);
  fxGrid5_->setRows(10);
  int top = 900 + kFxGrid5Height + 100;
  add<platform::TextBox>(&p4, "TexTi_2", x, top, 8500, 360)->setText("Здесь результат ( p Стьюдента дост. по средним ) после задания групп");
  add<platform::TextBox>(&p4, "TexTi_3", x + 8600, top, 5000, 360)->setText("Здесь результат ( р Фишера дост. по дисперсиям ) после задания групп");
  addButton(&p4, "ComNZ", "COPY", x + 13700, top - 20, 1000, 400);
  top += 450;
  add<platform::TextBox>(&p4, "TexTi__niz", x, top, 8500, 360)->setText(std::string(kSecondGroupHint));
  top += 500;
  addLabel(&p4, "Label39", "ЗАВИСИМЫМЕ совокупности  ( 2 )", x, top, 4000, 300);
  top += 350;
  addButton(&p4, "ComPar1", "  1 параметр - совокупность   ДО", x, top, 3800, 400);
  addLabel(&p4, "Lnaim1_1", "  1 параметр - совокупность   ДО", x + 3900, top + 50, 4500, 300);
  top += 450;
  addButton(&p4, "ComPar2", "  2 параметр - совокупность   ПОСЛЕ", x, top, 3800, 400);
  addLabel(&p4, "Lnaim1_2", "  2 параметр - совокупность   ПОСЛЕ", x + 3900, top + 50, 4500, 300);
  top += 500;
  add<platform::TextBox>(&p4, "TexTi__", x, top, 12000, 360)->setText("Парный t-критерий Стьюдента для зависимых совокупностей");
  addButton(&p4, "Copy55", "COPY", x + 12100, top - 20, 1000, 400);
  top += 450;
  addLabel(&p4, "Label31",
           "1. Сделайте выборку и задайте 1-й параметр в списке и нажмите кнопку  < 1 группа >\n 2. Сделайте выборку и "
           "задайте 2-й  параметр в списке и нажмите кнопку  < 2 группа >",
           x, top, 12000, 600)
      ->setWordWrap(true);
  top += 750;
  addButton(&p4, "Command8", "p =", x + 9600, top + 50, 700, 400);
  add<platform::Panel>(&p4, "PicDR", x + 10400, top + 50, 1200, 400);
  addLabel(&p4, "Label24", "t", x + 11700, top + 100, 300, 300);

  auto* nnn = add<platform::Panel>(&p4, "PicNNN", x, top, 9400, 2600);
  nnn->setBorder(true);
  addLabel(nnn, "Label14_1", "Достоверность разности по   < n >", 100, 60, 5000, 300);
  addLabel(nnn, "Label14_2", "Заполните поля  N   n      и нажмите кнопку < p = >", 100, 400, 9200, 300);
  addLabel(nnn, "Label10", "N          n", 300, 760, 2000, 300);
  addLabel(nnn, "Label7", "P                  M", 2600, 760, 2400, 300);
  int boxTop = 1100;
  for (const auto& names : {std::array<const char*, 4>{"Text41", "Text32", "Text33", "Text34"},
                            std::array<const char*, 4>{"Text42", "Text36", "Text37", "Text38"}}) {
    for (int i = 0; i < 4; ++i) add<platform::TextBox>(nnn, names[static_cast<std::size_t>(i)], 100 + i * 1200 + (i >= 2 ? 200 : 0), boxTop, 1100, 330);
    boxTop += 450;
  }
  addButton(nnn, "Command10", "p =", 5300, 1100, 700, 400);
  add<platform::TextBox>(nnn, "Text39", 6100, 1100, 1200, 330);
  addLabel(nnn, "Label22", "t =", 5300, 1600, 700, 300);
  add<platform::TextBox>(nnn, "Text40", 6100, 1550, 1200, 330);
  addButton(nnn, "OtdPan", "отдельная панель", 100, 2100, 2600, 400);
  for (const char* name : {"Text33", "Text34", "Text37", "Text38", "Text39", "Text40"}) textBox(name).setLocked(true);

  auto* how = add<platform::Panel>(&p4, "PicDost7", x, 2565, 9000, 3400);
  how->setBorder(true);
  platform::setBackColour(*how, 0xF0FFFF);
  addLabel(how, "Label21",
           "Расчет достоверности разности между выборками \n и разными параметрами \n \n Hапример: параметры значений ДО "
           "и ПОСЛЕ ...",
           150, 100, 8700, 900)
      ->setWordWrap(true);
  addLabel(how, "Label23", "1. Сделайте выборку если требуется", 150, 1050, 8700, 300);
  addLabel(how, "Label33", "2. Задайте 1-й параметр в списке  и нажмите кнопку  < 1 группа >", 150, 1350, 8700, 300);
  addLabel(how, "Label35", "3. Сделайте 2-ю выборку если требуется", 150, 1650, 8700, 300);
  addLabel(how, "Label20", "4. Сделайте вторую выборку - задайте параметр в списке и нажмите кнопку  < 2 группа >", 150,
           1950, 8700, 300);
  addLabel(how, "Label47", "t - парный критерий стьюдента для зависимых совокупностей:", 150, 2300, 6000, 300);
  add<platform::TextBox>(how, "Text8", 150, 2650, 6000, 330)->setLocked(true);
  addButton(how, "Command12", "OK", 7300, 2850, 1200, 420);
  how->raise();
  button("Command19").setEnabled(false);
}

platform::TextBox& TTBBLL::textBox(const char* name) { return *findChild<platform::TextBox*>(QString::fromUtf8(name)); }
platform::Panel& TTBBLL::namedPanel(const char* name) { return *findChild<platform::Panel*>(QString::fromUtf8(name)); }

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
  label("LVIDE").onClick = [&s] { shell::A_VIDEO::openAtPanel(s, 3); };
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

  // Two selections.
  connect(&button("Com1v"), &QPushButton::clicked, this, [this] { Com1v_Click(); });
  connect(&button("Com2v"), &QPushButton::clicked, this, [this] { Com2v_Click(); });
  check("Check1").mouse.onMouseUp = [this](int, int, double, double) { Check1_MouseUp(); };
  check("Chvse4").mouse.onMouseUp = [this](int, int, double, double) { Chvse4_MouseUp(); };
  connect(&button("Command3"), &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(&button("Command6"), &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(&button("Command16"), &QPushButton::clicked, this, [this] { Command16_Click(); });
  connect(&button("CoCopy"), &QPushButton::clicked, this, [this] { CoCopy_Click(); });

  // Paired and independent comparisons, the significance by n and the calculators.
  list("DostR").onClick = [this] { DostR_Click(); };
  connect(&button("ComPar1"), &QPushButton::clicked, this, [this] { ComPar1_Click(); });
  connect(&button("ComPar2"), &QPushButton::clicked, this, [this] { ComPar2_Click(); });
  connect(&button("Cgrup1"), &QPushButton::clicked, this, [this] { Cgrup1_Click(); });
  connect(&button("Cgrup2"), &QPushButton::clicked, this, [this] { Cgrup2_Click(); });
  connect(&button("Copy55"), &QPushButton::clicked, this, [this] { Copy55_Click(); });
  connect(&button("ComNZ"), &QPushButton::clicked, this, [this] { ComNZ_Click(); });
  connect(&button("Command19"), &QPushButton::clicked, this, [this] { Command19_Click(); });
  connect(&button("Command10"), &QPushButton::clicked, this, [this] { Command10_Click(); });
  label("Label12").onClick = [this] { showTopicBoard(tabs_->Tab() + 1); };
  label("Label51").onClick = [this] { cpravR_Click(); };
  platform::Panel& how = namedPanel("PicDost7");
  how.onClick = [&how] { how.hide(); };
  connect(&button("Command12"), &QPushButton::clicked, this, [&how] { how.hide(); });
  for (const char* name : {"Label20", "Label21", "Label23"}) label(name).onClick = [&how] { how.hide(); };
  connect(&button("OtdPan"), &QPushButton::clicked, this, [&s] { s.statCharts().openSharesCalculator(); });
  label("Label42").onClick = [&s] { s.statCharts().openSharesTable(); };
  label("ImVib").onClick = [this, &s] {
    s.statCharts().openSharesCalculator();
    if (platform::Form* layout = registry().load("XXi2")) layout->Show();
  };
  label("ImVib2").onClick = [&s] { s.statCharts().openSharesTable(); };

  // The groups of a quality parameter.
  list("SG5").onClick = [this] { SG5_Click(); };
  connect(&button("Command2"), &QPushButton::clicked, this, [this] { Command2_Click(); });
  gr3_->onClick = [this] { Gr3_Click(); };
  for (const char* name : {"ChCTD", "ChFISH", "ChdetC", "ChdetF", "CDo", "ChPUST3"})
    check(name).mouse.onMouseUp = [this, name](int, int, double, double) { groupOption_MouseUp(name); };
  connect(&button("CLCEC3"), &QPushButton::clicked, this, [this] { CLCEC3_Click(); });
  connect(&button("CRCEC3"), &QPushButton::clicked, this, [this] { CRCEC3_Click(); });
  for (const char* name : {"Command20", "Command21", "Command22", "ComII"})
    connect(&button(name), &QPushButton::clicked, this, [this, name] { groupWidth_Click(name); });
  connect(&button("CGr3"), &QPushButton::clicked, this, [this] { CGr3_Click(); });
  connect(&button("Command15"), &QPushButton::clicked, this, [this] { Command15_Click(); });
  connect(&button("GRAF"), &QPushButton::clicked, this, [this] { GRAF_Click(); });
  platform::Panel& hint = *panel(2).findChild<platform::Panel*>(QStringLiteral("PPic"));
  hint.onClick = [&hint] { hint.hide(); };
  for (const char* name : {"Label16", "М55", "Метка5"}) label(name).onClick = [&hint] { hint.hide(); };
  wireSurvivalAndCrossPages();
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
  {
    platform::Silently quiet(*gridKM_);
    clearSurvivalGroups(s, *gridKM_);
  }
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
  Grid555();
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
  session().statCharts().unloadSurvivalChart();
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
  if (page == 3) SSTTAA();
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

// ---- the groups of a quality parameter ----

void TTBBLL::SG5_Click() {
  model::Session& s = session();
  label("Label38").hide();
  label("M112").show();
  gr3_->hide();
  panel(2).findChild<platform::Panel*>(QStringLiteral("PPic"))->hide();
  platform::ListBox& sg5 = list("SG5");
  const int index = sg5.ListIndex();
  const std::string item = index >= 0 ? sg5.List(index) : std::string();
  s.stats.ChartParam = static_cast<std::int16_t>(model::leadingNumber(item));
  Command2_Click();
  button("CGr3").setEnabled(true);
  button("Command15").setEnabled(true);
  gr3_->show();
}

void TTBBLL::Command2_Click() {
  platform::BusyCursor busy;
  platform::Silently quiet(*gr3_);
  gr3_->setRedraw(false);
  buildGroupTable(session(), *gr3_);
  gr3_->setRow(0);
  gr3_->setCol(0);
  gr3_->setRedraw(true);
  gr3_->show();
}

void TTBBLL::Gr3_Click() {
  const int r = gr3_->row();
  if (!takeGroupBlock(session(), *gr3_, r)) return;
  basicStatLevel_ = 0.05;
  session().statCharts().showGroupChart();
}

void TTBBLL::F2ColW() { setPColumnWidths(session(), *gr3_); }

void TTBBLL::groupOption_MouseUp(const char* name) {
  model::WindowOptions& o = session().windowOptions;
  const std::string_view n(name);
  std::int16_t* option = n == "ChCTD"    ? &o.StudentPOn
                         : n == "ChFISH" ? &o.FisherPOn
                         : n == "ChdetC" ? &o.StudentDetailsOn
                         : n == "ChdetF" ? &o.FisherDetailsOn
                         : n == "CDo"    ? &o.ShowAllPLevels
                                         : &o.GroupShowAll;
  *option = static_cast<std::int16_t>(check(name).value() == 1 ? 1 : 0);
  const bool picked = list("SG5").ListIndex() >= 0;
  if (n == "CDo" || n == "ChPUST3") {
    if (!picked) {
      session().dialogs().message(std::string(kChooseParameterMessage));
      return;
    }
    SG5_Click();
    if (n == "ChPUST3") saveSettings();
    return;
  }
  // Before a parameter is picked there is nothing to build: the option is only kept.
  if (picked) SG5_Click();
  saveSettings();
}

void TTBBLL::CLCEC3_Click() {
  stepDecimalsOf(session().windowOptions.GroupDecimals, +1, "LDEC3");
  saveSettings();
}

void TTBBLL::CRCEC3_Click() {
  stepDecimalsOf(session().windowOptions.GroupDecimals, -1, "LDEC3");
  saveSettings();
}

void TTBBLL::groupWidth_Click(const char* name) {
  const std::string_view n(name);
  stepPColumnWidth(session(), n == "Command20"   ? PWidthStep::Narrower
                              : n == "Command21" ? PWidthStep::Wider
                              : n == "Command22" ? PWidthStep::Widest
                                                 : PWidthStep::Narrow);
  F2ColW();
  saveSettings();
}

void TTBBLL::CGr3_Click() { exportGrid(*gr3_, "Gr3", kGroupTableExport); }

void TTBBLL::Command15_Click() { copyWithWarning(*gr3_); }

void TTBBLL::GRAF_Click() { session().statCharts().openGroupChart(); }

// ---- two selections ----

void TTBBLL::SSTTAA() {
  platform::Silently quiet(*grSTA_);
  twoSelections_.layout(session(), *grSTA_);
}

void TTBBLL::markSelection(int which) {
  const auto mark = [this](const char* shape, const char* caption, bool current) {
    auto& sh = *panel(3).findChild<platform::Shape*>(QString::fromUtf8(shape));
    platform::Label& l = label(caption);
    const std::uint32_t back = current ? 0xFFFFFF : kGroupHeaderBack;
    sh.setFillColor(back);
    platform::setBackColour(l, back);
    if (current) {
      sh.show();
      l.show();
    }
  };
  mark("Sh1", "L1", which == 1);
  mark("Sh2", "L2", which == 2);
}

void TTBBLL::kluh() {
  session().dialogs().message(std::string(kFirstSelectionMessage));
  platform::ShowFormByCode(session(), 46);
}

void TTBBLL::Com1v_Click() {
  grSTA_->hide();
  grSTA_->show();
  bool kept = false;
  {
    platform::BusyCursor busy;
    platform::Silently quiet(*grSTA_);
    kept = twoSelections_.keepFirst(session(), *grSTA_);
  }
  if (!kept) {
    kluh();
    return;
  }
  markSelection(1);
}

void TTBBLL::Com2v_Click() {
  bool done = false;
  {
    platform::BusyCursor busy;
    platform::Silently quiet(*grSTA_);
    grSTA_->setRedraw(false);
    done = twoSelections_.compare(session(), *grSTA_);
    grSTA_->setRedraw(true);
  }
  if (!done) {
    kluh();
    return;
  }
  grSTA_->show();
  markSelection(2);
  button("CoCopy").setEnabled(true);
  button("Command16").setEnabled(true);
}

void TTBBLL::Check1_MouseUp() {
  session().windowOptions.SelectionShowAll = static_cast<std::int16_t>(check("Check1").value() == 1 ? 1 : 0);
  Com2v_Click();
  saveSettings();
}

void TTBBLL::Chvse4_MouseUp() {
  session().windowOptions.ShowAllData = static_cast<std::int16_t>(check("Chvse4").value() == 1 ? 1 : 0);
  saveSettings();
}

void TTBBLL::Command3_Click() {
  stepDecimalsOf(session().windowOptions.SelectionDecimals, +1, "LDEC7");
  saveSettings();
}

void TTBBLL::Command6_Click() {
  stepDecimalsOf(session().windowOptions.SelectionDecimals, -1, "LDEC7");
  saveSettings();
}

void TTBBLL::Command16_Click() { copyWithWarning(*grSTA_); }

void TTBBLL::CoCopy_Click() { exportGridBusy(*grSTA_, "GrSTA", kTwoSelectionExport); }

void TTBBLL::exportGridBusy(platform::FlexGrid& grid, const char* name, const ExportSettings& settings) {
  platform::BusyCursor busy;
  setExportSettings(session(), settings);
  ExportStatTableToExcel(session(), grid, name, openSheet_, showFile_);
}

// ---- paired and independent comparisons ----

void TTBBLL::DostR_Click() {
  namedPanel("PicDost7").hide();
  platform::ListBox& l = list("DostR");
  const int i = l.ListIndex();
  session().stats.PickedParam = static_cast<std::int32_t>(model::leadingNumber(i >= 0 ? l.List(i) : std::string()));
}

void TTBBLL::ComPar1_Click() {
  model::StatState& st = session().stats;
  st.PairedParamBefore = st.PickedParam;
  label("Lnaim1_1").setCaption(pairedCaption(session(), static_cast<int>(st.PairedParamBefore)));
  textBox("TexTi__niz").setText(std::string(kSecondGroupHint));
  label("Lnaim1_2").setCaption(std::string(kSetSecondGroup));
}

void TTBBLL::ComPar2_Click() {
  model::Session& s = session();
  model::StatState& st = s.stats;
  if (st.PairedParamBefore < 1) {
    s.dialogs().message(std::string(kFirstParamMessage));
    return;
  }
  st.PairedParamAfter = st.PickedParam;
  label("Lnaim1_2").setCaption(pairedCaption(s, static_cast<int>(st.PairedParamAfter)));
  std::optional<PairedResult> result;
  {
    platform::BusyCursor busy;
    gr2_->hide();
    clearCells(*fxGrid5_);
    result = pairedTest(s, static_cast<int>(st.PairedParamBefore), static_cast<int>(st.PairedParamAfter));
  }
  if (!result) {
    s.dialogs().message(std::string(kPairedDataMessage));
    return;
  }
  st.PairedT = result->t;
  st.PairedResultText = result->text;
  textBox("TexTi__").setText(st.PairedResultText);
  textBox("TexTi__").show();
}

void TTBBLL::Grid555() {
  platform::Silently quiet(*fxGrid5_);
  writeComparisonHeader(*fxGrid5_);
  // The header's painting leaves no highlighted cell behind and the grid scrolled home.
  fxGrid5_->setRow(0);
  fxGrid5_->setCol(0);
}

void TTBBLL::STAT_DOST() {
  model::Session& s = session();
  namedPanel("PicDost7").hide();
  const int p = s.stats.PickedParam;
  const int g = s.stats.GroupBeingSet == 2 ? 2 : 1;
  label(g == 1 ? "Lnaim2_1" : "Lnaim2_2").setCaption(" " + pairedCaption(s, p));
  platform::BusyCursor busy;
  platform::Silently quiet(*fxGrid5_);
  independent_.describeGroup(s, *fxGrid5_, p, g);
}

void TTBBLL::Cgrup1_Click() {
  model::Session& s = session();
  label("Lnaim2_2").setCaption(std::string(kSetSecondGroup));
  textBox("TexTi_2").setText(std::string(kSecondGroupHint));
  textBox("TexTi_3").setText(std::string(kSecondGroupHint));
  {
    clearCells(*fxGrid5_);
  }
  independent_.clear();
  Grid555();
  s.stats.GroupBeingSet = 1;
  if (s.stats.PickedParam <= 0) {
    s.dialogs().message(std::string(kParamMessage));
    return;
  }
  STAT_DOST();
  independent_.compare(s, *fxGrid5_);
  fxGrid5_->show();
  textBox("TexTi__").show();
}

void TTBBLL::Cgrup2_Click() {
  model::Session& s = session();
  button("Command19").setEnabled(true);
  s.stats.GroupBeingSet = 2;
  if (s.stats.PickedParam <= 0) {
    s.dialogs().message(std::string(kFirstParamMessage));
    return;
  }
  STAT_DOST();
  std::optional<ComparisonTexts> texts;
  {
    platform::Silently quiet(*fxGrid5_);
    texts = independent_.compare(s, *fxGrid5_);
  }
  fxGrid5_->show();
  if (!texts) return;
  textBox("TexTi_2").setText(texts->student);
  textBox("TexTi_3").setText(texts->variance);
  textBox("TexTi__niz").setText(texts->student);
}

void TTBBLL::Copy55_Click() { clipboard_.setText(textBox("TexTi__").text()); }

void TTBBLL::ComNZ_Click() { clipboard_.setText(textBox("TexTi_2").text()); }

void TTBBLL::Command19_Click() {
  platform::Silently quiet(*fxGrid5_);
  COPPY(*fxGrid5_, clipboard_);
}

// ---- the significance by n ----

void TTBBLL::Command10_Click() {
  const SharesInput in{textBox("Text41").text(), textBox("Text32").text(), textBox("Text42").text(),
                       textBox("Text36").text()};
  const SharesDisplay d = sharesSignificance(session(), in);
  const std::array<std::pair<const char*, const std::string*>, 10> boxes = {
      std::pair{"Text41", &d.N1}, {"Text32", &d.n1}, {"Text42", &d.N2}, {"Text36", &d.n2}, {"Text33", &d.P1},
      {"Text34", &d.M1},          {"Text37", &d.P2}, {"Text38", &d.M2}, {"Text39", &d.level}, {"Text40", &d.t}};
  for (const auto& [name, text] : boxes) {
    platform::TextBox& box = textBox(name);
    platform::Silently quiet(box);
    box.setText(*text);
  }
}

// ---- the life table ----

platform::Label& TTBBLL::Labvib(int i) { return label(("Labvib_" + std::to_string(i)).c_str()); }

void TTBBLL::wireSurvivalAndCrossPages() {
  const auto click = [this](const char* name, void (TTBBLL::*handler)()) {
    connect(&button(name), &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  const auto mouseUp = [](auto& control, std::function<void()> handler) {
    control.mouse.onMouseUp = [handler = std::move(handler)](int, int, double, double) { handler(); };
  };
  click("Command9", &TTBBLL::Command9_Click);
  click("Command27", &TTBBLL::Command27_Click);
  click("Command28", &TTBBLL::Command28_Click);
  click("Command18", &TTBBLL::Command18_Click);
  click("Cope", &TTBBLL::Cope_Click);
  click("Command11", &TTBBLL::Command11_Click);
  click("CGrafic", &TTBBLL::CGrafic_Click);
  click("Command25", &TTBBLL::Command25_Click);
  click("ComCLS", &TTBBLL::ComCLS_Click);
  click("Kcls", &TTBBLL::Kcls_Click);
  click("CCopy", &TTBBLL::CCopy_Click);
  text2_->keys.onKeyUp = [this](int&, int) { Text2_KeyUp(); };
  text2_->onLostFocus = [this] { saveSettings(); };
  mouseUp(check("Chmediym"), [this] { Chmediym_MouseUp(); });
  mouseUp(check("ChViji"), [this] { ChViji_MouseUp(); });
  mouseUp(check("ChVproc"), [this] { ChVproc_MouseUp(); });
  mouseUp(check("ChKM"), [this] { ChKM_MouseUp(); });
  check("DoNul").onClick = [this] { DoNul_Click(); };
  mouseUp(list("List2"), [this] { List2_MouseUp(); });
  mouseUp(list("List5"), [this] { List5_MouseUp(); });
  label("Lab2").onClick = [this] { list("List2").show(); };
  label("Lab5").onClick = [this] { list("List5").show(); };
  label("Label44").onClick = [this] { showTopicBoard(6); };

  list("List4").onClick = [this] { List4_Click(); };
  list("List3").onClick = [this] { List3_Click(); };
  combo("Combo4").onClick = [this] { Combo4_Click(); };
  combo("Combo3").onClick = [this] { Combo3_Click(); };
  click("Command1", &TTBBLL::Command1_Click);
  click("Command17", &TTBBLL::Command17_Click);
  click("CGr5", &TTBBLL::CGr5_Click);
  platform::Panel& help = namedPanel("Picture1");
  label("Label45").onClick = [&help] { help.show(); };
  connect(&button("Command7"), &QPushButton::clicked, this, [&help] { help.hide(); });
}

bool TTBBLL::buildSurvivalTable() {
  model::Session& s = session();
  if (!takeSurvivalInterval(s, text2_->text())) return false;
  LifeTableOutcome outcome = LifeTableOutcome::NotNumbers;
  {
    platform::BusyCursor busy;
    platform::Silently quiet(*fgrid1_);
    fgrid1_->setRedraw(false);
    outcome = buildLifeTable(s, *fgrid1_, combo("Combo2").ListIndex() + 1, combo("Combo5").ListIndex() + 1);
    fgrid1_->setRedraw(true);
  }
  if (outcome != LifeTableOutcome::Built) return false;
  fgrid1_->show();
  for (const char* name : {"Cope", "CGrafic", "Command18"}) button(name).setEnabled(true);
  return true;
}

void TTBBLL::Command9_Click() { buildSurvivalTable(); }

void TTBBLL::Text2_KeyUp() {
  // Only an interval the table can use is taken; the buttons refuse the box otherwise.
  if (const std::optional<int> interval = readSurvivalInterval(text2_->text()))
    session().windowOptions.SurvivalInterval = static_cast<std::int16_t>(*interval);
}

void TTBBLL::Chmediym_MouseUp() {
  session().windowOptions.SurvivalMedicalOn = static_cast<std::int16_t>(check("Chmediym").value() == 1 ? 1 : 0);
  saveSettings();
  Command9_Click();
}

void TTBBLL::ChViji_MouseUp() {
  const bool on = check("ChViji").value() == 1;
  session().windowOptions.SurvivalOn = static_cast<std::int16_t>(on ? 1 : 0);
  session().statCharts().setSurvivalOptionVisible(on);
  saveSettings();
}

void TTBBLL::ChVproc_MouseUp() {
  session().windowOptions.SurvivalPercentOn = static_cast<std::int16_t>(check("ChVproc").value() == 1 ? 1 : 0);
  saveSettings();
}

void TTBBLL::stepStatDecimals(int delta) {
  std::int16_t& decimals = session().windowOptions.StatDecimals;
  if (delta < 0 && effectiveDecimals(decimals) == 1) return;
  stepDecimalsOf(decimals, delta, "LDEC8");
  Command9_Click();
  saveSettings();
}

void TTBBLL::Command27_Click() { stepStatDecimals(+1); }

void TTBBLL::Command28_Click() { stepStatDecimals(-1); }

void TTBBLL::survivalListPicked(const char* listName, const char* comboName, const char* labelName,
                                std::int16_t& choice) {
  platform::ListBox& l = list(listName);
  platform::ComboBox& c = combo(comboName);
  const int index = l.ListIndex();
  if (index >= 0 && index < c.ListCount()) {
    platform::Silently quiet(c);
    c.setListIndex(index);
  }
  choice = static_cast<std::int16_t>(index);
  l.hide();
  label(labelName).setCaption(c.text());
  saveSettings();
}

void TTBBLL::List2_MouseUp() {
  survivalListPicked("List2", "Combo2", "Lab2", session().windowOptions.SurvivalTimeParamChoice);
}

void TTBBLL::List5_MouseUp() {
  survivalListPicked("List5", "Combo5", "Lab5", session().windowOptions.SurvivalStatusParamChoice);
}

void TTBBLL::Command18_Click() { copyWithWarning(*fgrid1_); }

void TTBBLL::Cope_Click() { exportGridBusy(*fgrid1_, "FGrid1", kLifeTableExport); }

// ---- the groups of the survival chart ----

void TTBBLL::Command11_Click() {
  model::Session& s = session();
  if (!takeSurvivalInterval(s, text2_->text())) return;
  GroupAddition added;
  {
    platform::BusyCursor busy;
    platform::Silently quietTable(*fgrid1_);
    platform::Silently quietGroups(*gridKM_);
    fgrid1_->setRedraw(false);
    gridKM_->setRedraw(false);
    added = addSurvivalGroup(s, survivalMemo_, *fgrid1_, *gridKM_, combo("Combo2").ListIndex() + 1,
                             combo("Combo5").ListIndex() + 1);
    fgrid1_->setRedraw(true);
    gridKM_->setRedraw(true);
  }
  if (added.lifeTableBuilt) {
    fgrid1_->show();
    for (const char* name : {"Cope", "CGrafic", "Command18"}) button(name).setEnabled(true);
  }
  if (!added.added) return;
  if (added.curve >= 1 && added.curve <= kSurvivalLabels) Labvib(added.curve).show();
  label("Tiii").setCaption(survivalMemo_.comparison);
  gridKM_->setVisible(s.windowOptions.KaplanMeierOn != 0);
  s.statCharts().openSurvivalChart();
}

void TTBBLL::CGrafic_Click() {
  model::WindowOptions& o = session().windowOptions;
  o.KaplanMeierOn = static_cast<std::int16_t>(check("ChKM").value() == 1 ? 1 : 0);
  o.SurvivalOn = 1;
  Command11_Click();
  button("ComCLS").setEnabled(true);
}

void TTBBLL::Command25_Click() {
  // A table that cannot be built adds no group either.
  if (!buildSurvivalTable()) return;
  model::WindowOptions& o = session().windowOptions;
  const bool curves = check("ChViji").value() == 1;
  o.SurvivalOn = static_cast<std::int16_t>(curves ? 1 : 0);
  o.KaplanMeierOn = 1;
  Command11_Click();
  session().statCharts().setSurvivalOptionVisible(curves);
}

void TTBBLL::ComCLS_Click() { session().statCharts().drawAndShowSurvivalChart(); }

void TTBBLL::Kcls_Click() {
  for (int i = 1; i <= kSurvivalLabels; ++i) Labvib(i).hide();
  {
    platform::Silently quiet(*gridKM_);
    clearSurvivalGroups(session(), *gridKM_);
  }
  gridKM_->hide();
  fgrid1_->hide();
}

void TTBBLL::ChKM_MouseUp() {
  session().windowOptions.KaplanMeierOn = static_cast<std::int16_t>(check("ChKM").value() == 1 ? 1 : 0);
  Kcls_Click();
  saveSettings();
}

void TTBBLL::DoNul_Click() {
  session().survival.KaplanMeierToZero = static_cast<std::int16_t>(check("DoNul").value() == 1 ? 1 : 0);
}

void TTBBLL::CCopy_Click() {
  platform::Silently quiet(*gridKM_);
  COPPY(*gridKM_, clipboard_);
}

// ---- cross tables ----

namespace {

// Gives the box the position and runs its Click once, also when it already had it.
void pickRaisingClick(platform::ComboBox& c, int index, const std::function<void()>& handler) {
  if (c.ListIndex() == index) {
    handler();
    return;
  }
  c.setListIndex(index);
}

}  // namespace

void TTBBLL::List4_Click() {
  platform::ListBox& l = list("List4");
  const int index = l.ListIndex();
  if (index < 0) return;
  if (!acceptCrossPick(session(), index + 1)) return;
  {
    platform::ListBox& columns = list("List3");
    platform::ComboBox& columnBox = combo("Combo3");
    platform::Silently quietList(columns);
    platform::Silently quietBox(columnBox);
    columns.setListIndex(-1);
    columnBox.setListIndex(-1);
  }
  pickRaisingClick(combo("Combo4"), index, [this] { Combo4_Click(); });
}

void TTBBLL::List3_Click() {
  platform::ListBox& l = list("List3");
  const int index = l.ListIndex();
  if (index < 0) return;
  gr5_->hide();
  if (!acceptCrossPick(session(), index + 1)) return;
  pickRaisingClick(combo("Combo3"), index, [this] { Combo3_Click(); });
  gr5_->show();
}

void TTBBLL::Combo4_Click() {
  bool built = false;
  {
    platform::BusyCursor busy;
    platform::Silently quiet(*gr5_);
    built = buildCrossRows(session(), *gr5_, combo("Combo4").ListIndex() + 1);
  }
  if (built) gr5_->show();
}

void TTBBLL::Combo3_Click() {
  const int index = combo("Combo3").ListIndex();
  if (index < 0) return;
  platform::Silently quiet(*gr5_);
  buildCrossColumns(session(), *gr5_, combo("Combo4").ListIndex() + 1, index + 1, check("ChAvto").value() == 1);
}

void TTBBLL::Command1_Click() {
  platform::BusyCursor busy;
  platform::Silently quiet(*gr5_);
  countCrossTable(session(), *gr5_, combo("Combo4").ListIndex() + 1, combo("Combo3").ListIndex() + 1);
}

void TTBBLL::Command17_Click() { copyWithWarning(*gr5_); }

void TTBBLL::CGr5_Click() {
  setExportSettings(session(), kCrossTableExport);
  ExportStatTableToExcel(session(), *gr5_, "Gr5", openSheet_, showFile_);
}

}  // namespace stat_tables
