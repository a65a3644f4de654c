/*
 * Builds and runs the window that shows a leave-one-out chart with its table. The constructor
 * makes the controls and enters them by name in maps, where the handlers later look them up. The
 * chart's switches live in the session's window options and fit view state: a check box or view
 * button changes a value there and has GST_GR7_Click draw again from the current values. A
 * received table is kept in table_, which both the chart and the grid use. onLoad sets the check
 * boxes from the stored options, and onUnload saves what changed.
 */
#include "rfa_views/forms/GST_minus1.h"
#include "rfa/fit_view_state.h"
#include "rfa/state.h"
#include "rfa_views/forms/table_fill.h"

#include "correlation/forms/GST.h"
#include "model/base.h"
#include "model/form_settings.h"
#include "platform/chart_copy.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "rfa/text_grid_view.h"
#include "rfa_views/loo_chart.h"
#include "services/clipboard_tables.h"

namespace rfa_views::forms {

namespace {

// Width in twips of the table panel; onResize multiplies it by LooTableOn to take it off the
// picture, so that flag has to be 0 or 1.
constexpr int kTablePanel = 7000;
constexpr int kBottomPanel = 1400;
// The view buttons behind "Настройка", in the order they stand.
constexpr const char* kViewButtons[] = {"Comm5",      "Command5", "ComPic2",  "Comm4",      "Command4", "ComPic1",
                                        "SSCommand3", "Command6", "ComXprav", "SSCommand1", "Command7", "SSCommand2"};

}  // namespace

GST_minus1::GST_minus1(model::Session& s) : Form(s, ClassName) {
  setCaption("ОЦЕНКА НЕЗАВИСИМОЙ ОШИБКИ ПРОГНОЗА по < схеме -1 >");
  platform::setTwipsGeometry(*this, 400, 400, 16000, 10000);
  pic10_ = new platform::DrawBox(this);
  pic10_->setObjectName(QStringLiteral("Pic10"));
  canvas_ = std::make_unique<platform::DrawBoxCanvas>(*pic10_);
  const auto onPicture = [this](const char* name, const char* caption, int top, bool shown) {
    auto* l = new platform::Label(pic10_);
    l->setObjectName(QString::fromLatin1(name));
    l->setCaption(caption);
    l->setTransparent(true);
    platform::MoveControl(*l, 300, top, 6000, 260);
    l->setVisible(shown);
    labels_[name] = l;
  };
  // Below the title and the Student line.
  onPicture("MFF", "F", 650, true);
  onPicture("Mnn", "n", 900, true);
  for (const char* name : {"Label1", "La7", "LmNP", "Mni", "mve", "NNNi", "VVVe"}) onPicture(name, "", 0, false);

  picniz_ = new platform::Panel(this);
  picniz_->setObjectName(QStringLiteral("picniz"));
  // The handler hangs on the mouse release and not on a value change, so filling the boxes in
  // onLoad does not run check_MouseUp.
  const auto box = [this](const char* name, const char* caption, int left, int top, int width) {
    auto* c = new platform::CheckBox(picniz_);
    c->setObjectName(QString::fromUtf8(name));
    c->setCaption(caption);
    platform::MoveControl(*c, left, top, width, 300);
    const std::string key = name;
    c->mouse.onMouseUp = [this, key](int, int, double, double) { check_MouseUp(key); };
    checks_[key] = c;
  };
  box("ChOP", "опыт", 100, 100, 900);
  box("ChOPd", "data", 1050, 100, 800);
  box("Check1", "№", 1900, 100, 600);
  box("Chrfa", "прогноз", 100, 450, 1100);
  box("Chrfad", "data", 1250, 450, 800);
  box("Check2", "№", 2100, 450, 600);
  box("Chminus1", "прогноз -1", 100, 800, 1400);
  box("Chminus1d", "data", 1550, 800, 800);
  box("ChNom", "№", 2400, 800, 600);
  box("ChTab", "Таблица", 3200, 100, 1200);
  box("ChDate", "по дате", 3200, 450, 1200);
  box("VisШкала", "", 3200, 800, 300);
  box("ChLin", "линия", 4500, 100, 1000);
  auto* date = new platform::Label(picniz_);
  date->setObjectName(QStringLiteral("LDateN"));
  platform::MoveControl(*date, 3550, 800, 2400, 300);
  labels_["LDateN"] = date;

  const auto button = [this](const char* name, const char* caption, int left, int top, int width) {
    auto* b = new QPushButton(QString::fromUtf8(caption), picniz_);
    b->setObjectName(QString::fromLatin1(name));
    platform::MoveControl(*b, left, top, width, 350);
    buttons_[name] = b;
    return b;
  };
  connect(button("GST_GR7", "Обновить", 6100, 100, 1200), &QPushButton::clicked, this, [this] { GST_GR7_Click(); });
  connect(button("F_COPY", "COPY", 6100, 500, 1200), &QPushButton::clicked, this, [this] { F_COPY_Click(); });
  connect(button("Command2", "DIB", 6100, 900, 1200), &QPushButton::clicked, this, [this] { F_COPY_Click(); });
  // A name in kViewButtons without a caption here would make captions.at throw while the window is
  // being built.
  const std::map<std::string, const char*> captions = {{"Comm4", "↕-"},      {"ComPic1", "↕+"},    {"Command4", "↕0"},
                                                       {"Comm5", "↑"},       {"ComPic2", "↓"},     {"Command5", "↑↓0"},
                                                       {"SSCommand1", "↔+"}, {"SSCommand2", "↔-"}, {"SSCommand3", "←"},
                                                       {"ComXprav", "→"},    {"Command6", ""},     {"Command7", ""}};
  int column = 0;
  for (const char* name : kViewButtons) {
    // Three buttons to a column, filled downwards: Comm4 has index 3, so it stands 7500 + 650 =
    // 8150 twips from the left and 100 from the top.
    QPushButton* b = button(name, captions.at(name), 7500 + (column / 3) * 650, 100 + (column % 3) * 400, 600);
    ++column;
    b->hide();
    const std::string key = name;
    connect(b, &QPushButton::clicked, this, [this, key] { view_Click(key); });
  }
  auto* settings = new platform::Label(picniz_);
  settings->setObjectName(QStringLiteral("Label2"));
  settings->setCaption("Настройка");
  settings->setBorder(true);
  platform::MoveControl(*settings, 10200, 100, 1300, 300);
  settings->onClick = [this] { Label2_Click(); };
  labels_["Label2"] = settings;
  auto* close = new platform::Label(picniz_);
  close->setObjectName(QStringLiteral("UbrF2"));
  close->setCaption("X");
  close->setFont(platform::makeFont("Arial", 14, true));
  close->onClick = [this] { Unload(); };
  labels_["UbrF2"] = close;

  picLev_ = new platform::Panel(this);
  picLev_->setObjectName(QStringLiteral("PicLev"));
  grid2_ = new platform::FlexGrid(picLev_);
  grid2_->setObjectName(QStringLiteral("Grid2"));
  // A table of results: every number and verdict whole, its columns as wide as they need.
  grid2_->setColumnsFitCells(true);
  grid2_->setCols(8);
  grid2_->setRows(2);
  auto* kom1 = new QPushButton(QStringLiteral("копия в Excel"), picLev_);
  kom1->setObjectName(QStringLiteral("Kom1"));
  buttons_["Kom1"] = kom1;
  connect(kom1, &QPushButton::clicked, this, [this] { Kom1_Click(); });
}

void GST_minus1::receiveExperimentTable(const model::TextGrid& table) {
  table_ = table;
  showTable();
}

// The minimum of 2 rows by 8 columns keeps the header and one more row on screen even when no
// table has come.
void GST_minus1::showTable() { ShowTextGrid(*grid2_, table_, 2, 8); }

// Restores placement and options, then sets the controls from them. LooLoading is 1 meanwhile,
// which makes onResize stop before it lays out and draws, since the controls do not yet show the
// loaded options.
void GST_minus1::onLoad() {
  model::Session& s = session();
  const model::WindowOptions& o = s.windowOptions;
  LooLoading = 1;
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(s, ClassName, &placed, 1);
  // Parameters count from 1, so a FitDateParam of 0 means that there is no date to order by, and
  // the two date boxes are hidden.
  const bool dated = o.FitDateParam >= 1;
  check("ChDate").setVisible(dated);
  check("VisШкала").setVisible(dated);
  if (dated && s.base.ParamNames.inBounds(o.FitDateParam))
    label("LDateN").setCaption(model::cellText(s.base.ParamNames(o.FitDateParam)));
  // Three options are stored as hidden flags and shown as their opposite: LooExperimentHidden 1
  // gives 1 - 1 = 0, an empty box, and 0 gives a ticked one. check_MouseUp turns them back the
  // same way.
  const std::pair<const char*, int> boxes[] = {{"ChDate", o.LooByDateOn},
                                               {"VisШкала", o.LooDateLabelsOn},
                                               {"ChOP", 1 - o.LooExperimentHidden},
                                               {"Chrfa", 1 - o.LooCalculatedHidden},
                                               {"Chminus1", 1 - o.LooForecastHidden},
                                               {"ChOPd", o.LooExperimentValuesOn},
                                               {"Check1", o.LooExperimentNumbersOn},
                                               {"Chrfad", o.LooCalculatedValuesOn},
                                               {"Check2", o.LooCalculatedNumbersOn},
                                               {"Chminus1d", o.LooForecastValuesOn},
                                               {"ChNom", o.LooForecastNumbersOn},
                                               {"ChTab", s.fitViews.LooTableOn}};
  for (const auto& [name, value] : boxes) {
    platform::Silently quiet(check(name));
    check(name).setValue(value != 0 ? 1 : 0);
    // ChDate is the first entry, so the loading flag falls right after it, and a resize from then
    // on does the full layout.
    if (std::string(name) == "ChDate") LooLoading = 0;
  }
  for (const char* name : kViewButtons) button(name).setVisible(s.fitViews.LooSettingsShown == 1);
  showTable();
}

// Redraws on each activation, first or not, so the captions and the chart catch up with a fit made
// while another window was in front.
void GST_minus1::onActivate(bool) {
  const rfa::RfaLabels& l = session().rfa.labels;
  label("MFF").setCaption(l.Label5);
  label("Mnn").setCaption(l.Label6);
  GST_GR7_Click();
}

void GST_minus1::onResize() {
  if (isMinimized() || isMaximized()) return;
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  const int widths[] = {300, 400, 1000, 400, 1000, 1000, 1000};
  for (int c = 0; c < 7; ++c) grid2_->setColWidth(c, widths[c]);
  if (LooLoading == 1) return;
  const int tableOn = session().fitViews.LooTableOn;
  const int W = ScaleWidth(), H = ScaleHeight();
  platform::MoveControl(*picniz_, 0, H - kBottomPanel, W, kBottomPanel);
  picLev_->setVisible(tableOn == 1);
  platform::MoveControl(*picLev_, W - kTablePanel, 0, kTablePanel, H - kBottomPanel);
  // At a width of 16000 the picture gets 16000 - 7000 - 450 = 8550 twips beside the table and
  // 15550 without it. The floor of 300 keeps a very small window from asking for a negative size.
  platform::MoveControl(*pic10_, 100, 100, std::max(300, Width() - kTablePanel * tableOn - 450),
                        std::max(300, Height() - 2100));
  const int levHeight = platform::twipsHeight(*picLev_);
  platform::MoveControl(*grid2_, 50, 50, kTablePanel - 100, std::max(300, levHeight - 600));
  platform::MoveControl(*buttons_.at("Kom1"), kTablePanel - 2500, levHeight - 400, 2000, 350);
  const int wide[] = {500, 500, 700, 700, 1200, 1200, 1200};
  for (int c = 0; c < 7; ++c) grid2_->setColWidth(c, wide[c]);
  // Comes after the moves, so that the chart is laid over the picture at its new size.
  GST_GR7_Click();
  platform::MoveControl(label("UbrF2"), W - 1200, 100, 500, 400);
}

// Saves when a series option changed or the window moved since the last save. The two date options
// do not count here, as check_MouseUp saves them at once.
void GST_minus1::onUnload() {
  if (LooOptionsChanged == 1 || correlation::forms::movedSinceSaved(session(), *this, ClassName)) {
    platform::PlacedForm placed(*this);
    model::SaveFormSettings(session(), ClassName, &placed, 1);
    LooOptionsChanged = 0;
  }
}

// The table goes to DrawLooChart by non-const reference, so the grid is filled after the drawing
// and shows the table as that call leaves it. The inner braces end the drawing pass before the
// grid is touched.
void GST_minus1::GST_GR7_Click() {
  {
    platform::DrawBox::Pass pass(*pic10_);
    rfa_views::DrawLooChart(session(), table_, *canvas_);
  }
  showTable();
  label("VVVe").hide();
  label("NNNi").hide();
}

void GST_minus1::check_MouseUp(const std::string& name) {
  model::Session& s = session();
  model::WindowOptions& o = s.windowOptions;
  // A ticked box becomes exactly 1, which the == 1 tests in the chart need.
  const auto value = static_cast<std::int16_t>(check(name).value() != 0 ? 1 : 0);
  const std::map<std::string, std::int16_t*> hidden = {
      {"ChOP", &o.LooExperimentHidden}, {"Chrfa", &o.LooCalculatedHidden}, {"Chminus1", &o.LooForecastHidden}};
  const std::map<std::string, std::int16_t*> shown = {
      {"ChOPd", &o.LooExperimentValuesOn},   {"Check1", &o.LooExperimentNumbersOn},
      {"Chrfad", &o.LooCalculatedValuesOn},  {"Check2", &o.LooCalculatedNumbersOn},
      {"Chminus1d", &o.LooForecastValuesOn}, {"ChNom", &o.LooForecastNumbersOn}};
  if (const auto it = hidden.find(name); it != hidden.end()) {
    LooOptionsChanged = 1;
    *it->second = static_cast<std::int16_t>(1 - value);
    GST_GR7_Click();
  } else if (const auto jt = shown.find(name); jt != shown.end()) {
    LooOptionsChanged = 1;
    *jt->second = value;
    GST_GR7_Click();
  } else if (name == "ChDate" || name == "VisШкала") {
    (name == "ChDate" ? o.LooByDateOn : o.LooDateLabelsOn) = value;
    GST_GR7_Click();
    // Written under the name A_KVERON and not under this form's ClassName, so LooOptionsChanged is
    // not set for the date options.
    model::SaveFormSettings(s, "A_KVERON", nullptr, 0);
  } else if (name == "ChTab") {
    s.fitViews.LooTableOn = value;
    // The panel's visibility and the picture's width both depend on the flag; onResize also
    // redraws the chart.
    onResize();
  }
}

// Changes one number of the view, which DrawLooChart turns into the bounds of its window.
// LooZoomOutY going from 0 to 2 stretches the vertical range from -120..18 to -122..20, 142 units
// in place of 138, so the drawing gets smaller. LooZoomInX going from 0 to 1 narrows the
// horizontal range from 115 to 113 units, so it gets wider. A name without a branch returns
// without a redraw.
void GST_minus1::view_Click(const std::string& name) {
  model::Session& s = session();
  model::WindowOptions& o = s.windowOptions;
  rfa::FitViewState& v = s.fitViews;
  const auto add = [](std::int16_t& x, int d) { x = static_cast<std::int16_t>(x + d); };
  if (name == "Comm4") add(o.LooZoomOutY, -10);
  else if (name == "ComPic1") add(o.LooZoomOutY, 2);
  else if (name == "Command4") o.LooZoomOutY = 0;
  else if (name == "Comm5") add(o.LooShiftY, 2);
  else if (name == "ComPic2") add(o.LooShiftY, -2);
  else if (name == "Command5") o.LooShiftY = 0;
  else if (name == "SSCommand1") add(v.LooZoomInX, 1);
  else if (name == "SSCommand2") add(v.LooZoomInX, -1);
  else if (name == "SSCommand3") add(v.LooShiftX, 1);
  else if (name == "ComXprav") add(v.LooShiftX, -1);
  else return;
  GST_GR7_Click();
}

// The state is kept in the session and not in the form, so onLoad can show the buttons as they
// were left.
void GST_minus1::Label2_Click() {
  rfa::FitViewState& v = session().fitViews;
  v.LooSettingsShown = v.LooSettingsShown < 1 ? 1 : 0;
  for (const char* name : kViewButtons) button(name).setVisible(v.LooSettingsShown == 1);
}

void GST_minus1::F_COPY_Click() { platform::CopyChartToClipboard(*pic10_, clipboard_); }

void GST_minus1::Kom1_Click() {
  services::CopyResultTableToClipboard(*grid2_, clipboard_, session().dialogs(), session().formats.decimalSeparator);
}

}  // namespace rfa_views::forms
