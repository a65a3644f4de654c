#include "rfa/forms/FAN.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <filesystem>

#include "forecast/forecast_store.h"
#include "forecast/function_under_study.h"
#include "model/base.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "platform/button_looks.h"
#include "platform/colours.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "rfa/calculation.h"
#include "rfa/experiments.h"
#include "rfa/fan_layout.h"
#include "rfa/result_handover.h"
#include "rfa/sheet_options.h"
#include "rfa/weight_chart_drawing.h"
#include "selection/forms/selection_form.h"
#include "services/clipboard_tables.h"
#include "shell/forms/A_VIDEO.h"
#include "shell/forms/Aopis.h"
#include "stats/number_forms.h"

namespace rfa::forms {
namespace {

constexpr int kDesignedWidth = 24000;
constexpr int kDesignedHeight = 11000;
constexpr int kCommandLeft = 2700;
constexpr std::uint32_t kYellow = 0x80FFFF;
constexpr std::uint32_t kLinkColour = 0x800000;
constexpr const char* kArrowUp = "▲";
constexpr const char* kArrowDown = "▼";
constexpr const char* kArrowLeft = "◄";
constexpr const char* kArrowRight = "►";

using platform::setBold;

void place(QWidget& w, const rfa::Place& p) {
  platform::MoveControl(w, p.left.value_or(-1), p.top.value_or(-1), p.width.value_or(-1), p.height.value_or(-1));
}

// A decorative picture of the window, painted from colour stops top to bottom, with an
// optional line along its top edge.
class Backdrop : public platform::ImageBox {
 public:
  Backdrop(QWidget* parent, QGradientStops stops, std::optional<QColor> topLine = std::nullopt)
      : ImageBox(parent), stops_(std::move(stops)), topLine_(topLine) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setStops(stops_);
    p.fillRect(rect(), g);
    if (topLine_) {
      p.setPen(*topLine_);
      p.drawLine(0, 0, width(), 0);
    }
  }

 private:
  QGradientStops stops_;
  std::optional<QColor> topLine_;
};

void fillGrid(platform::FlexGrid& g, const model::TextGrid& t) {
  platform::Silently quiet(g);
  g.setRows(std::max(1, t.rows()));
  g.setCols(std::max(10, t.cols()));
  for (int r = 0; r < t.rows(); ++r)
    for (int c = 0; c < t.cols(); ++c) g.setTextMatrix(r, c, t(r, c));
}

}  // namespace

// The calculation's view: the sheet on the picture's canvas, the pointer, and the window's
// captions after each step.
class FAN::SheetView : public rfa::CalculationView {
 public:
  explicit SheetView(FAN& w) : w_(w) {}
  void setBusy(bool on) override { w_.setBusy(on); }
  void clearSheet() override { rfa::clearSheet(w_.session(), *w_.canvas_); }
  void drawWeightChart() override { rfa::GISTO(w_.session(), *w_.canvas_); }
  void printSheet(const std::vector<rfa::SheetPrint>& prints) override {
    rfa::drawSheetPrints(w_.session(), *w_.canvas_, prints);
  }
  void refresh() override { w_.refresh(); }

 private:
  FAN& w_;
};

FAN::FAN(model::Session& s) : Form(s, ClassName) {
  setCaption(std::string(rfa::kFanCaption));
  setMouseTracking(true);
  platform::setTwipsGeometry(*this, 300, 300, kDesignedWidth, kDesignedHeight);
  setMinimumSize(platform::twipsToPixels(rfa::kFanMinWidth), platform::twipsToPixels(rfa::kFanMinHeight));
  build();
  sheetView_ = std::make_unique<SheetView>(*this);
  picCanvas_ = std::make_unique<platform::DrawBoxCanvas>(*pic_);
  canvas_ = picCanvas_.get();
  resizeTimer_ = new platform::Timer(this);
  resizeTimer_->setInterval(400);
  resizeTimer_->setEnabled(false);
  resizeTimer_->onTimer = [this] { resizeSettled(); };
}

FAN::~FAN() = default;

void FAN::setSheetCanvas(services::Canvas* canvas) { canvas_ = canvas ? canvas : picCanvas_.get(); }

// ---- building ----

platform::Label* FAN::addLabel(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                               int width, int height) {
  auto* l = new platform::Label(parent);
  l->setObjectName(QString::fromUtf8(name));
  l->setCaption(caption);
  platform::MoveControl(*l, left, top, width, height);
  labels_[name] = l;
  return l;
}

platform::CheckBox* FAN::addCheck(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                                  int width) {
  auto* c = new platform::CheckBox(parent);
  c->setObjectName(QString::fromUtf8(name));
  c->setCaption(caption);
  platform::MoveControl(*c, left, top, width, 280);
  checks_[name] = c;
  return c;
}

QPushButton* FAN::addButton(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                            int width, int height) {
  auto* b = new QPushButton(QString::fromStdString(caption), parent);
  b->setObjectName(QString::fromUtf8(name));
  platform::MoveControl(*b, left, top, width, height);
  buttons_[name] = b;
  return b;
}

platform::Panel* FAN::addPanel(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* p = new platform::Panel(parent);
  p->setObjectName(QString::fromUtf8(name));
  platform::MoveControl(*p, left, top, width, height);
  panels_[name] = p;
  return p;
}

platform::ImageBox* FAN::addImage(QWidget* parent, platform::ImageBox* image, const char* name) {
  if (image == nullptr) image = new platform::ImageBox(parent);
  image->setObjectName(QString::fromUtf8(name));
  images_[name] = image;
  return image;
}

platform::Label& FAN::label(const char* name) { return *labels_.at(name); }
platform::CheckBox& FAN::check(const char* name) { return *checks_.at(name); }
platform::Panel& FAN::panel(const char* name) { return *panels_.at(name); }
platform::TextBox& FAN::textBox(const char* name) { return *texts_.at(name); }
QPushButton& FAN::button(const char* name) { return *buttons_.at(name); }
platform::ImageBox& FAN::image(const char* name) { return *images_.at(name); }

void FAN::build() {
  // The window's background, a light shade from the top; the mouse goes through it to the
  // window, whose own move takes the hover marks off.
  platform::ImageBox* background = addImage(
      this, new Backdrop(this, {{0, QColor(255, 255, 255, 150)}, {0.45, QColor(255, 255, 255, 0)}, {1, QColor(255, 255, 255, 0)}}),
      "FonFan770");
  background->setAttribute(Qt::WA_TransparentForMouseEvents);
  forPic_ = addImage(this, nullptr, "ForPic");
  forPic_->setStretch(true);
  forPic_->setMouseTracking(true);
  forPic_->hide();
  // The band behind the row of commands.
  platform::ImageBox* band = addImage(
      this, new Backdrop(this, {{0, QColor(0xE4, 0xE9, 0xF0)}, {1, QColor(0xC9, 0xD2, 0xDE)}}, QColor(0x9A, 0xA6, 0xB8)),
      "ImFan");
  platform::MoveControl(*band, 0, kDesignedHeight - 1400, kDesignedWidth, 870);
  band->setMouseTracking(true);
  shFan1_ = new platform::Shape(this);
  shFan1_->setObjectName("ShFAN1");
  buildSheet();
  buildLists();
  buildCommands();
  buildOptionsPanel();
  buildHints();
}

void FAN::buildSheet() {
  pic_ = new platform::DrawBox(this);
  pic_->setObjectName("Pic");
  pic_->setBackColor(rfa::kWhite);
  platform::MoveControl(*pic_, 500, 500, 14000, 8200);
  addLabel(this, "LKpMAX", "", 0, 100, 2500, 260);
  addLabel(this, "LKpMIN", "", 0, 8700, 2500, 260);
  // The hint line, under the commands.
  addLabel(this, "Label1", "  Справка", 100, kDesignedHeight - 800, 9000, 260)->setFont(platform::makeFont("Arial", 8));

  platform::Panel* p5 = addPanel(this, "PicLabel5", 11100, 100, 4200, 330);
  addLabel(p5, "Label5", "", 50, 30, 4100, 270);
  addLabel(this, "Label4", "", 15000, 500, 3000, 300)->setFont(platform::makeFont("Arial", 10, true));
  shape2_ = new platform::Shape(this);
  shape2_->setObjectName("Shape2");

  // The verdict and the Student line, with the adequacy details beside them in two rows (the
  // verdict and F; D adequacy, D reproducibility and the critical F), all above the frame's
  // bottom edge, which runs 500 below the panel's top.
  platform::Panel* niz = addPanel(this, "PicNiz", 0, 9000, 18170, 700);
  addLabel(niz, "Label2", "", 500, 10, 7600, 250)->setFont(platform::makeFont("Arial", 10, true));
  addLabel(niz, "LCtud", "", 500, 255, 7600, 240)->setFont(platform::makeFont("Arial", 8));
  struct Detail {
    const char* name;
    int left, top, width;
  };
  const Detail details[] = {{"Panel3D24", 8200, 20, 3100},  {"Panel3D21", 11350, 20, 1600},
                            {"Panel3D19", 8200, 255, 1850}, {"Panel3D20", 10100, 255, 2250},
                            {"Panel3D22", 12400, 255, 1600}};
  for (const Detail& d : details) addLabel(niz, d.name, "", d.left, d.top, d.width, 240)->setFont(platform::makeFont("Arial", 7));
  platform::Panel* p17 = addPanel(niz, "Panel3D17", 50, 20, 350, 600);
  platform::setBackColour(*p17, rfa::paletteColour(4));
  p17->hide();

  platform::Panel* grid = addPanel(this, "PicGrid2", 11000, 850, 8800, 7000);
  grid->setBorder(true);
  addImage(grid, new Backdrop(grid, {{0, QColor(0xFF, 0xFF, 0xFF)}, {1, QColor(0xE6, 0xEC, 0xF3)}}), "Fon77");
  grid22_ = new platform::FlexGrid(grid);
  grid22_->setObjectName("Grid22");
  grid2_ = new platform::FlexGrid(this);
  grid2_->setObjectName("Grid2");
  grid2_->hide();
  for (platform::FlexGrid* g : {grid2_, grid22_}) {
    g->setCols(10);
    g->setRows(1);
    g->setFixedCols(0);
  }
  addButton(grid, "Kom1", "копия таблицы", 50, 6300, 1800, 400);
  // Beside the copy, until the first calculation: where the copy goes.
  addButton(grid, "Command3D7", "PASTE", 1900, 6300, 1000, 400)->installEventFilter(this);
  addLabel(grid, "UbrTab", "X", 8100, 6300, 400, 400);
  grid->hide();
}

void FAN::buildLists() {
  addLabel(this, "MKrit", std::string(rfa::kCriterionLabel), 15000, 500, 4300, 330)
      ->setFont(platform::makeFont("Arial", 9, true));
  flexKrit2_ = new platform::ListBox(this);
  flexKrit2_->setObjectName("FlexKrit2");
  platform::setBackColour(*flexKrit2_, kYellow);
  // Focus would make the first item current, which chooses a criterion nobody clicked.
  flexKrit2_->setFocusPolicy(Qt::NoFocus);

  fgr1_ = new platform::FlexGrid(this);
  fgr1_->setObjectName("FGr1");
  fgr1_->setCols(5);
  fgr1_->setRows(2);
  fgr1_->setFixedCols(0);
  fgr1_->hide();
  fgr2_ = new platform::FlexGrid(this);
  fgr2_->setObjectName("FGr2");
  fgr2_->setCols(3);
  fgr2_->setRows(1);
  fgr2_->setFixedCols(0);
  fgr2_->hide();

  platform::Panel* pra = addPanel(this, "PicPra", 15000, 2500, 3070, 1300);
  addLabel(pra, "Label23", "факторы", 50, 30, 2900, 260);
  addLabel(pra, "Ctep1", "увеличить степень (+1)", 50, 330, 2900, 260);
  addLabel(pra, "Ctep01", "уменьшить степень (-1)", 50, 620, 2900, 260);
  addButton(pra, "DOP_PROGN", "функию в прогноз", 50, 900, 1950, 350)->setEnabled(false);
  platform::ImageBox* editor = addImage(pra, nullptr, "Изображение1");
  editor->setPicture(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
  editor->setStretch(true);
  editor->setToolTip(QStringLiteral("Весовые функции прогноза"));
  editor->setCursor(Qt::PointingHandCursor);
  platform::MoveControl(*editor, 2050, 900, 350, 350);
  addButton(pra, "ComCOPY", "COPY", 2420, 900, 600, 350)
      ->setToolTip(QStringLiteral("Прогноз по заданным значениям факторов"));
  pra->hide();

  addLabel(this, "Label6", "", 19600, 100, 1500, 300);
  addLabel(this, "Label7", "количество", 21100, 100, 2500, 300);

  platform::Panel* list = addPanel(this, "PicFGr7", 300, 100, 14500, 9500);
  list->setBorder(true);
  fgr7_ = new platform::ListBox(list);
  fgr7_->setObjectName("FGr7");
  fgr7_->setMultiSelect(true);
  fgr7_->setFocusPolicy(Qt::NoFocus);
  fgr7_->setMouseTracking(true);
  addLabel(list, "mZAKR", "X", 13900, 50, 400, 300);
  addLabel(list, "kviso(0)", kArrowLeft, 100, 60, 300, 300);
  addLabel(list, "kviso(1)", kArrowRight, 450, 60, 300, 300);
  addLabel(list, "RшриS(0)", kArrowUp, 900, 60, 300, 300);
  addLabel(list, "RшриS(1)", kArrowDown, 1250, 60, 300, 300);
  list->hide();
}

void FAN::buildCommands() {
  addButton(this, "Command3D1", "РАСЧЕТ", kCommandLeft, 9700, 1000, 450);
  const std::pair<const char*, const char*> row[] = {
      {"ComMinMax", "[ ]"}, {"F_COPY", "копия"}, {"RASCHET", "Табл"}, {"KGST", "Гист"},
      {"GRR", "График"},   {"GRAF3", "(-1)"},   {"opt22", "Опт1"},   {"OPP3", "Опт2"}};
  for (const auto& [name, caption] : row) {
    QPushButton* b = addButton(this, name, caption, 0, 9700, 700, 450);
    b->setFont(platform::makeFont("Arial", 8));
    b->setEnabled(false);
  }
  // The simple histogram of the weights, under the full one's button.
  addButton(this, "Command2", "прост", 0, 10170, 700, 280)->setEnabled(false);
  button("Command2").setFont(platform::makeFont("Arial", 7));
  button("Command2").setToolTip(QStringLiteral("Простая гистограмма весовой функции"));
  addLabel(this, "ComDn", "<", 0, 9700, 250, 300);
  addLabel(this, "LaTabl", "Таблица", 0, 10020, 1000, 220)->setFont(platform::makeFont("Arial", 7));
  addLabel(this, "DlNaim", "3", 0, 9700, 400, 300);
  addLabel(this, "ComUP", ">", 0, 9700, 250, 300);
  addLabel(this, "IFmenu", "≡", 100, 9700, 400, 450)->setFont(platform::makeFont("Arial", 14, true));
  // The calculation button grows with the window to the command row: these stay left of it.
  addButton(this, "vib_com2", "ВЫБОРКА", 550, 9700, 900, 450);
  addButton(this, "VIBOiskl", "ИСКЛ", 1500, 9700, 550, 450);
  addButton(this, "kalen2", "ПАР", 2100, 9700, 550, 450)->setToolTip("ПАРАМЕТРЫ");
  addButton(this, "CClear", "CLS", 23100, 10080, 700, 400);
  addLabel(this, "LVIDE", "video", 22000, 9900, 700, 300);
  addLabel(this, "Image13", "i", 21000, 9900, 300, 300);
  addLabel(this, "LCpravka", "?", 23400, 70, 300, 300);
  addLabel(this, "menu3", "=", 23050, 70, 300, 300);
  addLabel(this, "LF6", "F", 22700, 70, 300, 300);
  addLabel(this, "LfonFON", "■", 19000, 10300, 300, 300);
  addLabel(this, "LfonPIC", "■", 19400, 10300, 300, 300);
  addLabel(this, "Label27", "фон", 19800, 10300, 450, 300)->setToolTip(QStringLiteral("убрать фон окна"));
  button("F_COPY").setToolTip(QStringLiteral("Копия картинки для MS OFFICE"));
  for (const char* name : {"LCpravka", "LVIDE", "Image13", "menu3", "LF6", "ComUP", "ComDn", "LaTabl", "Label27"}) {
    platform::setForeColour(label(name), kLinkColour);
    label(name).setCursor(Qt::PointingHandCursor);
  }
}

void FAN::buildOptionsPanel() {
  platform::Panel* m = addPanel(this, "Fmenu", 15000, 2500, 8800, 5600);
  m->setBorder(true);
  platform::setBackColour(*m, 0xF0F0F0);
  const auto arrows = [&](int top, int left, std::initializer_list<std::pair<const char*, const char*>> items) {
    for (const auto& [name, caption] : items) {
      addLabel(m, name, caption, left, top, 330, 280);
      left += 350;
    }
  };
  addCheck(m, "ChZagF", "Заголовок", 100, 100, 1500);
  arrows(100, 1650, {{"ComZagUF", kArrowUp}, {"ComZagDF", kArrowDown}, {"ComZagLF", kArrowLeft}, {"ComZagRF", kArrowRight}});
  texts_["TzagolF"] = new platform::TextBox(m);
  platform::MoveControl(*texts_["TzagolF"], 3100, 100, 5500, 300);
  addCheck(m, "ChFiherVerx", "ФИШЕР", 100, 500, 1500);
  texts_["TFiherVerx"] = new platform::TextBox(m);
  platform::MoveControl(*texts_["TFiherVerx"], 1650, 500, 6950, 300);
  addCheck(m, "ChFISH", "ФИШЕР", 100, 900, 1500);
  arrows(900, 1650, {{"ComFiU", kArrowUp}, {"ComFiD", kArrowDown}, {"Command10", "0"}});
  addCheck(m, "ChCTUD", "Стьюдент", 3000, 900, 1500);
  arrows(900, 4550, {{"ComStU", kArrowUp}, {"ComStD", kArrowDown}, {"Command11", "0"}});
  const char* stu[] = {"Stu1", "Stu2", "Stu3", "Stu4", "Stu5"};
  const char* stuCaptions[] = {"n", "ско", "m", "t", "д.и."};
  for (int i = 0; i < 5; ++i) addCheck(m, stu[i], stuCaptions[i], 100 + i * 900, 1300, 850);
  addCheck(m, "ChAutor", "Автор(ы)", 100, 1700, 1500);
  addCheck(m, "ChDate", "+ Date", 1650, 1700, 1100);
  addCheck(m, "ChTime", "+ Date + time", 2800, 1700, 1700);
  texts_["Text2"] = new platform::TextBox(m);
  platform::MoveControl(*texts_["Text2"], 4550, 1700, 4050, 300);
  addCheck(m, "ChName", "+ data", 100, 2200, 1100);
  addCheck(m, "ChDateF", "B", 1250, 2200, 500);
  arrows(2200, 1800, {{"Ush1", kArrowUp}, {"Lsh2", kArrowDown}, {"Command8", "0"}});
  addLabel(m, "VV3", kArrowUp, 3000, 2200, 330, 280);
  addLabel(m, "VV5", kArrowDown, 3350, 2200, 330, 280);
  addLabel(m, "M00", "", 3700, 2200, 900, 280);
  addCheck(m, "ChNamePar", "Name", 100, 2600, 1100);
  arrows(2600, 1800, {{"Unaim2", kArrowUp}, {"Uname2", kArrowDown}, {"Command7", "0"}});
  addCheck(m, "ChData", "% от MAX", 100, 3000, 1250);
  addCheck(m, "ChProce", "B", 1350, 3000, 450);
  arrows(3000, 1800, {{"ComProcU", kArrowUp}, {"ComProcD", kArrowDown}, {"Command9", "0"}});
  addLabel(m, "Image10", kArrowUp, 3000, 3000, 330, 280);
  addLabel(m, "Image11", kArrowDown, 3350, 3000, 330, 280);
  addLabel(m, "Label26", "", 3700, 3000, 900, 280);
  addCheck(m, "ChConstF", "Const", 100, 3400, 1100);
  addCheck(m, "ChKrit0", "Критерий", 1250, 3400, 1400);
  addLabel(m, "Label31", "верх", 100, 3850, 700, 280);
  arrows(3850, 800, {{"Comm4", kArrowUp}, {"ComPic1", kArrowDown}, {"Command5", "0"}});
  addLabel(m, "Label32", "низ", 2100, 3850, 700, 280);
  arrows(3850, 2800, {{"Comm5", kArrowUp}, {"ComPic2", kArrowDown}, {"Command6", "0"}});
  addLabel(m, "LsaveF", "SAVE", 100, 5100, 900, 300)->setFont(platform::makeFont("Arial", 9, true));
  addLabel(m, "Image4", "X", 8300, 5100, 400, 300);
  m->hide();
}

void FAN::buildHints() {
  platform::Panel* pravi = addPanel(this, "Pravi", 100, 200, 9000, 2200);
  pravi->setBorder(true);
  platform::setBackColour(*pravi, 0xE0FFFF);
  addLabel(pravi, "m1p", "Подробная инструкция и правила проведения регрессионно-факторного анализа", 100, 100,
           8000, 300);
  addLabel(pravi, "INFO11", "?", 8300, 100, 300, 300);
  addCheck(pravi, "pokF", "отключить автопоказ - можно смотреть по вопросу", 100, 1700, 6000);
  addLabel(pravi, "ISOb1", "X", 8600, 1700, 300, 300);

  platform::Panel* crit = addPanel(this, "Pic01no", 19400, 400, 4400, 700);
  addLabel(crit, "Label3", "ЗАДАЙТЕ КРИТЕРИЙ ИЗ ЖЕЛТОГО СПИСКА :", 50, 40, 4000, 300)
      ->setFont(platform::makeFont("Arial", 8));
  addLabel(crit, "cprav", "?", 4080, 40, 300, 300);
  addCheck(crit, "Check2", "больше не показывать", 50, 360, 3000);

  platform::Panel* hint = addPanel(this, "Picture1", 4000, 2475, 9000, 800);
  hint->setBorder(true);
  addLabel(hint, "Label9",
           "2. Наберите параметры в функцию РФА - это любые числовые или 2 значные качественные ", 100, 60, 8800,
           300);
  addCheck(hint, "Check1", "больше не показывать", 100, 420, 3000);
  hint->hide();

  platform::Panel* help = addPanel(this, "PicHelp000", 500, 9000, 9000, 1900);
  platform::Label* l8 = addLabel(help, "Label8", "", 50, 50, 8900, 1800);
  l8->setWordWrap(true);
  addLabel(help, "Label10", "Примечание:", 50, 50, 1500, 280);
  help->hide();

  // The events.
  const auto click = [this](const char* name, auto&& handler) { label(name).onClick = handler; };
  connect(&button("Command3D1"), &QPushButton::clicked, this, [this] { Command3D1_Click(); });
  button("Command3D1").installEventFilter(this);
  const std::pair<const char*, void (FAN::*)()> buttons[] = {
      {"ComMinMax", &FAN::ComMinMax_Click}, {"F_COPY", &FAN::F_COPY_Click}, {"RASCHET", &FAN::RASCHET_Click},
      {"KGST", &FAN::KGST_Click},           {"Command2", &FAN::Command2_Click}, {"GRR", &FAN::GRR_Click},       {"GRAF3", &FAN::GRAF3_Click},
      {"opt22", &FAN::opt22_Click},         {"OPP3", &FAN::OPP3_Click},     {"DOP_PROGN", &FAN::DOP_PROGN_Click},
      {"Kom1", &FAN::Kom1_Click},           {"CClear", &FAN::CClear_Click}, {"kalen2", &FAN::kalen2_Click},
      {"ComCOPY", &FAN::ComCOPY_Click}};
  for (const auto& [name, handler] : buttons) connect(&button(name), &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
  connect(&button("vib_com2"), &QPushButton::clicked, this, [this] {
    if (platform::Form* f = registry().load("VIB2_COM")) f->Show();
  });
  connect(&button("VIBOiskl"), &QPushButton::clicked, this, [this] {
    if (platform::Form* f = registry().load("ISKL")) f->Show();
  });

  flexKrit2_->onClick = [this] { FlexKrit2_Click(); };
  fgr7_->onClick = [this] { FGr7_Click(); };
  fgr7_->mouse.onMouseMove = [this](int, int, double, double) { FGr7_MouseMove(); };
  fgr1_->onClick = [this] { FGr1_Click(); };
  fgr2_->onDblClick = [this] { FGr2_DblClick(); };
  grid22_->onClick = [this] { panel("PicGrid2").hide(); };
  image("Fon77").onClick = [this] { panel("PicGrid2").hide(); };
  image("Изображение1").onClick = [this] { Изображение1_Click(); };
  click("Label27", [this] { image("FonFan770").hide(); });
  // The band under the commands takes the video link's hover mark off, as the picture does.
  image("ImFan").mouse.onMouseMove = [this](int, int, double, double) { setBold(label("LVIDE"), false); };
  image("ImFan").onClick = [this] { setBold(label("LVIDE"), false); };
  click("UbrTab", [this] { panel("PicGrid2").hide(); });
  click("Ctep1", [this] { Ctep1_Click(); });
  click("Ctep01", [this] { Ctep01_Click(); });
  for (const char* name : {"Ctep1", "Ctep01"})
    label(name).onHover = [this, name](bool entered) {
      if (entered) setBold(label(name), true);
    };
  panel("PicPra").mouse.onMouseMove = [this](int, int, double, double) {
    setBold(label("Ctep1"), false);
    setBold(label("Ctep01"), false);
    setBold(button("DOP_PROGN"), false);
  };
  platform::boldUnderPointer(button("DOP_PROGN"));
  click("MKrit", [this] { MKrit_Click(); });
  click("menu3", [this] { menu3_Click(); });
  click("IFmenu", [this] { IFmenu_Click(); });
  click("Image4", [this] { panel("Fmenu").hide(); });
  click("LsaveF", [this] { LsaveF_Click(); });
  click("LaTabl", [this] { LaTabl_Click(); });
  click("mZAKR", [this] { panel("PicFGr7").hide(); });
  click("ISOb1", [this] {
    panel("Pravi").hide();
    flexKrit2_->show();
  });
  click("LfonFON", [this] { LfonFON_Click(); });
  click("LfonPIC", [this] { LfonPIC_Click(); });
  for (const char* name : {"LCpravka", "INFO11", "m1p", "cprav"}) click(name, [this] { help_Click(); });
  panel("Pravi").onClick = [this] { help_Click(); };
  click("Image13", [this] {
    session().help.HelpSectionMode = 2;
    auto& sections = registry().get<shell::Aopis>();
    sections.Show();
    sections.AAA();
  });
  click("LVIDE", [this] { shell::A_VIDEO::openAtPanel(session(), 4); });
  label("LVIDE").onHover = [this](bool entered) {
    if (entered) setBold(label("LVIDE"), true);
  };
  forPic_->mouse.onMouseMove = [this](int, int, double, double) { setBold(label("LVIDE"), false); };

  // Option controls: the boxes act on the release of the mouse over them with their new value.
  for (const char* name : {"ChZagF", "ChFiherVerx", "ChFISH", "ChCTUD", "ChAutor", "ChDate", "ChTime", "ChName",
                           "ChData", "ChConstF", "ChDateF", "ChNamePar", "ChProce", "ChKrit0", "Stu1", "Stu2",
                           "Stu3", "Stu4", "Stu5", "pokF", "Check1", "Check2"})
    check(name).mouse.onMouseUp = [this, name](int, int, double, double) { option(name, check(name).value()); };
  // The arrows that act on the release of any button, and those that act on a click.
  for (const char* name : {"ComZagUF", "ComFiU", "ComFiD", "ComProcU", "ComProcD"})
    label(name).mouse.onMouseUp = [this, name](int, int, double, double) { option(name); };
  for (const char* name : {"ComZagDF", "ComZagLF", "ComZagRF", "Command10", "ComStU", "ComStD", "Command11",
                           "Command8", "Command7", "Command9", "ComUP", "ComDn", "Comm4", "ComPic1", "Command5",
                           "Comm5", "ComPic2", "Command6", "VV3", "VV5", "Image10", "Image11", "Ush1", "Lsh2",
                           "Unaim2", "Uname2", "Label4", "kviso(0)", "kviso(1)", "RшриS(0)", "RшриS(1)"})
    click(name, [this, name] { option(name); });
  label("LF6").mouse.onMouseUp = [this](int, int, double, double) { option("LF6"); };
  for (const char* name : {"Text2", "TzagolF", "TFiherVerx"})
    textBox(name).keys.onKeyUp = [this, name](int&, int) { rfa::setSheetText(session(), name, textBox(name).text()); };
}

// ---- load, layout, unload ----

void FAN::onLoad() {
  model::Session& s = session();
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(s, ClassName, &placed, 1);
  rfa::applyLoadDefaults(s, fgr7_->font().pointSizeF());
  pic_->setBackColor(rfa::kWhite);
  showChecks();
  fgr7_->setFont(platform::makeFont("Arial", s.windowOptions.GeneralListFontSize));
  fgr7_->setColumns(s.windowOptions.GeneralListColumns);
  label("DlNaim").setCaption(std::to_string(s.windowOptions.FactorNameLength));
  panel("Pravi").setVisible(s.windowOptions.RulesAutoShowOff != 1);
  flexKrit2_->show();
  if (registry().isRegistered("FAN_TABL")) registry().load("FAN_TABL");
  platform::setForeColour(label("Label2"), rfa::paletteColour(s.rfa.RfaPalette[2]));
  platform::setForeColour(label("Label5"), rfa::paletteColour(s.rfa.RfaPalette[1]));
  label("MKrit").setCaption(std::string(rfa::kCriterionLabel));
  fillLists();
  Command3_Click();
  rfa::resetFunctionList(*fgr2_);
  {
    platform::Silently q1(*fgr1_), q2(*fgr2_);
    rfa::restoreFunction(s, *this);
  }
  state_.FanLoaded = 1;
  refresh();
}

void FAN::showChecks() {
  const model::WindowOptions& o = session().windowOptions;
  const model::RfaState& st = session().rfa;
  const auto set = [this](const char* name, int v) {
    platform::Silently quiet(check(name));
    check(name).setValue(v);
  };
  set("ChFiherVerx", o.VerdictCaptionOn);
  set("ChName", 1 - st.BarValuesOff);
  set("ChData", 1 - st.BarPercentOff);
  set("ChKrit0", 1 - o.CriterionBoundLabelsOn);
  set("ChFISH", 1 - o.FisherTestOff);
  set("ChCTUD", 1 - o.StudentTestOff);
  set("ChConstF", o.ConstMarkOn);
  set("Stu1", 1 - o.MeanTextHideN);
  set("Stu2", 1 - o.MeanTextHideSd);
  set("Stu3", 1 - o.MeanTextHideM);
  set("Stu4", 1 - st.MeanTextHideT);
  set("Stu5", 1 - st.MeanTextHideCi);
  set("Check1", o.FactorHintOff);
  set("Check2", o.CriterionHintOff);
  set("pokF", o.RulesAutoShowOff);
  label("Label2").setVisible(o.FisherTestOff != 1);
  label("LCtud").setVisible(o.StudentTestOff != 1);
}

void FAN::fillLists() {
  const model::Base& b = session().base;
  platform::Silently q1(*fgr7_), q2(*flexKrit2_), q3(*fgr1_);
  fgr7_->Clear();
  flexKrit2_->Clear();
  fgr7_->AddItem(std::string(rfa::kGeneralListHeading));
  rfa::fillFactorTableNames(b, *fgr1_);
  for (int i = 1; i <= b.ParamCount; ++i) {
    fgr7_->AddItem(rfa::generalListItem(b, i));
    flexKrit2_->AddItem(rfa::criterionListItem(b, i));
  }
}

void FAN::onResize() {
  if (isMinimized() || state_.FanLoaded == 0) return;
  applyLayout();
  // The settings file is written once the size has settled, not at every step of a drag.
  resizePending_ = true;
  resizeTimer_->setEnabled(false);
  resizeTimer_->setEnabled(true);
}

void FAN::resizeSettled() {
  resizeTimer_->setEnabled(false);
  if (!resizePending_) return;
  resizePending_ = false;
  saveSettings();
}

bool FAN::resizeWritePending() const { return resizePending_; }

void FAN::applyLayout() {
  model::Session& s = session();
  rfa::FanLayoutInput in;
  in.width = Width();
  in.height = Height();
  in.FRatioLabelOn = s.windowOptions.FRatioLabelOn;
  in.SheetEnlarged = s.rfa.SheetEnlarged;
  in.degreeColumnShown = fgr2_->colWidth(0) > 0;
  in.label4Height = platform::twipsHeight(label("Label4"));
  const model::Cell& back = s.windowOptions.RfaFormBackColour;
  const rfa::FanLayout l =
      rfa::fanLayout(in, back.isEmpty() ? std::nullopt : std::optional<double>(back.asNumber()));
  platform::setBackColour(*this, l.backColour);
  for (const auto& [name, where] : l.places) {
    QWidget* w = findChild<QWidget*>(QString::fromStdString(name));
    if (!w) continue;  // a control this window has no use for
    place(*w, where);
  }
  {
    const QPushButton& full = button("KGST");
    button("Command2").move(full.x(), full.y() + full.height() + 1);
  }
  label("LF6").setVisible(l.LF6Visible);
  label("Label4").setVisible(l.label4Visible);
  shape2_->setVisible(l.label4Visible);
  label("LKpMAX").setCaption({});
  label("LKpMIN").setCaption({});
  label("Label7").move(label("Label7").x(), label("Label6").y());
  {
    platform::Silently q1(*fgr1_), q2(*fgr2_), q3(*grid2_), q4(*grid22_);
    for (int c = 0; c < 5; ++c) {
      fgr1_->setColWidth(c, l.FGr1Widths[static_cast<std::size_t>(c)]);
      if (c != 1) fgr1_->setColAlignment(c, 3);
    }
    fgr2_->setRowHeight(0, 300);
    fgr2_->setTextMatrix(0, 1, std::string(rfa::kFunctionListHeading));
    fgr2_->setFixedAlignment(1, 3);
    for (int c = 0; c < 3; ++c) fgr2_->setColWidth(c, l.FGr2Widths[static_cast<std::size_t>(c)]);
    for (platform::FlexGrid* g : {grid2_, grid22_}) {
      if (g->cols() < 10) g->setCols(10);
      const auto headings = rfa::experimentTableHeadings(g == grid22_);
      for (int c = 0; c < 10; ++c) {
        // The leave-one-out error stands in the copy's heading of column 7 once computed.
        if (!(g == grid22_ && c == 7 && g->textMatrix(0, 7).rfind("m2 =", 0) == 0))
          g->setTextMatrix(0, c, headings[static_cast<std::size_t>(c)]);
        g->setColWidth(c, l.Grid2Widths[static_cast<std::size_t>(c)]);
      }
    }
  }
  if (const std::optional<std::string> picture = rfa::backgroundPicture(s)) showBackgroundPicture(*picture);
  platform::setBackColour(panel("Picture1"), l.backColour);
}

void FAN::showBackgroundPicture(const std::string& path) {
  // Read again only when the file changed; one that cannot be read leaves the picture shown.
  std::error_code error;
  const auto stamp = std::filesystem::last_write_time(std::filesystem::u8path(path), error);
  if (error || (path == picturePath_ && stamp == pictureStamp_)) return;
  const QImage image = platform::readPictureFile(path);
  if (image.isNull()) return;
  picturePath_ = path;
  pictureStamp_ = stamp;
  forPic_->setPicture(QPixmap::fromImage(image));
  forPic_->show();
  forPic_->lower();
}

void FAN::onUnload() {
  model::Session& s = session();
  const auto stored = s.windowOptions.geometry.find(ClassName);
  const bool moved = stored == s.windowOptions.geometry.end() || stored->second.FormLeft != Left() ||
                     stored->second.FormTop != Top() || stored->second.FormHeight != Height() ||
                     stored->second.FormWidth != Width();
  resizeTimer_->setEnabled(false);
  if (moved || resizePending_) saveSettings();
  resizePending_ = false;
  s.rfa.SheetEnlarged = 0;
  state_.FanLoaded = 0;
}

void FAN::saveSettings() {
  platform::PlacedForm placed(*this);
  model::SaveFormSettings(session(), ClassName, &placed, 1);
}

void FAN::mouseMoveEvent(QMouseEvent* event) {
  Form::mouseMoveEvent(event);
  label("Label1").setCaption("  Справка");
  setBold(label("LVIDE"), false);
}

bool FAN::eventFilter(QObject* watched, QEvent* event) {
  const bool over = event->type() == QEvent::Enter || event->type() == QEvent::MouseMove;
  if (over && watched == buttons_.at("Command3D1"))
    label("Label1").setCaption(" Расчет весовой функции (по заданным параметрам и критерию)");
  if (over && watched == buttons_.at("Command3D7"))
    label("Label1").setCaption("По команде <PASTE> копия таблицы устанавливается в Excel,Word,Access...");
  return Form::eventFilter(watched, event);
}

// ---- the calculation and what it leaves ----

void FAN::Command3D1_Click() {
  model::Session& s = session();
  button("Command3D7").hide();
  label("LfonFON").show();
  label("LfonPIC").show();
  shFan1_->show();
  panel("PicFGr7").hide();
  panel("Picture1").hide();
  pic_->show();
  panel("PicLabel5").setVisible(s.windowOptions.FisherTestOff != 1);
  selection::forms::WindowSelectionRunner runner(s);
  rfa::Command3D1_Click(s, runner, *sheetView_);
  pic_->update();
  for (platform::Form* f : registry().loadedForms())
    if (auto* follower = dynamic_cast<rfa::CalculationFollower*>(f)) follower->afterCalculation();
}

void FAN::refresh() {
  const model::Session& s = session();
  const model::RfaLabels& l = s.rfa.labels;
  label("Label6").setCaption(l.Label6);
  label("Label7").setCaption(l.Label7Visible ? l.Label7 : std::string("количество"));
  label("Label2").setCaption(l.Label2);
  platform::setForeColour(label("Label2"), l.Label2ForeColour);
  label("Label5").setCaption(l.Label5);
  label("Label4").setCaption(l.Label4);
  label("LCtud").setCaption(l.LCtud);
  label("Panel3D19").setCaption(l.Panel3D19);
  label("Panel3D20").setCaption(l.Panel3D20);
  label("Panel3D21").setCaption(l.Panel3D21);
  label("Panel3D22").setCaption(l.Panel3D22);
  label("Panel3D24").setCaption(l.Panel3D24);
  panel("Panel3D17").setVisible(l.Panel3D17Visible);
  const bool bounds = s.windowOptions.CriterionBoundLabelsOn != 0;
  label("LKpMAX").setVisible(bounds);
  label("LKpMIN").setVisible(bounds);
  if (s.rfa.FitComplete) {
    const char sep = s.formats.decimalSeparator;
    label("LKpMAX").setCaption("MAX " + stats::displayText(s.rfa.CriterionMax, sep));
    label("LKpMIN").setCaption("MIN " + stats::displayText(s.rfa.CriterionMin, sep));
  }
  refreshCommands();
  showExperimentTables();
}

void FAN::refreshCommands() {
  const model::RfaLabels& l = session().rfa.labels;
  for (const char* name : {"GRR", "GRAF3", "RASCHET", "F_COPY", "DOP_PROGN", "KGST", "Command2", "opt22", "OPP3"})
    button(name).setEnabled(l.ResultCommandsEnabled);
  button("ComMinMax").setEnabled(l.ComMinMaxEnabled);
}

void FAN::showExperimentTables() {
  const model::RfaState& st = session().rfa;
  fillGrid(*grid2_, st.Grid2);
  fillGrid(*grid22_, st.Grid22);
  if (st.Grid2.rows() > 0) return;
  const auto headings = rfa::experimentTableHeadings(false);
  platform::Silently quiet(*grid2_);
  for (int c = 0; c < 10; ++c) grid2_->setTextMatrix(0, c, headings[static_cast<std::size_t>(c)]);
}

void FAN::setBusy(bool on) {
  if (on && !busy_) busy_ = std::make_unique<platform::BusyCursor>();
  if (!on) busy_.reset();
}

// ---- the lists and the set-up ----

services::Grid& FAN::FGr1() { return *fgr1_; }
services::Grid& FAN::FGr2() { return *fgr2_; }

void FAN::setGeneralListSelected(int item, bool on) { fgr7_->setSelected(item, on); }

void FAN::showFunctionList() {
  panel("Picture1").hide();
  fgr2_->show();
  panel("PicPra").show();
}

int FAN::functionListHeight() const { return platform::twipsHeight(*fgr2_); }

void FAN::setFunctionListHeight(int twips) {
  platform::MoveControl(*fgr2_, -1, -1, -1, twips);
  platform::Panel& pra = *panels_.at("PicPra");
  platform::MoveControl(pra, platform::twipsLeft(*fgr2_), platform::twipsTop(*fgr2_) + twips + 100, -1, -1);
}

void FAN::clearFactorTableColours() { fgr1_->Clear(); }

void FAN::Command3_Click() {
  platform::Silently quiet(*fgr1_);
  rfa::Command3_Click(session(), *fgr1_);
  rfa::writeExperimentCounts(session(), *fgr1_);
}

void FAN::FlexKrit2_Click() {
  model::Session& s = session();
  // The factor hint helps set a function up; it never covers a result sheet already drawn.
  if (s.windowOptions.FactorHintOff != 1 && !s.rfa.FitComplete) panel("Picture1").show();
  label("menu3").show();
  const int item = flexKrit2_->ListIndex();
  if (item < 0) return;
  panel("Pravi").hide();
  panel("Pic01no").hide();
  const std::string text = flexKrit2_->List(item);
  label("MKrit").setCaption(text);
  if (!rfa::chooseCriterion(s, item, text)) return;
  {
    platform::Silently quiet(*fgr1_);
    rfa::writeExperimentCounts(s, *fgr1_);
  }
  label("Label6").setCaption(s.rfa.labels.Label6);
  label("Label7").setCaption(s.rfa.labels.Label7Visible ? s.rfa.labels.Label7 : std::string("количество"));
  fgr1_->show();
  panel("PicFGr7").hide();
  flexKrit2_->hide();
}

void FAN::FGr7_Click() {
  if (state_.GeneralListSyncing == 1) return;
  const int item = fgr7_->ListIndex();
  if (item < 0) return;
  state_.ClickedParam = item;
  {
    platform::Silently quiet(*fgr1_);
    if (item < fgr1_->rows()) fgr1_->setRow(item);
  }
  // The list's own click selected or cleared the item; the set-up decides what it shows.
  rfa::FGr1_Click(session(), *this, state_, item);
  refresh();
}

void FAN::FGr7_MouseMove() {
  if (state_.GeneralListHintDone == 2) return;
  state_.GeneralListHintDone = 2;
  platform::Label& hint = label("Label8");
  hint.setFont(platform::makeFont("Arial", 10));
  hint.setCaption(rfa::generalListHint());
  label("Label10").hide();
}

void FAN::FGr1_Click() {
  const int p = fgr1_->row();
  platform::Silently q1(*fgr1_), q2(*fgr2_);
  rfa::FGr1_Click(session(), *this, state_, p);
  refresh();
}

void FAN::FGr2_DblClick() {
  platform::Silently quiet(*fgr2_);
  rfa::FGr2_DblClick(session(), *this);
}

void FAN::Ctep1_Click() {
  platform::Silently quiet(*fgr2_);
  rfa::Ctep1_Click(session(), *this);
}

void FAN::Ctep01_Click() {
  platform::Silently quiet(*fgr2_);
  rfa::Ctep01_Click(session(), *this);
}

void FAN::deact() {
  rfa::deact(session());
  refreshCommands();
}

void FAN::CClear_Click() {
  pic_->update();
  fgr1_->hide();
  fgr2_->hide();
  panel("PicFGr7").hide();
  std::vector<std::string> items;
  {
    platform::Silently q1(*fgr1_), q2(*fgr2_);
    items = rfa::CClear(session(), *this);
  }
  {
    platform::Silently q1(*fgr7_), q2(*flexKrit2_);
    fgr7_->Clear();
    for (const std::string& item : items) fgr7_->AddItem(item);
    flexKrit2_->setCurrentRow(-1);
    flexKrit2_->clearSelection();
  }
  label("Label6").setCaption({});
  panel("PicPra").hide();
  label("MKrit").setCaption(std::string(rfa::kNoCriterionCaption));
  flexKrit2_->show();
}

// ---- panels and commands ----

void FAN::MKrit_Click() {
  if (platform::Form* chart = registry().find("GST_GRAF")) registry().unload(*chart);
  panel("Pravi").hide();
  if (flexKrit2_->isVisible()) {
    flexKrit2_->hide();
  } else {
    flexKrit2_->show();
    flexKrit2_->raise();
    panel("PicFGr7").hide();
  }
}

void FAN::menu3_Click() {
  fgr1_->hide();
  platform::Label& m = label("menu3");
  m.setCaption(m.caption() == "=" ? "-" : "=");
  Command3_Click();
  fgr1_->show();
}

void FAN::kalen2_Click() {
  platform::Panel& list = panel("PicFGr7");
  list.setVisible(!list.isVisible());
  if (list.isVisible()) list.raise();
  panel("Picture1").hide();
}

void FAN::LaTabl_Click() {
  platform::Panel& grid = panel("PicGrid2");
  grid.setVisible(!grid.isVisible());
  if (grid.isVisible()) grid.raise();
}

void FAN::IFmenu_Click() {
  model::Session& s = session();
  const model::WindowOptions& o = s.windowOptions;
  platform::Panel& m = panel("Fmenu");
  m.setVisible(!m.isVisible());
  if (m.isVisible()) m.raise();
  label("M00").setCaption(rfa::decimalsCaption(o.BarValueDecimals, s.formats.decimalSeparator));
  label("Label26").setCaption(rfa::decimalsCaption(o.BarPercentDecimals, s.formats.decimalSeparator));
  textBox("TFiherVerx").setText(o.VerdictCaptionText);
  textBox("Text2").setText(o.AuthorsText);
  const std::pair<const char*, int> boxes[] = {
      {"ChFiherVerx", o.VerdictCaptionOn}, {"ChZagF", o.SheetTitleOn},      {"ChAutor", o.ShowAuthors},
      {"ChDate", o.AuthorsDateOn},         {"ChTime", o.AuthorsDateTimeOn}, {"ChNamePar", o.FactorNamesBold},
      {"ChDateF", o.BarValueBold},         {"ChProce", o.BarPercentBold}};
  for (const auto& [name, value] : boxes) {
    platform::Silently quiet(check(name));
    check(name).setValue(value);
  }
  textBox("TzagolF").setText(rfa::openOptionsPanel(s));
  Command3D1_Click();
}

void FAN::option(const char* control, int value) {
  const rfa::OptionOutcome out = rfa::applySheetOption(session(), control, value);
  if (!out.acted) return;
  afterOption(control);
  if (out.save) saveSettings();
  if (out.recalculate) Command3D1_Click();
}

void FAN::afterOption(const std::string& control) {
  model::Session& s = session();
  const model::WindowOptions& o = s.windowOptions;
  const char sep = s.formats.decimalSeparator;
  if (control == "ComUP" || control == "ComDn") label("DlNaim").setCaption(std::to_string(o.FactorNameLength));
  if (control == "VV3" || control == "VV5") label("M00").setCaption(rfa::decimalsCaption(o.BarValueDecimals, sep));
  if (control == "Image10" || control == "Image11")
    label("Label26").setCaption(rfa::decimalsCaption(o.BarPercentDecimals, sep));
  if (control.rfind("kviso", 0) == 0) fgr7_->setColumns(o.GeneralListColumns);
  if (control.rfind("RшриS", 0) == 0) fgr7_->setFont(platform::makeFont("Arial", o.GeneralListFontSize));
  if (control == "ComZagUF" || control == "ComZagDF" || control == "ComZagLF" || control == "ComZagRF")
    textBox("TzagolF").setText(s.rfa.SheetEnlarged > 0 ? o.SheetTitleWide : o.SheetTitle);
  if (control == "ChKrit0") {
    label("LKpMAX").setVisible(o.CriterionBoundLabelsOn != 0);
    label("LKpMIN").setVisible(o.CriterionBoundLabelsOn != 0);
  }
  if (control == "Label4" || control == "LF6") {
    const bool shown = o.FRatioLabelOn != 0;
    label("Label4").setVisible(shown);
    shape2_->setVisible(shown);
    label("LF6").setVisible(!shown);
  }
  if (control == "pokF") panel("Pravi").setVisible(o.RulesAutoShowOff != 1);
  if (control == "Check1") panel("Picture1").setVisible(o.FactorHintOff != 1);
}

void FAN::ComMinMax_Click() {
  const rfa::SheetRect r = rfa::ComMinMax(session(), platform::twipsWidth(*pic_), platform::twipsLeft(label("MKrit")),
                                          Width(), Height());
  platform::MoveControl(*pic_, r.left, r.top, r.width, r.height);
  pic_->raise();
  Command3D1_Click();
  if (panel("Fmenu").isVisible()) IFmenu_Click();
}

void FAN::F_COPY_Click() { platform::CopyPictureToClipboard(*pic_, clipboard_); }

void FAN::DOP_PROGN_Click() { platform::ShowFormByCode(session(), 16); }

void FAN::ComCOPY_Click() {
  // A function set up but not fitted again has no coefficients to compute with.
  if (!forecast::hasFunctionToCompute(session())) {
    session().dialogs().message(forecast::kNoFunctionMessage);
    return;
  }
  if (platform::Form* calculator = registry().load("Progn")) calculator->Show();
}

void FAN::Изображение1_Click() { platform::ShowFormByCode(session(), 18); }

void FAN::handOver(const char* className, int code, const model::TextGrid& table) {
  if (registry().isRegistered(className))
    if (auto* receiver = dynamic_cast<rfa::ExperimentTableReceiver*>(registry().load(className)))
      receiver->receiveExperimentTable(table);
  platform::ShowFormByCode(session(), code);
}

void FAN::GRR_Click() { handOver("GST_GRAF", 28, rfa::grafCopy(session().rfa.Grid2)); }

void FAN::GRAF3_Click() {
  rfa::GRAF3_Click(session(), *this);
  setBusy(false);
  showExperimentTables();
}

void FAN::showMinusOneChart(const model::TextGrid& table) { handOver("GST_minus1", 12, table); }

void FAN::KGST_Click() { platform::ShowFormByCode(session(), 27); }
void FAN::Command2_Click() {
  if (platform::Form* f = registry().load("GST_FAN_S")) f->Show();
}
void FAN::RASCHET_Click() { platform::ShowFormByCode(session(), 17); }
void FAN::opt22_Click() { platform::ShowFormByCode(session(), 15); }
void FAN::OPP3_Click() { platform::ShowFormByCode(session(), 41); }

void FAN::Kom1_Click() { services::CopyGridToClipboard(*grid2_, clipboard_, session().dialogs()); }

void FAN::LsaveF_Click() {
  model::Session& s = session();
  platform::PlacedForm placed(*this);
  const model::SettingsWrite written = model::SaveFormSettings(s, ClassName, &placed, 1);
  if (const std::optional<std::string> text = rfa::saveMessage(written, model::formSettingsPath(s, ClassName)))
    s.dialogs().message(*text);
  panel("Fmenu").hide();
}

void FAN::LfonFON_Click() {
  model::Session& s = session();
  platform::setBackColour(label("LfonFON"), rfa::LfonFON_Click(s));
  applyLayout();
  Command3D1_Click();
  model::SaveFormSettings(s, "A_KVERON", nullptr, 0);
}

void FAN::LfonPIC_Click() {
  model::Session& s = session();
  picLabelColour_ = rfa::LfonPIC_Click(s, picLabelColour_);
  platform::setBackColour(label("LfonPIC"), picLabelColour_);
  pic_->setBackColor(static_cast<std::uint32_t>(s.windowOptions.RfaChartBackColour.asNumber()));
  Command3D1_Click();
  model::SaveFormSettings(s, "A_KVERON", nullptr, 0);
}

void FAN::help_Click() {
  session().help.HelpTopicCode = std::string(rfa::kHelpTopic);
  if (platform::Form* viewer = registry().load("Info2")) viewer->Show();
}

}  // namespace rfa::forms
