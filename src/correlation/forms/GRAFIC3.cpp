/*
 * Builds the correlation window, lays it out, and turns the controller's results into captions,
 * visibility and positions here and on the separate graph window. Controls are created once and
 * mostly found again by object name; labels that come in rows are kept in arrays. Most user
 * actions go through draw(), which opens painters on both pictures and calls the controller, and
 * the show methods then put its results on the screen. The controller is made in onLoad once a
 * base is present, so before that draw() does nothing. Unloading this window takes the graph
 * window with it.
 */
#include "correlation/forms/GRAFIC3.h"

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "correlation/forms/GST.h"
#include "correlation/graph_window.h"
#include "correlation/state.h"
#include "platform/fonts.h"
#include "selection/forms/ISKL.h"
#include "services/clipboard_tables.h"
#include "services/help_state.h"
#include "services/stat_state.h"
#include "shell/forms/A_VIDEO.h"
#include "shell/forms/DOCKA.h"
#include "model/base.h"
#include "model/cp1251.h"
#include "model/form_settings.h"
#include "platform/event_pump.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "stats/chart_state.h"

namespace correlation::forms {

namespace {

constexpr int kDesignedWidth = 19000;
constexpr int kDesignedHeight = 11000;
constexpr int kListWidth = 3000;
constexpr int kStripHeight = 1200;  // the bottom strip PicNiz
constexpr std::uint32_t kStripColour = 0x0000C0;
constexpr int kPanelWidth = 3300;
// The top of the "Max " labels of the X scale (Label2 and the hidden Label9), level with the
// picture's top; the picture's height follows it, so that its lowest point stands at the
// "Min " label (Label10).
constexpr int kLabel9Top = 2100;
// Below the window's picture: the statistics panels, the tool panel and the table.
int middleTop(int height) { return 2150 + std::abs(height / 2 - 1200 - kLabel9Top + 300) + 200 + 100; }
// The height of one legend line on this window, in twips; the graph window's legend has its own
// step, kLegendRowStep.
constexpr int kLegendRow = 250;
constexpr std::uint32_t kLightGrey = 0xC0C0C0, kGrey = 0x808080, kPanelBack = 0xE0E0E0;

// Cuts the fraction off and holds the result in the 16-bit range, so 40000.7 becomes 32767. The
// cast comes before the clamp, so the value itself has to fit an int.
int twips16(double v) { return std::clamp(static_cast<int>(v), -32768, 32767); }

using platform::setBold;

// A missing width goes on as -1, the mark used here for a part of the geometry that stays as it
// is. A given width is raised to 0 at least, so that a negative result is not taken for that mark.
void place(QWidget& w, const LabelPlace& p) {
  platform::MoveControl(w, p.left, p.top, p.width ? std::max(0, *p.width) : -1, -1);
}

// A label with a back colour of its own (labels are transparent until told otherwise).
void opaque(platform::Label& l, std::uint32_t colour) {
  l.setTransparent(false);
  platform::setBackColour(l, colour);
}

}  // namespace

GRAFIC3::GRAFIC3(model::Session& s) : Form(s, ClassName) {
  setCaption("КОРРЕЛЯЦИОННЫЙ  АНАЛИЗ");
  platform::setTwipsGeometry(*this, 300, 300, kDesignedWidth, kDesignedHeight);
  // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent could
  // not take the hover marks away.
  setMouseTracking(true);
  build();
}

GRAFIC3::~GRAFIC3() = default;

// The hover callbacks of L456 and Align react to the mouse entering and not to its leaving, so the
// bold type has to be taken back by a move elsewhere. For L456 that happens here, for Align in the
// strip's own move handler.
void GRAFIC3::mouseMoveEvent(QMouseEvent* e) {
  label("GR_VIS").clearHover();
  platform::Label& l456 = label("L456");
  l456.clearHover();
  setBold(l456, false);
  Form::mouseMoveEvent(e);
}

// Creates a control under its parent, names it and places it in twips. The object name is the key
// for label(), check(), panel() and button(). The parent widget owns the control, which is why
// plain pointers are enough. The scroll bar is the one type whose constructor also takes an
// orientation.
template <class T>
T* GRAFIC3::add(QWidget* parent, const char* name, int left, int top, int width, int height) {
  T* w = nullptr;
  if constexpr (std::is_same_v<T, platform::ScrollBar>) w = new T(Qt::Horizontal, parent);
  else w = new T(parent);
  w->setObjectName(QString::fromUtf8(name));
  platform::MoveControl(*w, left, top, width, height);
  return w;
}

platform::Label* GRAFIC3::addLabel(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                                   int width, int height) {
  auto* l = add<platform::Label>(parent, name, left, top, width, height);
  l->setCaption(caption);
  return l;
}

platform::CheckBox* GRAFIC3::addOption(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                                       Option option) {
  auto* c = add<platform::CheckBox>(parent, name, left, top, 1600, 300);
  c->setCaption(caption);
  // A switch acts when the mouse is released over it; a keyboard toggle acts as a release.
  c->mouse.onMouseUp = [this, c, option](int, int, double, double) {
    draw([&] { controller_->optionReleased(option, c->value()); });
  };
  c->connect(c, &QCheckBox::toggled, this, [this, c, option] {
    // Qt emits toggled for a mouse click as well, so the underMouse test leaves clicks to the
    // release handler above; otherwise one click would run the controller twice.
    if (!c->underMouse() && controller_) draw([&] { controller_->optionReleased(option, c->value()); });
  });
  return c;
}

// Creates the whole set of controls once, at the designed size; onResize moves them later. Order
// matters, because the lookups by name near the end throw when a control has not been created yet.
// The callbacks capture plain pointers to child controls, which live as long as the window does.
void GRAFIC3::build() {
  auto* niz = add<platform::Panel>(this, "PicNiz", 0, kDesignedHeight - kStripHeight, kDesignedWidth, kStripHeight);
  platform::setBackColour(*niz, kStripColour);
  list2_ = add<platform::ListBox>(this, "List2", 100, 10, kListWidth, 4700);
  list3_ = add<platform::ListBox>(this, "List3", kDesignedWidth - kListWidth - 350, 10, kListWidth, 4700);
  // Y is chosen after X, so this list stays hidden until xTaken shows it.
  list3_->hide();
  // A list that takes the focus from the keyboard would make its first item current, and so
  // take a parameter nobody chose: the lists take the focus from the mouse.
  for (platform::ListBox* l : {list2_, list3_}) l->setFocusPolicy(Qt::ClickFocus);

  // The record browser.
  auto* korr = add<platform::Panel>(niz, "PicKORR", 3420, 60, 9000, 1000);
  hScr1_ = add<platform::ScrollBar>(korr, "HScr1", 100, 100, 5200, 300);
  // Position 0 is the resting place: for each X with results showX sets the maximum to AnalysisN
  // and puts the bar back to 0.
  hScr1_->setMin(0);
  addLabel(korr, "Label11", "", 100, 500, 5200, 300);
  addLabel(korr, "Label28", "", 5500, 100, 1800, 300);
  addLabel(korr, "Label27", "", 5500, 500, 1800, 300);
  platform::Label* l456 = addLabel(korr, "L456", "исключить", 7500, 100, 1300, 300);
  platform::setForeColour(*l456, 0x800000);
  korr->hide();

  // The histogram options of a quality X.
  auto* gist = add<platform::Panel>(niz, "PicGIST", 3420, 120, 9000, 1000);
  // Each box is tied to its Option here and once more in the table of refreshLabels. A box missing
  // from that table would act on a click but would not show the stored setting.
  addOption(gist, "ChDInt", "Дов.инт.", 100, 50, Option::GroupStatisticsMode);
  addOption(gist, "ChnPic", "n pic", 1800, 50, Option::ShowStateBars);
  addOption(gist, "Chn", "n", 3400, 50, Option::ShowStateCounts);
  addOption(gist, "ChnProc", "n %", 4600, 50, Option::ShowStatePercents);
  addOption(gist, "ChProcGr", " %", 100, 450, Option::LabelGroupPercents);
  addOption(gist, "ChDGr", "date", 1800, 450, Option::LabelGroupValues);
  platform::Label* less = addLabel(gist, "LenName0", "◀", 3400, 450, 400, 350);
  less->setToolTip(QStringLiteral("МЕНЬШЕ знаков в подписях"));
  // The 5 is a starting text; refreshLabels replaces it with StateNameLength.
  platform::Label* len = addLabel(gist, "LLenNM", "5", 3850, 450, 600, 350);
  len->setToolTip(QStringLiteral("ШИРИНА ПОДПИСЕЙ (количество знаков)"));
  len->setAlignment(2);
  platform::Label* more = addLabel(gist, "LenName1", "▶", 4500, 450, 400, 350);
  more->setToolTip(QStringLiteral("БОЛЬШЕ знаков в подписях"));
  for (platform::Label* l : {less, more}) l->setBorder(true);
  less->onClick = [this] { draw([&] { controller_->stepStateNameLength(-1); }); };
  more->onClick = [this] { draw([&] { controller_->stepStateNameLength(1); }); };
  platform::Label* align = addLabel(gist, "Label23", "Align", 6200, 50, 800, 300);
  align->setAlignment(2);
  align->onClick = [this] { Label23_Click(); };
  // Entering alone is handled here; the strip's move handler sets the type back to normal.
  align->onHover = [align](bool entered) {
    if (entered) setBold(*align, true);
  };
  align->mouse.onMouseDown = [align](int, int, double, double) { align->setBorder(true); };
  align->mouse.onMouseUp = [align](int, int, double, double) { align->setBorder(false); };
  auto* p36 = add<platform::Panel>(gist, "Panel3D36", 5300, 350, 3500, 500);
  QPushButton* c5 = add<QPushButton>(p36, "Command5", 0, 50, 450, 400);
  c5->setText(QStringLiteral("<"));
  addLabel(p36, "Label36", "p =", 550, 100, 500, 300);
  // A Label in spite of its name, so it is reached through label() and not panel(). It shows the
  // same level text as Panel3D21.
  addLabel(p36, "Panel3D37", "", 1050, 100, 900, 300);
  QPushButton* c4 = add<QPushButton>(p36, "Command4", 2000, 50, 450, 400);
  c4->setText(QStringLiteral(">"));
  c5->connect(c5, &QPushButton::clicked, this, [this] { draw([&] { controller_->Command5_Click(); }); });
  c4->connect(c4, &QPushButton::clicked, this, [this] { draw([&] { controller_->Command4_Click(); }); });
  gist->hide();

  // The window's picture with its end captions, names and legend.
  pi0_ = add<platform::DrawBox>(this, "Pi0", 4500, 2150, 9000, 2750);
  // Has to exist before onLoad hands it to the controller and before onResize sets its scale.
  pi0Canvas_ = std::make_unique<platform::DrawBoxCanvas>(*pi0_);
  // Once onResize has placed them, Label2 and Label9 share the spot at the picture's top left,
  // Label10 and Label1 the one at its bottom left. Showing both of a pair would print one text
  // over the other.
  for (const char* name : {"Label2", "Label9", "Label10", "Label1"}) {
    platform::Label* l =
        addLabel(this, name, std::string(name) == "Label10" || std::string(name) == "Label1" ? "Min " : "Max ", 3200,
                 2100, 1250, 300);
    l->setAlignment(1);
    l->setFont(platform::makeFont("Arial", 10, true));
    l->hide();
  }
  for (const char* name : {"Label4", "Label3"}) {
    platform::Label* l = addLabel(this, name, std::string(name) == "Label4" ? " Max" : " Min", 13600, 2100, 1250, 300);
    l->setFont(platform::makeFont("Arial", 10, true));
    l->hide();
  }
  addLabel(this, "Label31", "", 4500, 1800, 5000, 330)->setFont(platform::makeFont("Arial", 11, true));
  platform::Label* y32 = addLabel(this, "Label32", "", 9000, 1800, 4500, 330);
  y32->setFont(platform::makeFont("Arial", 11, true));
  y32->setAlignment(1);
  platform::Label* kr = addLabel(this, "LaKr", "", 4500, 1450, 9000, 330);
  kr->setFont(platform::makeFont("Arial", 12, true));
  kr->setAlignment(2);
  kr->hide();
  picpic_ = add<platform::Panel>(this, "Picpic", 6000, 1200, 7000, 400);
  platform::setBackColour(*picpic_, 0xFFFFFF);
  const std::array<std::uint32_t, 11> colours = legendColours();
  for (int i = 0; i <= 10; ++i) {
    // Curve k uses entry k, so entry 1 stands at 20 and entry 2 at 270. Entry 0 falls at 20 - 250
    // = -230, above the panel's edge, and is there to keep the index equal to the curve number.
    platform::Label* sw = addLabel(picpic_, "L2Name", "", 60, 20 + kLegendRow * (i - 1), 300, kLegendRow - 40);
    sw->setBorder(true);
    opaque(*sw, colours[static_cast<std::size_t>(i)]);
    sw->hide();
    // The swatches share one object name, so findChild could not tell them apart; the array index
    // is their key.
    l2Name_[static_cast<std::size_t>(i)] = sw;
    platform::Label* nm = addLabel(picpic_, "GrName", "", 420, 20 + kLegendRow * (i - 1), 6500, kLegendRow);
    nm->setFont(platform::makeFont("Arial", 8.25, true));
    nm->hide();
    grName_[static_cast<std::size_t>(i)] = nm;
  }
  picpic_->hide();
  // Element 0 is a hidden filler that lets label r serve bar r; showStates also takes the label
  // height from it. onLoad appends one more label per possible state.
  lGi_.push_back(addLabel(pi0_, "LGi", "", 0, 0, 1000, 200));
  lGi_.front()->setTransparent(true);
  lGi_.front()->hide();

  // The notices.
  const auto notice = [this](const char* name, const char* inner, const char* close, const std::string& text) {
    auto* p = add<platform::Panel>(this, name, 6000, 3000, 4500, 700);
    p->setBorder(true);
    platform::setBackColour(*p, 0x00FFFF);
    platform::Label* l = addLabel(p, inner, text, 100, 150, 3900, 400);
    l->setAlignment(2);
    l->setFont(platform::makeFont("Arial", 12, true));
    platform::Label* mark = addLabel(p, close, "X", 4100, 100, 300, 350);
    mark->setFont(platform::makeFont("Arial", 12, true));
    // The text and the mark are controls of their own on top of the panel, so each gets the
    // handler: a click on the notice closes it wherever it lands.
    for (platform::Label* part : {l, mark}) part->onClick = [p] { p->hide(); };
    p->onClick = [p] { p->hide(); };
    p->hide();
  };
  notice("NET_D", "L25", "Label17", std::string(kNoData));
  notice("TextPar", "Label5", "Label8", std::string(kTextNotice));
  notice("KachPar", "Label6", "Label7", std::string(kQualityNotice));

  // Below the pictures: the statistics of X and of Y, the tool panel with the commands and
  // the switches of the correlation text, the result table, the curve caption switches.
  const int mid = middleTop(kDesignedHeight);
  const auto statPanel = [this](const char* name, int left, int top, const std::array<const char*, 10>& n) {
    auto* p = add<platform::Panel>(this, name, left, top, kPanelWidth, 2500);
    p->setBorder(true);
    platform::setBackColour(*p, kPanelBack);
    addLabel(p, n[0], "", 100, 80, 3000, 300);
    const std::array<const char*, 4> captions{"Мат.ож.", "с.к.о.", "дов.инт.", "m"};
    // Row i takes its caption from n[1 + 2i] and its value from n[2 + 2i]: for i = 2 these are
    // names 5 and 6, at a top of 430 + 700 = 1130.
    for (int i = 0; i < 4; ++i) {
      addLabel(p, n[static_cast<std::size_t>(1 + 2 * i)], captions[static_cast<std::size_t>(i)], 100, 430 + 350 * i,
               1100, 300);
      platform::Label* v = addLabel(p, n[static_cast<std::size_t>(2 + 2 * i)], "", 1250, 430 + 350 * i, 1950, 300);
      opaque(*v, 0xFFFFFF);
    }
    return p;
  };
  // The names must follow the order of the captions: mean, standard deviation, half-width of the
  // interval, standard error. showX writes the values by name, so two swapped names would put a
  // figure beside the wrong caption.
  platform::Panel* x5 = statPanel(
      "SSPanel5", 100, mid,
      {"SSPanel2", "Label12", "Panel3D15", "Label37", "Lcko1", "Label13", "Panel3D17", "Label14", "Panel3D19", ""});
  QPushButton* c6 = add<QPushButton>(x5, "Command6", 100, 1900, 450, 400);
  c6->setText(QStringLiteral("<"));
  platform::Label* lev = addLabel(x5, "Panel3D21", "", 650, 1950, 900, 300);
  lev->setAlignment(2);
  QPushButton* c7 = add<QPushButton>(x5, "Command7", 1650, 1900, 450, 400);
  c7->setText(QStringLiteral(">"));
  c6->connect(c6, &QPushButton::clicked, this, [this] { draw([&] { controller_->Command6_Click(); }); });
  c7->connect(c7, &QPushButton::clicked, this, [this] { draw([&] { controller_->Command7_Click(); }); });
  lev->onClick = [this] { draw([&] { controller_->Panel3D21_Click(); }); };
  x5->hide();
  statPanel(
      "SSPanel4", kDesignedWidth - 7000, mid + 900,
      {"Panel3D22", "Label25", "Panel3D16", "Label38", "Lcko2", "Label26", "Panel3D18", "Label35", "Panel3D20", ""})
      ->hide();

  auto* pi1 = add<platform::Panel>(this, "Pi1", 3550, mid, kDesignedWidth - 7100, 550);
  platform::setBackColour(*pi1, kPanelBack);
  const auto command = [this, pi1](const char* name, const char* caption, int left, int width) {
    QPushButton* b = add<QPushButton>(pi1, name, left, 60, width, 430);
    b->setText(QString::fromUtf8(caption));
    b->setToolTip(QStringLiteral("в Excel - < СПЕЦИАЛЬНАЯ ВСТАВКА >- < ТЕКСТ >"));
    return b;
  };
  command("Comcopy", "COPY table", 50, 1300);
  command("Command9", "COPY pic", 1400, 1150);
  command("Command3", "Pic", 2600, 650);
  command("Command2", "Table", 3300, 800);
  addLabel(pi1, "LabPic", "■", 4150, 100, 300, 330)->setAlignment(2);
  platform::Label* board = addLabel(pi1, "cpravR", "??", 4500, 100, 450, 330);
  opaque(*board, 0x0000FF);
  platform::setForeColour(*board, 0xFFFFFF);
  board->setAlignment(2);
  platform::Label* video = addLabel(pi1, "LVIDE", "video", 5000, 100, 650, 330);
  video->setToolTip(QStringLiteral("Показать - убрать МЕНЮ"));
  auto* gr = add<platform::Panel>(pi1, "PicGraf", 5650, 20, 5750, 500);
  QPushButton* clev = add<QPushButton>(gr, "CLev", 0, 40, 400, 400);
  clev->setText(QStringLiteral("<<"));
  addLabel(gr, "LDEC", "", 420, 80, 800, 300)->setAlignment(2);
  QPushButton* cprav = add<QPushButton>(gr, "CPrav", 1240, 40, 400, 400);
  cprav->setText(QStringLiteral(">>"));
  // These two reach the controller without draw(), so no painters are open on the pictures and
  // controller_ is not tested. They sit inside Pi1, which stays hidden until an X is taken.
  clev->connect(clev, &QPushButton::clicked, this, [this] { controller_->stepDecimals(-1); });
  cprav->connect(cprav, &QPushButton::clicked, this, [this] { controller_->stepDecimals(1); });
  const std::array<std::tuple<const char*, const char*, int, int, Option>, 6> texts{{
      {"ChO", "ошибка", 1650, 1050, Option::ShowCorrelationError},
      {"ChKrDost", "дост. по ош.", 2700, 1450, Option::ShowCorrelationVerdict},
      {"ChnN", "n", 4150, 400, Option::ShowCorrelationN},
      {"ChP", "p", 4550, 400, Option::ShowCorrelationP},
      {"Cht", "t", 4950, 400, Option::ShowCorrelationT},
      {"Chf", "f", 5350, 400, Option::ShowCorrelationF},
  }};
  // addOption gives each box a width of 1600, too much for a row this dense, so the boxes are cut
  // to the widths in the table. QWidget::resize works in pixels, hence the conversion.
  for (const auto& [name, caption, left, width, option] : texts)
    addOption(gr, name, caption, left, 80, option)
        ->resize(platform::twipsToPixels(width), platform::twipsToPixels(300));
  gr->hide();
  grid1_ = add<platform::FlexGrid>(this, "Grid1", 3550, mid + 550, kDesignedWidth - 7300, 270);
  grid1_->setColumnsFitCells(true);  // the coefficients whole
  grid1_->hide();
  pi1->hide();

  auto* left = add<platform::Panel>(this, "PicLeft", 3550, mid + 900, 3000, 400);
  addOption(left, "ChN1", "№ записи", 50, 50, Option::LabelXRecordNumbers);
  addOption(left, "ChD1", "date", 1700, 50, Option::LabelXValues);
  left->hide();
  auto* right = add<platform::Panel>(this, "PicRight", kDesignedWidth - 3500, mid + 900, 3300, 400);
  addOption(right, "ChN2", "№ записи", 50, 50, Option::LabelYRecordNumbers);
  addOption(right, "ChD2", "date", 1700, 50, Option::LabelYValues);
  right->hide();
  platform::Label* full = addLabel(this, "Label33", "вся статистика", 6700, mid + 900, 1900, 300);
  platform::Label* excel = addLabel(this, "Label34", "M-Ди/2, Ди (для рисунка в Excel)", 8700, mid + 900, 3600, 300);
  opaque(*full, 0xFFFFFF);
  opaque(*excel, kPanelBack);
  // The two labels work as a pair of choices: white marks the chosen one. Each handler recolours
  // both before it redraws, so they cannot both look chosen.
  full->onClick = [this, full, excel] {
    opaque(*full, 0xFFFFFF);
    opaque(*excel, kPanelBack);
    draw([&] { controller_->Label33_Click(); });
  };
  excel->onClick = [this, full, excel] {
    opaque(*excel, 0xFFFFFF);
    opaque(*full, kPanelBack);
    draw([&] { controller_->Label34_Click(); });
  };
  full->hide();
  excel->hide();

  // The strip's own commands: copy the graph, bring it forward, close the window.
  platform::Label* copykart = addLabel(niz, "copykart", "COPY", kDesignedWidth - 3300, 300, 800, 400);
  platform::Label* grVis = addLabel(niz, "GR_VIS", "Pic", kDesignedWidth - 2300, 300, 700, 400);
  platform::Label* uuu = addLabel(niz, "uuu", "X", kDesignedWidth - 900, 300, 450, 400);
  for (platform::Label* l : {copykart, grVis, uuu}) {
    platform::setForeColour(*l, 0xFFFFFF);
    l->setAlignment(2);
    l->setFont(platform::makeFont("Arial", 10, true));
  }
  platform::Label* video2 = addLabel(this, "LVIDE2", "video", 3300, 1100, 650, 300);
  video2->setToolTip(QStringLiteral("Показать - убрать МЕНЮ"));
  for (platform::Label* l : {video, video2}) {
    opaque(*l, 0x004080);
    platform::setForeColour(*l, 0xFFFFFF);
    l->setAlignment(2);
  }

  // The display mode lives in the colours of two labels nothing shows.
  platform::Label* norm = addLabel(this, "Label21", "   норм", 0, 0, 900, 300);
  platform::Label* yy = addLabel(this, "Label22", "  Yy__Yx", 0, 0, 900, 300);
  opaque(*norm, kGrey);
  opaque(*yy, kLightGrey);
  norm->hide();
  yy->hide();

  // The commands.
  const auto onClick = [this](const char* name, std::function<void()> run) {
    // The lookup throws for an unknown name, so a misspelt command shows up as soon as the window
    // is built.
    button(name).connect(&button(name), &QPushButton::clicked, this, std::move(run));
  };
  onClick("Comcopy", [this] { ComCOPY_Click(); });
  onClick("Command9", [this] { copykart_Click(); });
  copykart->onClick = [this] { copykart_Click(); };
  onClick("Command3", [this] { GR_VIS_Click(); });
  grVis->onClick = [this] { GR_VIS_Click(); };
  onClick("Command2", [this] { LabPic_Click(); });
  label("LabPic").onClick = [this] { LabPic_Click(); };
  uuu->onClick = [this] { Unload(); };
  board->onClick = [this] { cpravR_Click(); };
  video->onClick = [this] { LVIDE_Click(); };
  video2->onClick = [this] { LVIDE_Click(); };
  l456->onClick = [this] { L456_Click(); };

  // Hover and press looks: a border while the mouse is over the strip's images and the
  // exclusion label (which turns bold too), 3-D while held. A move over the strip takes the
  // images' and Align's marks away, a move over the window those of GR_VIS and L456.
  for (platform::Label* l : {copykart, grVis, l456}) {
    l->setBorderOnHover(true);
    platform::showPressedWhileHeld(*l);
  }
  l456->onHover = [l456](bool entered) {
    if (entered) setBold(*l456, true);
  };
  niz->mouse.onMouseMove = [align, copykart, grVis](int, int, double, double) {
    setBold(*align, false);
    copykart->clearHover();
    grVis->clearHover();
  };

  // With no current item the index is below 0 and the click is dropped. Otherwise the controller
  // gets the position in the list, so its own order of parameters has to match the one passed to
  // fillParamControls.
  list2_->onClick = [this] {
    if (list2_->ListIndex() >= 0) draw([&] { controller_->List2_Click(list2_->ListIndex()); });
  };
  list3_->onClick = [this] {
    if (list3_->ListIndex() >= 0) draw([&] { controller_->List3_Click(list3_->ListIndex()); });
  };
  // showX moves this bar under Silently, so that a new X does not count as the user browsing.
  hScr1_->onChange = [this] { draw([&] { controller_->HScr1_Change(hScr1_->value()); }); };
}

// findChild searches the whole tree below the window, so labels inside nested panels are found as
// well. An unknown name throws instead of giving a null to the caller. Labels that share a name,
// such as LGi or GrName, have to be reached through their arrays.
platform::Label& GRAFIC3::label(const char* name) {
  auto* l = findChild<platform::Label*>(QString::fromUtf8(name));
  if (l == nullptr) throw std::out_of_range(name);
  return *l;
}
platform::CheckBox& GRAFIC3::check(const char* name) {
  auto* c = findChild<platform::CheckBox*>(QString::fromUtf8(name));
  if (c == nullptr) throw std::out_of_range(name);
  return *c;
}
platform::Panel& GRAFIC3::panel(const char* name) {
  auto* p = findChild<platform::Panel*>(QString::fromUtf8(name));
  if (p == nullptr) throw std::out_of_range(name);
  return *p;
}
QPushButton& GRAFIC3::button(const char* name) {
  auto* b = findChild<QPushButton*>(QString::fromUtf8(name));
  if (b == nullptr) throw std::out_of_range(name);
  return *b;
}

// For callers that need the graph window. Where it may be absent, as in onUnload, refreshLabels
// and frameLabels, find is used with a test for null.
GST& GRAFIC3::graph() { return registry().get<GST>(); }

// The common way in for user actions that may repaint. Events that arrive before onLoad has made
// the controller are dropped. The cursor and the painters are local objects, so they end with this
// call even if the work throws.
void GRAFIC3::draw(const std::function<void()>& work) {
  if (!controller_) return;
  // One painter for each picture over the whole pass; the computations show the hourglass.
  platform::BusyCursor busy;
  platform::DrawBox::Pass own(*pi0_), onGraph(graph().Pii());
  work();
}

// ---- the load, the layout and the unload ----

void GRAFIC3::onLoad() {
  model::Session& s = session();
  // The load needs a base with at least one parameter. The test comes first, so a refused load
  // leaves neither a controller nor a newly shown graph window.
  if (s.loadFlags.BaseLoaded != 1 || s.base.ParamCount < 1) {
    s.dialogs().message(std::string(kNoBaseMessage));
    refuseLoad();
    return;
  }
  platform::BusyCursor busy;
  GST& g = graph();
  // The graph window comes before the controller, whose constructor takes its canvas.
  g.Show();
  controller_ = std::make_unique<CorrelationWindow>(s, *this, *pi0Canvas_, g.canvas());
  setCaption(std::string(kCaptionPrefix) + s.storage.paths.BasePath);
  // While this is 1, onResize returns at once, so size changes made by restoring the saved
  // placement do not start a layout halfway through.
  loadingLayout_ = 1;
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(s, ClassName, &placed, 1);
  loadingLayout_ = 0;
  // One label per menu row, which is also the highest state number that drawBars counts, so the
  // labels suffice even if every state occurs.
  for (int i = 1; i <= s.base.MenuRowCount; ++i) {
    platform::Label* l = addLabel(pi0_, "LGi", "", 0, 0, 1000, 200);
    l->setTransparent(true);
    l->setFont(platform::makeFont("Arial Narrow", 7.5, true));
    l->hide();
    lGi_.push_back(l);
  }
  label("Label2").show();
  label("Label9").hide();
  {
    // The controller may draw while it loads, so painters are open on both pictures. The inner
    // block closes them before the graph is cleared below.
    platform::DrawBox::Pass p0(*pi0_), pg(g.Pii());
    if (!controller_->load()) {
      refuseLoad();
      return;
    }
  }
  g.LLenNM().setCaption(std::to_string(s.windowOptions.GraphNameLength));
  grid1_->setColWidth(0, 2500);
  // The graph's scales before the first choice of X.
  g.canvas().clear();
  // The picture is divided into 130 units each way: a width of 13000 twips gives 100 twips per
  // unit. The curve of X starts from 20 units and ends at 120, which leaves margins for the
  // captions.
  s.charts.ChartScaleY = g.canvas().heightTwips() / 130;
  s.charts.ChartScaleX = g.canvas().widthTwips() / 130;
}

void GRAFIC3::onActivate(bool first) {
  // Later activations must not paint again over what has been drawn since.
  if (!first) return;
  platform::DrawBox::Pass p0(*pi0_);
  controller_->paint();
}

// Puts the tool panel and the table either over the pictures or in the row below them. Both places
// are worked out from the present height and the strip's position, so onResize can call this again
// with the same flag.
void GRAFIC3::placeTable(bool expanded) {
  platform::Panel& pi1 = panel("Pi1");
  const int stripTop = panel("PicNiz").y() * platform::TwipsPerPixel;
  // The row below the picture: a height of 11000 gives 2150 + 2500 + 300 = 4950.
  const int mid = middleTop(Height());
  const int width = pi1.width() * platform::TwipsPerPixel;
  if (expanded) {
    // The table over the pictures, from the top of the window down to the strip.
    platform::MoveControl(pi1, -1, 100, -1, 550);
    // The table fills what is left above the strip: with the strip at 9800 that is 9800 - 100 -
    // 650 = 9050. In a very low window it keeps the height of the collapsed table, 270.
    platform::MoveControl(*grid1_, -1, 650, width - 200, std::max(270, stripTop - 100 - 650));
  } else {
    platform::MoveControl(pi1, -1, mid, -1, 550);
    platform::MoveControl(*grid1_, -1, mid + 550, width - 200, 270);
  }
  // Expanded, these two overlap the pictures and their captions, so they have to lie on top.
  pi1.raise();
  grid1_->raise();
}

void GRAFIC3::onResize() {
  // A minimized window has no useful size, and a layout from it would squeeze the controls.
  if (loadingLayout_ == 1 || isMinimized()) return;
  LayoutInput in;
  in.width = Width();
  in.height = Height();
  in.maximized = isMaximized();
  in.tableExpanded = tableExpanded_;
  platform::Panel& niz = panel("PicNiz");
  in.list2Width = list2_->width() * platform::TwipsPerPixel;
  in.list3Width = list3_->width() * platform::TwipsPerPixel;
  in.label4Width = label("Label4").width() * platform::TwipsPerPixel;
  in.label32Width = label("Label32").width() * platform::TwipsPerPixel;
  in.label9Top = kLabel9Top;
  const Layout l = computeLayout(in);
  // Set only when it differs, since a change of width leads to another resize and an unconditional
  // call could go on without end.
  if (l.width != Width()) setWidth(l.width);
  platform::MoveControl(niz, 0, std::max(0, Height() - kStripHeight), l.width, kStripHeight);
  platform::MoveControl(panel("PicGIST"), 3420, 120, -1, -1);
  platform::MoveControl(panel("PicKORR"), 3420, 60, -1, -1);
  const int mid = middleTop(Height());
  platform::MoveControl(panel("Pi1"), -1, -1, l.pi1Width, -1);
  // placeTable reads the strip's top and the width of Pi1, so it has to run after both have been
  // moved; earlier it would use the sizes of the previous layout.
  placeTable(tableExpanded_);
  platform::MoveControl(label("LabPic"), l.labPicLeft, -1, -1, -1);
  platform::MoveControl(*list2_, -1, 10, -1, l.listHeight);
  platform::MoveControl(*list3_, l.list3Left, 10, -1, l.listHeight);
  platform::MoveControl(panel("SSPanel5"), -1, mid, -1, -1);
  platform::MoveControl(panel("PicLeft"), -1, mid + 900, -1, -1);
  platform::MoveControl(label("Label33"), -1, mid + 900, -1, -1);
  platform::MoveControl(label("Label34"), -1, mid + 900, -1, -1);
  platform::MoveControl(panel("PicRight"), l.picRightLeft, mid + 900, -1, -1);
  platform::MoveControl(panel("SSPanel4"), l.panel4Left, mid + 900, -1, -1);
  platform::MoveControl(label("uuu"), l.closeLeft, -1, -1, -1);
  // The strip's commands keep fixed distances from the close mark: with that at 18100, GR_VIS
  // stands at 16700 and copykart at 15700, as in the designed layout.
  platform::MoveControl(label("GR_VIS"), l.closeLeft - 1400, -1, -1, -1);
  platform::MoveControl(label("copykart"), l.closeLeft - 2400, -1, -1, -1);
  platform::MoveControl(*pi0_, l.pi0Left, l.pi0Top, l.pi0Width, l.pi0Height);
  platform::MoveControl(label("Label4"), l.label4Left, 2100, -1, -1);
  platform::MoveControl(label("Label10"), l.pi0Left - 1300, l.label10Top, -1, -1);
  platform::MoveControl(label("Label1"), l.pi0Left - 1300, l.label10Top, -1, -1);
  platform::MoveControl(label("Label2"), l.pi0Left - 1300, kLabel9Top, -1, -1);
  platform::MoveControl(label("Label9"), l.pi0Left - 1300, kLabel9Top, -1, -1);
  platform::MoveControl(label("Label3"), l.label4Left, l.label10Top, -1, -1);
  platform::MoveControl(label("Label31"), l.pi0Left, 1800, -1, -1);
  platform::MoveControl(label("Label32"), l.label32Left, 1800, -1, -1);
  platform::MoveControl(label("LaKr"), l.pi0Left, 1450, l.pi0Width, -1);
  platform::MoveControl(*picpic_, l.legendLeft, -1, -1, -1);
  // User coordinates for the picture: 211 wide, with y falling from 115 at the top to -20 at the
  // bottom. The percent axis 0..100 thus has 15 units above it and 20 below, where the bar
  // captions are printed.
  pi0Canvas_->setScale(0, 115, 211, -20);
}

void GRAFIC3::onUnload() {
  model::Session& s = session();
  if (controller_) {
    // The controller is told whether the window has been moved since its placement was saved, and
    // its answer decides whether the settings are written.
    if (controller_->unload(movedSinceSaved(s, *this, ClassName))) saveSettings();
  }
  s.stats.GraphPaintState = 0;
  // find is used so that a graph window already gone is simply skipped.
  if (Form* g = registry().find(GST::ClassName)) g->Unload();
}

void GRAFIC3::saveSettings() {
  platform::PlacedForm placed(*this);
  model::SaveFormSettings(session(), ClassName, &placed, 1);
}

// An entry beside draw() with the same guard, cursor and painters; the painting inside relies on
// them being open.
void GRAFIC3::GGSSTT() {
  if (!controller_) return;
  platform::BusyCursor busy;
  platform::DrawBox::Pass p0(*pi0_), pg(graph().Pii());
  controller_->GGSSTT();
}

void GRAFIC3::graphNameLength(int delta) {
  if (!controller_) return;
  platform::DrawBox::Pass p0(*pi0_), pg(graph().Pii());
  controller_->stepGraphNameLength(delta);
}

// ---- the commands ----

void GRAFIC3::ComCOPY_Click() {
  services::CopyResultTableToClipboard(*grid1_, clipboard_, session().dialogs(), session().formats.decimalSeparator);
}

void GRAFIC3::copykart_Click() { graph().CCop2_Click(); }

void GRAFIC3::GR_VIS_Click() { graph().Show(); }

// A collapsed table is 270 high, below the limit of 1000, and gets expanded; an expanded one of
// 9050 is collapsed. onResize uses the stored flag to keep the choice when the window changes
// size.
void GRAFIC3::LabPic_Click() {
  // The toggle follows the table's present height, and the flag follows what it did.
  tableExpanded_ = grid1_->height() * platform::TwipsPerPixel <= 1000;
  placeTable(tableExpanded_);
}

// The caption is the state of the switch: "X" means that the board is on. It has to change
// together with CriteriaBoardOn, or the next click would go the wrong way.
void GRAFIC3::cpravR_Click() {
  model::Session& s = session();
  platform::Label& toggle = label("cpravR");
  if (toggle.caption() == "X") {
    s.help.CriteriaBoardOn = 0;
    toggle.setCaption("??");
    if (Form* board = registry().find(shell::DOCKA::ClassName)) board->Hide();
    return;
  }
  s.help.CriteriaBoardOn = 1;
  toggle.setCaption("X");
  // The topic is set before the board opens, so that it is in place by the time the board appears.
  s.help.CriteriaInfoTopic = 8;
  registry().get<shell::DOCKA>().openBeside(Top(), Left(), false);
}

void GRAFIC3::LVIDE_Click() { shell::A_VIDEO::openAtPanel(session(), 3); }

void GRAFIC3::L456_Click() { registry().get<selection::forms::ISKL>().Show(); }

void GRAFIC3::Label23_Click() {
  // With nothing but the filler there is no state label to align, and the stored alignment stays
  // as it was.
  if (lGi_.size() < 2) return;
  lGiAlignment_ = nextAlignment(lGiAlignment_);
  for (std::size_t i = 1; i < lGi_.size(); ++i) lGi_[i]->setAlignment(lGiAlignment_);
}

// ---- what the controller shows ----

void GRAFIC3::fillParamControls(const ParamControls& c) {
  for (platform::ListBox* l : {list2_, list3_}) {
    platform::Silently quiet(*l);
    l->Clear();
  }
  // Both lists stay silent until the filling is finished, so an item that becomes current on the
  // way is not taken as the user's choice of X or Y.
  platform::Silently q2(*list2_), q3(*list3_);
  for (const std::string& t : c.xList) list2_->AddItem(t);
  for (const std::string& t : c.yList) list3_->AddItem(t);
}

void GRAFIC3::collapseTable() { placeTable(false); }

// Chooses between the tools of a number X and those of a quality X. For other kinds the panels
// stay as the last number or quality X left them.
void GRAFIC3::showOptionPanels(XKind kind) {
  const bool quality = kind == XKind::Quality;
  if (kind == XKind::Quality || kind == XKind::Number) {
    for (const char* n : {"PicLeft", "PicRight", "PicKORR", "PicGraf"}) panel(n).setVisible(!quality);
    panel("PicGIST").setVisible(quality);
  }
  // VIS_REJIM: the browser's labels and its exclusion link go with a number X.
  if (kind == XKind::Quality) numberXShown_ = false;
  if (kind == XKind::Number) numberXShown_ = true;
  // This runs for each kind, with the flag remembered from the last number or quality X: a date
  // chosen after a number keeps the browser's labels, after a quality it goes without them.
  for (const char* n : {"L456", "Label11", "Label27", "Label28"}) label(n).setVisible(numberXShown_);
}

// Opens up what makes sense once an X exists, including the list of Y. Label10 is hidden here
// because showX shows it again when X has a scale.
void GRAFIC3::xTaken() {
  panel("SSPanel5").show();
  panel("Pi1").show();
  grid1_->show();
  label("Label10").hide();
  list3_->show();
}

void GRAFIC3::hideNotices() {
  for (const char* n : {"NET_D", "TextPar", "KachPar"}) panel(n).hide();
  grid1_->clearSelection();
}

void GRAFIC3::showNotice(Notice n) {
  platform::Panel& p = panel(n == Notice::Text ? "TextPar" : "KachPar");
  p.show();
  // placeTable raises the tool panel and the table, so a notice that was merely shown could end up
  // beneath them.
  p.raise();
}

// Takes away what the previous drawing left in labels: scale ends, legends, bar and state labels,
// and the graph window's cursor. Lines and bars painted on the pictures are not touched here. The
// show methods afterwards bring back just the labels they need, so one they do not mention stays
// hidden.
void GRAFIC3::PICcls() {
  label("Label10").hide();
  label("Label2").hide();
  GST& g = graph();
  for (int k = 0; k <= 10; ++k) {
    for (platform::Label* l : {grName_[static_cast<std::size_t>(k)], &g.GrName(k)}) {
      l->setCaption("");
      l->hide();
    }
    l2Name_[static_cast<std::size_t>(k)]->hide();
    g.L2Name(k).hide();
  }
  g.Picpic().hide();
  for (const char* n : {"LaKr", "Label31", "Label32", "Label2", "Label1", "Label4", "Label3", "Label9", "La1", "La10"})
    g.label(n).hide();
  for (std::size_t i = 1; i < lGi_.size(); ++i) lGi_[i]->hide();
  for (std::vector<platform::Label*>* arr : {&g.Gi(), &g.PRi()})
    for (std::size_t i = 1; i < arr->size(); ++i) (*arr)[i]->hide();
  g.hideCursor();
}

// Empties the figures of X and Y. This matters when the new X has no data: showX then returns
// before it writes statistics, and the old numbers would stand under the new name.
void GRAFIC3::clearForX() {
  for (const char* n : {"Panel3D22", "LaKr", "Panel3D15", "Lcko1", "Panel3D17", "Panel3D19", "Panel3D16", "Lcko2",
                        "Panel3D18", "Panel3D20"})
    label(n).setCaption("");
  graph().label("LaKr").setCaption("");
}

// Moves labels on the graph window. A placement that is absent leaves its label where it was, so
// one call may carry just part of the set; showY makes two, and for a label present in both the
// later one counts.
void GRAFIC3::placeOnGraph(const FramePlacements& f) {
  GST& g = graph();
  const auto put = [&g](const char* name, const std::optional<LabelPlace>& p) {
    if (p) place(g.label(name), *p);
  };
  put("Label31", f.label31);
  put("Label32", f.label32);
  put("Label2", f.label2);
  put("Label1", f.label1);
  put("Label9", f.label9);
  put("La10", f.la10);
  put("La1", f.la1);
  put("Label4", f.label4);
  put("Label3", f.label3);
  if (f.laKrTop) platform::MoveControl(g.label("LaKr"), -1, twips16(*f.laKrTop), -1, -1);
  if (f.rightLabelsShown)
    for (const char* n : {"Label3", "Label4", "Label32"}) g.label(n).setVisible(*f.rightLabelsShown);
}

// Shows the outcome for a new X in two stages. The name and the choice of panels apply to any
// outcome; scale ends, browser range and statistics are written only for a finished run. A run
// without data ends with the notice.
void GRAFIC3::showX(XKind kind, const XOutcome& out, const XDrawing& d) {
  model::Session& s = session();
  GST& g = graph();
  const int p = s.stats.ParamX;
  const std::string name = s.base.ParamNames.inBounds(p) ? model::cellText(s.base.ParamNames(p), '.') : "";
  label("Label31").setCaption(name);
  g.label("Label31").setCaption(name);
  g.label("Label31").show();
  platform::MoveControl(g.label("Label31"), -1, twips16(d.label31Top), -1, -1);
  label("Label32").setCaption("");
  // A new X has no Y yet, so the rows for Y disappear; showY shows them again unless X is a
  // quality.
  for (const char* n :
       {"Panel3D16", "Lcko2", "Panel3D18", "Panel3D20", "Panel3D22", "Label25", "Label38", "Label26", "Label35"})
    label(n).hide();
  const bool quality = kind == XKind::Quality;
  panel("SSPanel5").setVisible(!quality);
  panel("SSPanel4").setVisible(!quality);
  label("LaKr").setVisible(!quality);
  // The level buttons on the histogram panel are offered in group statistics mode alone.
  panel("Panel3D36").setVisible(quality && s.windowOptions.GroupStatisticsMode == 1);
  if (quality)
    for (const char* n : {"Label2", "Label9", "Label1", "Label4", "Label3"}) label(n).hide();
  if (out.run == XRun::NoData) {
    panel("NET_D").show();
    panel("NET_D").raise();
    return;
  }
  if (out.run != XRun::Done) return;
  const XCaptions& c = out.captions;
  for (const char* n : {"Label2", "Label9"}) label(n).setCaption(c.axisHigh);
  for (const char* n : {"Label1", "Label10"}) label(n).setCaption(c.axisLow);
  g.label("Label2").setCaption(c.axisHigh);
  g.label("Label1").setCaption(c.axisLow);
  label("Label4").hide();
  label("Label3").hide();
  {
    platform::Silently quiet(*hScr1_);
    // The range comes before the value, and both are set silently so that HScr1_Change does not
    // run for a record nobody asked for.
    hScr1_->setMax(s.correlation.x.AnalysisN);
    hScr1_->setValue(0);
  }
  if (!quality) {
    label("Label10").show();
    label("Label2").show();
    for (const char* n : {"Label31", "Label2", "Label1", "La1", "LaKr"}) g.label(n).show();
    g.label("La10").setCaption("n");
    g.label("La10").show();
    // On the graph window Label9 holds the number of analysed records, with La10 as its "n"; on
    // this window the label of the same name holds the upper end of the scale.
    g.label("Label9").setCaption(std::to_string(s.correlation.x.AnalysisN));
    g.label("Label9").show();
    placeOnGraph(d.frame);
  } else {
    const auto showLabels = [](std::vector<platform::Label*>& arr, const std::vector<BarLabel>& labels) {
      // Bar i goes to element i + 1, as element 0 is left out. The second test stops the loop when
      // there are fewer labels than bars.
      for (std::size_t i = 0; i < labels.size() && i + 1 < arr.size(); ++i) {
        platform::Label& l = *arr[i + 1];
        l.setCaption(labels[i].text);
        platform::MoveControl(l, twips16(labels[i].left), twips16(labels[i].top), twips16(labels[i].width), -1);
        l.show();
      }
    };
    showLabels(g.Gi(), d.chart.names);
    showLabels(g.PRi(), d.chart.counts);
  }
  label("SSPanel2").setCaption(c.n);
  label("Panel3D15").setCaption(c.mean);
  label("Panel3D17").setCaption(c.halfWidth);
  label("Panel3D19").setCaption(c.stdError);
  label("Lcko1").setCaption(c.stdDev);
}

// Once Y is chosen, this replaces the mean, half-width and standard error of X that showX wrote
// with the values worked out for the pair.
void GRAFIC3::showPairPanels(const PairPanels& p) {
  label("Panel3D22").setCaption(p.n);
  label("Panel3D15").setCaption(p.meanX);
  label("Panel3D17").setCaption(p.halfWidthX);
  label("Panel3D19").setCaption(p.stdErrorX);
  label("Panel3D16").setCaption(p.meanY);
  label("Lcko2").setCaption(p.stdDevY);
  label("Panel3D18").setCaption(p.halfWidthY);
  label("Panel3D20").setCaption(p.stdErrorY);
}

// Adds a Y to an X already shown: its name, a legend line, the scale ends on both windows and the
// statistics. Unless the run is finished it returns early and leaves the display of X as it
// stands. What appears depends on the kind of X and on which parts of the drawing are present.
void GRAFIC3::showY(const YOutcome& out, const YDrawing& d) {
  model::Session& s = session();
  GST& g = graph();
  if (out.run == YRun::NoData) {
    panel("NET_D").show();
    panel("NET_D").raise();
    return;
  }
  if (out.run != YRun::Done) return;
  const int py = s.stats.ParamY;
  const std::string name = s.base.ParamNames.inBounds(py) ? model::cellText(s.base.ParamNames(py), '.') : "";
  label("Label32").setCaption(name);
  g.label("Label32").setCaption(name);
  const XKind xKind = xKindOf(s.base, s.stats.ParamX);
  // A date X is drawn on a numeric scale just as a number is, so both get captions at the scale
  // ends.
  const bool drawnX = xKind == XKind::Number || xKind == XKind::Date;
  const int k = s.correlation.CurveCount;
  if (xKind != XKind::Quality)
    for (const char* n :
         {"Panel3D16", "Lcko2", "Panel3D18", "Panel3D20", "Panel3D22", "Label25", "Label38", "Label26", "Label35"})
      label(n).show();
  if ((d.graph || d.states) && k >= 1 && k <= 10) {
    // The legend line of the curve (of the bars, for a quality X).
    const std::string legend = d.graph ? d.graph->legend : name + "   ";
    const std::size_t i = static_cast<std::size_t>(k);
    grName_[i]->setCaption(legend);
    g.GrName(k).setCaption(legend);
    for (QWidget* w : {static_cast<QWidget*>(grName_[i]), static_cast<QWidget*>(l2Name_[i]),
                       static_cast<QWidget*>(&g.GrName(k)), static_cast<QWidget*>(&g.L2Name(k))})
      w->show();
    // The panel grows with the number of curves: three need 40 + 250 * 3 = 790. Its width follows
    // the window, 9300 at the designed 19000, and does not fall below 3000.
    platform::MoveControl(*picpic_, -1, -1, std::max(3000, Width() - 9700), 40 + kLegendRow * k);
    platform::MoveControl(g.Picpic(), -1, -1, -1, k * kLegendRowStep + 20);
    if (d.graph) {
      label("LaKr").setCaption(d.graph->caption);
      g.label("LaKr").setCaption(d.graph->caption);
      showPairPanels(d.graph->panels);
    }
  }
  if (drawnX) {
    const YCaptions& c = out.captions;
    label("Label2").setCaption(c.axisHighX);
    label("Label1").setCaption(c.axisLowX);
    g.label("Label1").setCaption(c.axisLowX);
    for (platform::Label* l : {&label("Label4"), &g.label("Label4")}) l->setCaption(c.axisHighY);
    for (platform::Label* l : {&label("Label3"), &g.label("Label3")}) l->setCaption(c.axisLowY);
    for (const char* n : {"Label2", "Label4", "Label3"}) label(n).show();
    for (const char* n : {"Label1", "Label4", "Label3", "Label32"}) g.label(n).show();
    // The axes go first and the right-hand labels second, so where both place a label the
    // right-hand position stays. This also follows the show calls above, because a placement may
    // hide labels again.
    placeOnGraph(d.axes);
    placeOnGraph(d.right);
  }
  if (xKind == XKind::Quality) {
    label("Label33").show();
    label("Label34").show();
  }
  if (d.states) showStates(*d.states);
  // With group statistics for a quality X the name of Y stands in Label32 and the legend stays
  // hidden, however many curves there are.
  const bool held = xKind == XKind::Quality && s.windowOptions.GroupStatisticsMode == 1;
  if (held) {
    picpic_->hide();
    g.Picpic().hide();
    label("Label32").show();
    g.label("Label32").show();
  } else {
    // One curve is described by the caption LaKr and the name in Label32. From the second on these
    // would fit the newest curve alone, so the legend takes their place and the panel with the
    // statistics of Y is hidden.
    const bool legend = k >= 2;
    picpic_->setVisible(legend);
    g.Picpic().setVisible(legend);
    for (platform::Label* l : {&label("LaKr"), &g.label("LaKr"), &label("Label32")}) l->setVisible(!legend);
    // Hidden for a legend but not forced to show otherwise, because placeOnGraph may just have
    // decided its visibility from the room on the right.
    if (legend) g.label("Label32").hide();
    panel("SSPanel4").setVisible(!legend);
    if (legend) g.Picpic().raise();
  }
}

void GRAFIC3::showStates(const StateDrawing& d) {
  GST& g = graph();
  // LGi stand under the bars of the window's picture, below the names printed there.
  const double unitsX = pi0_->width() / 211.0;
  // The names are printed at y = -6 on a scale from 115 to -20, so 121 of 135 parts down: in a
  // picture 270 pixels high that is 242, plus one line of text. The next line keeps the labels
  // inside the picture.
  const int namesBottom = static_cast<int>(pi0_->height() * (115.0 + 6) / 135) + QFontMetrics(font()).height();
  const int top = std::max(0, std::min(pi0_->height() - lGi_.front()->height(), namesBottom));
  for (std::size_t r = 1; r < lGi_.size(); ++r) {
    platform::Label& l = *lGi_[r];
    // There may be fewer bars than before, so labels left over from an earlier drawing are hidden.
    if (r > d.lgi.size()) {
      l.hide();
      continue;
    }
    const auto& slot = d.lgi[r - 1];
    l.setCaption(slot.text);
    // Slots are given in the picture's user units, 211 across, and turned into pixels here. A
    // width of at least 1 keeps a very narrow slot from collapsing to nothing.
    l.setGeometry(static_cast<int>(slot.left * unitsX), top,
                  std::max(1, static_cast<int>((slot.right - slot.left) * unitsX)), l.height());
    l.show();
  }
  const auto put = [](std::vector<platform::Label*>& arr, const std::vector<StateLabel>& labels) {
    for (std::size_t i = 0; i < labels.size() && i + 1 < arr.size(); ++i) {
      platform::Label& l = *arr[i + 1];
      l.setCaption(labels[i].text);
      platform::MoveControl(l, twips16(labels[i].left), twips16(labels[i].top), twips16(labels[i].width), -1);
      // Unlike the labels in showX, these carry their own flag: text and place are updated even
      // for one that stays hidden.
      l.setVisible(labels[i].shown);
    }
  };
  put(g.Gi(), d.gi);
  put(g.PRi(), d.pri);
}

// Copies the controller's table to the control from column fromCol on, so a new result column does
// not cost a rewrite of the earlier ones. Columns before fromCol keep their text and must already
// be right.
void GRAFIC3::showTable(const model::TextGrid& grid, int fromCol) {
  platform::FlexGrid& g = *grid1_;
  platform::Silently quiet(g);
  g.setRedraw(false);
  // The size is set before the texts, so that each cell written below exists. At least one row and
  // one column remain even for an empty table.
  if (g.rows() != grid.rows()) g.setRows(std::max(1, grid.rows()));
  if (g.cols() != grid.cols()) g.setCols(std::max(1, grid.cols()));
  // A fixed header needs a scrollable row beside it, so a table of a single row has none; the same
  // goes for columns.
  g.setFixedRows(g.rows() > 1 ? 1 : 0);
  g.setFixedCols(g.cols() > 1 ? 1 : 0);
  for (int c = std::max(0, fromCol); c < grid.cols(); ++c)
    for (int r = 0; r < grid.rows(); ++r) g.setTextMatrix(r, c, grid(r, c));
  // The newest column is wide, the one before it narrow.
  if (grid.cols() > 1) {
    g.setColWidth(grid.cols() - 1, 2500);
    if (grid.cols() > 2) g.setColWidth(grid.cols() - 2, 700);
  }
  g.setColWidth(0, 2500);
  g.setRedraw(true);
}

void GRAFIC3::showBrowser(const BrowserStep& step) {
  label("Label11").setCaption(step.texts.record);
  // The value texts are optional: when one is absent the label keeps what it showed.
  if (step.texts.xValue) label("Label28").setCaption(*step.texts.xValue);
  if (step.texts.yValue) label("Label27").setCaption(*step.texts.yValue);
  graph().showCursor(step.cursorX, step.cursorTop, step.cursorBottom);
}

void GRAFIC3::showLevel(const LevelTexts& t) {
  label("Panel3D21").setCaption(t.level);
  label("Panel3D37").setCaption(t.level);
  // A half-width that comes empty leaves its panel alone, so a change of level does not wipe a
  // figure that was not worked out anew.
  if (!t.halfWidthX.empty()) label("Panel3D17").setCaption(t.halfWidthX);
  if (!t.halfWidthY.empty()) label("Panel3D18").setCaption(t.halfWidthY);
}

// Brings switches and small labels into line with the session, which holds the true settings. The
// graph window may be absent at this point, so it is looked up and tested.
void GRAFIC3::refreshLabels() {
  model::Session& s = session();
  const model::WindowOptions& o = s.windowOptions;
  label("LDEC").setCaption(decimalsLabel(o.ResultDecimals, s.formats.decimalSeparator));
  label("LLenNM").setCaption(std::to_string(o.StateNameLength));
  if (GST* g = static_cast<GST*>(registry().find(GST::ClassName)))
    g->LLenNM().setCaption(std::to_string(o.GraphNameLength));
  const std::string level = levelLabel(s.stats.StudentLevel);
  label("Panel3D21").setCaption(level);
  label("Panel3D37").setCaption(level);
  const std::array<std::pair<const char*, Option>, 16> boxes{{
      {"ChO", Option::ShowCorrelationError},
      {"ChKrDost", Option::ShowCorrelationVerdict},
      {"ChnN", Option::ShowCorrelationN},
      {"ChP", Option::ShowCorrelationP},
      {"Cht", Option::ShowCorrelationT},
      {"Chf", Option::ShowCorrelationF},
      {"ChDInt", Option::GroupStatisticsMode},
      {"ChnPic", Option::ShowStateBars},
      {"Chn", Option::ShowStateCounts},
      {"ChnProc", Option::ShowStatePercents},
      {"ChProcGr", Option::LabelGroupPercents},
      {"ChDGr", Option::LabelGroupValues},
      {"ChN1", Option::LabelXRecordNumbers},
      {"ChN2", Option::LabelYRecordNumbers},
      {"ChD1", Option::LabelXValues},
      {"ChD2", Option::LabelYValues},
  }};
  for (const auto& [name, option] : boxes) {
    platform::CheckBox& c = check(name);
    // Setting a box here must not look like a user's toggle, which would run the controller again.
    // The blocker holds back Qt's toggled signal, and Silently covers the platform's own
    // callbacks.
    const QSignalBlocker block(c);
    platform::Silently quiet(c);
    // Any setting of 1 or more counts as ticked, so an option with a value of 2 still shows a
    // plain tick.
    c.setValue(optionValue(s, option) >= 1 ? 1 : 0);
  }
  check("ChDGr").setVisible(o.GroupStatisticsMode != 1);
}

// Measures labels for placing the captions of the graph: the width of Label32 comes from the graph
// window, the height of LaKr from this one. Without a graph window the width keeps its default.
// The casts are there because the lookups are not const; nothing is changed.
FrameLabels GRAFIC3::frameLabels() const {
  FrameLabels f;
  if (auto* g = static_cast<GST*>(const_cast<GRAFIC3*>(this)->registry().find(GST::ClassName))) {
    f.label32Width = g->label("Label32").width() * platform::TwipsPerPixel;
  }
  f.laKrHeight = const_cast<GRAFIC3*>(this)->label("LaKr").height() * platform::TwipsPerPixel;
  return f;
}

}  // namespace correlation::forms
