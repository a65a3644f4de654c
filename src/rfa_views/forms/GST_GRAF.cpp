/*
 * Shows the fitted values against the experimental ones as a chart, with an optional table at the
 * right and a panel of buttons and check boxes at the bottom. The options live in the session's
 * window options: a click writes one there, then GST_GR_Click redraws from them, directly or at
 * the end of onResize when the layout changes too. The table is kept in the session's fit views,
 * and showTable only copies it to the grid, so it must run after a refill. Some options are saved
 * at once, while others set changed_ and wait for onUnload.
 */
#include "rfa_views/forms/GST_GRAF.h"
#include "rfa/fit_view_state.h"
#include "rfa/state.h"
#include "rfa_views/forms/table_fill.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

#include "correlation/forms/GST.h"
#include "model/base.h"
#include "model/form_settings.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "rfa/text_grid_view.h"
#include "rfa_views/fit_chart.h"
#include "rfa_views/forecast_write.h"
#include "rfa_views/label_slots.h"
#include "platform/chart_copy.h"
#include "services/clipboard_tables.h"
#include "services/stat_state.h"
#include "services/structure_save.h"
#include "settings/forms/TEXsave.h"
#include "stats/number_forms.h"

namespace rfa_views::forms {

namespace {

// Height of the button panel and width of the table panel, in twips; onResize takes both from the
// window before it sizes the picture.
constexpr int kBottomPanel = 1335;
constexpr int kTablePanel = 5000;

// The labels of the bounds and zones, which each drawing places, captions and shows.
constexpr const char* kChartLabels[] = {"LabBec", "VVVe",  "NNNi",  "M03",    "M37",    "M710",  "mve",
                                        "Mni",    "M03Pr", "M37Pr", "M710Pr", "LKpMIN", "LKpMAX"};

}  // namespace

// Creates the controls and files them by name in labels_, checks_ and buttons_, through which the
// other methods reach them. Many positions are provisional, as onResize and the drawing set the
// final ones.
GST_GRAF::GST_GRAF(model::Session& s) : Form(s, ClassName) {
  setCaption("график соответствия расчетных (зелен) и опытных (черн) значений");
  platform::setTwipsGeometry(*this, 300, 300, 16000, 10000);

  vibDate_ = new platform::ListBox(this);
  vibDate_->setObjectName(QStringLiteral("VibDate"));
  platform::MoveControl(*vibDate_, 200, 200, 4000, 5000);
  // Stays hidden until LDateN_Click opens it.
  vibDate_->hide();

  picx_ = new platform::DrawBox(this);
  picx_->setObjectName(QStringLiteral("Picx"));
  canvas_ = std::make_unique<platform::DrawBoxCanvas>(*picx_);
  ladeSS_ = new platform::TextBox(picx_);
  ladeSS_->setObjectName(QStringLiteral("LadeSS"));
  ladeSS_->setText("Адекватность");
  ladeSS_->hide();
  addLabel(picx_, "Lade", "Adec", 200, 350, 9000, 260);
  addLabel(picx_, "LabBec", "Весовая регр-факторная функция по критерию  ", 200, 40, 9000, 300)
      ->setFont(platform::makeFont("Arial", 10, true));
  addLabel(picx_, "LmNP", "Cтандартная ошибка   m = ", 200, 600, 9000, 260);
  addLabel(picx_, "MFF", "F", 200, 850, 6000, 260);
  addLabel(picx_, "Mnn", "n", 200, 1100, 3000, 260);
  // These labels start hidden at 0, 0 because GST_GR_Click moves, captions and shows them from the
  // drawing's result. A label the result leaves out keeps the caption given here until some draw
  // supplies one.
  const std::map<std::string, std::string> boundCaptions = {{"M710Pr", ""},     {"M37Pr", "неопределено"},
                                                            {"M03Pr", ""},      {"LKpMIN", "0,00"},
                                                            {"LKpMAX", "1,00"}, {"M710", ""},
                                                            {"M37", ""},        {"M03", ""},
                                                            {"Mni", ""},        {"mve", "параметр"},
                                                            {"NNNi", ""},       {"VVVe", ""}};
  for (const auto& [name, caption] : boundCaptions) {
    // The length of the name picks the width: M710Pr and LKpMIN, with six letters, get 2400, while
    // M710 and NNNi, with four, get 900.
    platform::Label* l = addLabel(picx_, name, caption, 0, 0, name.size() > 4 ? 2400 : 900, 240);
    l->setFont(platform::makeFont("Arial", 8, name == "mve" || name == "Mni"));
    l->hide();
  }

  picniz_ = new platform::Panel(this);
  picniz_->setObjectName(QStringLiteral("picniz"));
  // Makes a button on the bottom panel in the common row, 100 from the top and 400 high, and files
  // it under its name; the caller connects the click.
  const auto button = [this](const char* name, const std::string& caption, const std::string& hint, int left,
                             int width) {
    auto* b = new QPushButton(QString::fromStdString(caption), picniz_);
    b->setObjectName(QString::fromLatin1(name));
    if (!hint.empty()) b->setToolTip(QString::fromStdString(hint));
    platform::MoveControl(*b, left, 100, width, 400);
    buttons_[name] = b;
    return b;
  };
  connect(button("CTabl", "Обновить", "Обновить таблицу", 100, 1100), &QPushButton::clicked, this,
          [this] { CTabl_Click(); });
  connect(button("GST_GR", "Обновить", "Обновить график", 1300, 1100), &QPushButton::clicked, this,
          [this] { GST_GR_Click(); });
  connect(button("F_COPY", "COPY", "Копия картинки для MS OFFICE", 2500, 900), &QPushButton::clicked, this,
          [this] { F_COPY_Click(); });
  connect(button("VIBOiskl", "Исключить", "Исключение записей", 3500, 1200), &QPushButton::clicked, this,
          [this] { VIBOiskl_Click(); });
  addCheck("ChDate", "по дате", "Упорядочить по дате", 4900, 100, 1100);
  // The name mixes Latin and Cyrillic letters. onLoad and check_MouseUp look for exactly the same
  // string, so it has to change in all three places together.
  addCheck("VisШкала", "", "Шкала дат", 6050, 100, 300);
  addLabel(picniz_, "LDateN", "", 6400, 130, 1800, 300)->onClick = [this] { LDateN_Click(); };
  label("LDateN").setBorder(true);
  addCheck("Chrfa", "прогноз", "", 100, 600, 1100);
  addCheck("Chrfad", "data", "", 1250, 600, 800);
  addCheck("Check2", "№ (...)", "", 2100, 600, 1000);
  addCheck("ChOP", "опыт", "", 3200, 600, 900);
  addCheck("ChOPd", "data", "", 4150, 600, 800);
  addCheck("Check1", "№ (...)", "", 5000, 600, 1000);
  const std::string mHint = "Стандартная ошибка  m";
  addCheck("ChFm", "m ( Adec...m)", mHint, 6100, 600, 1700);
  addCheck("CheN", "n", mHint, 7850, 600, 600);
  addCheck("ChTab", "Таблица", mHint, 8500, 600, 1200);
  addCheck("ChCTAND", "Стандарт", mHint, 9750, 600, 1300);
  // On two lines, clear of the close image at the right edge down to a width of 12300.
  platform::Label* write =
      addLabel(picniz_, "Label3", "Записать прогноз как параметр в конец базы", 8300, 40, 2800, 520);
  write->setWordWrap(true);
  write->onClick = [this] { Label3_Click(); };
  write->mouse.onMouseMove = [write](int, int, double, double) {
    QFont f = write->font();
    f.setBold(true);
    write->setFont(f);
  };
  // An empty label that onResize stretches over the whole panel. It lies at the back so that it
  // doesn't cover the buttons, and the mouse moving over it takes off the bold that hovering put
  // on the forecast label.
  platform::Label* zali = addLabel(picniz_, "ZALI7", "", 0, 0, 100, 100);
  zali->lower();
  zali->mouse.onMouseMove = [write](int, int, double, double) {
    QFont f = write->font();
    f.setBold(false);
    write->setFont(f);
  };
  // The left position is provisional; onResize keeps the close label at the right edge.
  platform::Label* close = addLabel(picniz_, "UbrF1", "X", 0, 100, 500, 400);
  close->setAlignment(2);
  close->setFont(platform::makeFont("Arial", 14, true));
  close->onClick = [this] { Unload(); };

  picLev_ = new platform::Panel(this);
  picLev_->setObjectName(QStringLiteral("PicLev"));
  grid2_ = new platform::FlexGrid(picLev_);
  grid2_->setObjectName(QStringLiteral("Grid2"));
  // A table of results: every number and verdict whole, its columns as wide as they need.
  grid2_->setColumnsFitCells(true);
  grid2_->setCols(8);
  grid2_->setRows(2);
  auto* kom1 = new QPushButton(QStringLiteral("копия таблицы"), picLev_);
  kom1->setObjectName(QStringLiteral("Kom1"));
  buttons_["Kom1"] = kom1;
  connect(kom1, &QPushButton::clicked, this, [this] { Kom1_Click(); });

  vibDate_->mouse.onMouseUp = [this](int, int, double, double) { VibDate_MouseUp(); };
  // The list was created before the picture and the panels, and later siblings stack above earlier
  // ones, so it would otherwise open underneath them.
  vibDate_->raise();
}

// Creates a transparent label and files it under its name; a second label with the same name would
// take the first one's place in labels_.
platform::Label* GST_GRAF::addLabel(QWidget* parent, const std::string& name, const std::string& caption, int left,
                                    int top, int width, int height) {
  auto* l = new platform::Label(parent);
  l->setObjectName(QString::fromStdString(name));
  l->setCaption(caption);
  l->setTransparent(true);
  platform::MoveControl(*l, left, top, width, height);
  labels_[name] = l;
  return l;
}

// Every check box reports to check_MouseUp, which tells them apart by name, so a new box also
// needs a branch there.
platform::CheckBox* GST_GRAF::addCheck(const std::string& name, const std::string& caption, const std::string& hint,
                                       int left, int top, int width) {
  auto* c = new platform::CheckBox(picniz_);
  c->setObjectName(QString::fromStdString(name));
  c->setCaption(caption);
  if (!hint.empty()) c->setToolTip(QString::fromStdString(hint));
  platform::MoveControl(*c, left, top, width, 300);
  // The name is captured by copy because the reference passed in is gone by the time the mouse is
  // released.
  c->mouse.onMouseUp = [this, name](int, int, double, double) { check_MouseUp(name); };
  checks_[name] = c;
  return c;
}

// Takes over a copy of the table together with the criterion it was made for, so the two stay
// matched if the current criterion changes later. A criterion number outside the base's names
// leaves the name empty.
void GST_GRAF::receiveExperimentTable(const model::TextGrid& table) {
  model::Session& s = session();
  rfa::FitViewState& v = s.fitViews;
  v.Grid2 = table;
  v.Grid2CriterionParam = s.rfa.CriterionParam;
  const model::Base& b = s.base;
  v.Grid2CriterionName = b.ParamNames.inBounds(v.Grid2CriterionParam)
                             ? model::cellText(b.ParamNames(v.Grid2CriterionParam))
                             : std::string();
  showTable();
}

// Restores the settings and sets the boxes from the stored options. Only six boxes are set here;
// the six for the forecast and experiment series are set by GST_GR_Click at every draw.
void GST_GRAF::onLoad() {
  model::Session& s = session();
  model::WindowOptions& o = s.windowOptions;
  const model::Base& b = s.base;
  // Without a valid date parameter the label keeps the empty caption it was created with.
  if (o.FitDateParam > 0 && b.ParamNames.inBounds(o.FitDateParam))
    label("LDateN").setCaption(model::cellText(b.ParamNames(o.FitDateParam)));
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(s, ClassName, &placed, 1);
  const std::pair<const char*, std::int16_t> boxes[] = {{"ChDate", o.FitByDateOn}, {"VisШкала", o.FitDateLabelsOn},
                                                        {"ChTab", o.FitTableOn},   {"ChCTAND", o.FitStandardOn},
                                                        {"CheN", o.FitCountOn},    {"ChFm", o.ShowMeanErrorM}};
  for (const auto& [name, value] : boxes) {
    // Ticks the box under the guard, since the value comes from the option and must not count as a
    // user's change.
    platform::Silently quiet(check(name));
    check(name).setValue(value != 0 ? 1 : 0);
  }
  const int widths[] = {300, 400, 1000, 400, 1000, 1000, 1000};
  for (int c = 0; c < 7; ++c) grid2_->setColWidth(c, widths[c]);
  showTable();
}

// Lays out the panels, then the picture in the space they leave, and ends by drawing, so callers
// that change the layout need no draw of their own. A minimised or maximised window is left as it
// is.
void GST_GRAF::onResize() {
  if (isMinimized() || isMaximized()) return;
  model::Session& s = session();
  const model::WindowOptions& o = s.windowOptions;
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  // Read after the width is capped, so everything below uses the final size.
  const int W = ScaleWidth();
  const int H = ScaleHeight();
  platform::MoveControl(*picniz_, 0, H - kBottomPanel, W, kBottomPanel);
  // At a width of 12300 this puts the close label at 11100, exactly where the forecast label ends
  // (8300 + 2800).
  platform::MoveControl(label("UbrF1"), W - 1200, -1, -1, -1);
  platform::MoveControl(label("ZALI7"), 0, -10, W, kBottomPanel);
  label("Mnn").setVisible(o.FitCountOn != 0);
  for (const char* name : {"NNNi", "Mni", "M03", "M37", "M710", "M03Pr", "M37Pr", "M710Pr", "VVVe"})
    label(name).setBorder(false);
  picLev_->setVisible(o.FitTableOn != 0);
  platform::MoveControl(*picLev_, W - kTablePanel, 0, kTablePanel, H - kBottomPanel);
  // FitTableOn is used as a factor and must be 0 or 1. With an inner width of 16000 the picture
  // gets 10550 beside the table and 15550 without it. The height never drops below 300, however
  // low the window.
  platform::MoveControl(*picx_, 10, 10, twipsOf(W - o.FitTableOn * kTablePanel - 450),
                        twipsOf(std::max(300, H - kBottomPanel - 700)));
  const int levHeight = platform::twipsHeight(*picLev_);
  // The absolute value keeps the height from going negative on a low panel: at 500 the grid gets
  // 200. The 700 left over makes room for the copy button below.
  platform::MoveControl(*grid2_, 50, 50, kTablePanel - 100, std::abs(levHeight - 700));
  platform::MoveControl(*buttons_.at("Kom1"), 50, levHeight - 400, 2000, 350);
  const int widths[] = {500, 500, 700, 700, 1200, 1200};
  for (int c = 0; c < 6; ++c) grid2_->setColWidth(c, widths[c]);
  // Only the left edge and the width are set here; the drawing supplies the caption and visibility
  // but never moves this label.
  platform::MoveControl(label("LabBec"), 200, -1, platform::twipsWidth(*picx_) - 400, -1);
  GST_GR_Click();
}

// Draws first, then takes the adequacy, error and count lines straight from the state of the last
// fit, as the drawing's result carries only the labels of the bounds and zones.
void GST_GRAF::onActivate(bool) {
  model::Session& s = session();
  GST_GR_Click();
  const rfa::RfaState& st = s.rfa;
  label("Lade").setCaption(st.FisherLineText);
  label("LmNP").setCaption(st.StudentLineText);
  label("MFF").setCaption(st.labels.Label5);
  label("Mnn").setCaption(st.labels.Label6);
}

// Saves the window's settings if an option is still waiting or the window has moved, then disables
// GRR in the FAN window if that window exists. If the base's structure has changed, TEXsave is
// tried first, and the plain offer to save follows only when it returns false.
void GST_GRAF::onUnload() {
  model::Session& s = session();
  if (changed_ == 1 || correlation::forms::movedSinceSaved(s, *this, ClassName)) {
    saveOwn();
    changed_ = 0;
  }
  if (platform::Form* fan = registry().find("FAN"))
    if (auto* grr = fan->findChild<QWidget*>(QStringLiteral("GRR"))) grr->setEnabled(false);
  // The forecast written into the base is kept only by the full save, offered again here.
  if (services::structureChanged(s) && !settings::TEXsave::open(s, false)) services::OfferSaveChanges(s, false);
}

// Saves under this window's own name, geometry included.
void GST_GRAF::saveOwn() {
  platform::PlacedForm placed(*this);
  model::SaveFormSettings(session(), ClassName, &placed, 1);
}

// Saves under the A_KVERON name without a window placement. The date options go here: the
// ordering, the date labels and the chosen parameter.
void GST_GRAF::saveMain() { model::SaveFormSettings(session(), "A_KVERON", nullptr, 0); }

void GST_GRAF::showTable() { ShowTextGrid(*grid2_, session().fitViews.Grid2, 2, 8); }

// Orders the experiments, by date when that option is on, and refills the table in that order. The
// grid is filled last because it shows what the session holds by then.
void GST_GRAF::CTabl_Click() {
  model::Session& s = session();
  rfa_views::RefreshFitTable(s, rfa_views::OrderFitExperiments(s, s.windowOptions.FitByDateOn >= 1));
  const int widths[] = {500, 500, 1700, 700, 700, 700, 1000};
  for (int c = 0; c < 7; ++c) grid2_->setColWidth(c, widths[c]);
  for (int c : {0, 1, 3, 6}) grid2_->setColAlignment(c, 3);
  for (int c : {2, 4, 5}) grid2_->setColAlignment(c, 1);
  showTable();
}

// Sets the series boxes from the options, draws the chart, then refreshes the table and places the
// labels the drawing returned. The boxes always follow the options here, so an option must be
// written before this is called.
void GST_GRAF::GST_GR_Click() {
  model::Session& s = session();
  model::WindowOptions& o = s.windowOptions;
  {
    // The two series options are stored as hidden flags, so they are turned round: hidden 0 gives
    // a ticked box, hidden 1 an empty one.
    const std::pair<const char*, int> boxes[] = {
        {"Chrfa", 1 - o.FitForecastHidden},  {"Chrfad", o.FitForecastValuesOn},  {"Check2", o.FitForecastNumbersOn},
        {"ChOP", 1 - o.FitExperimentHidden}, {"ChOPd", o.FitExperimentValuesOn}, {"Check1", o.FitExperimentNumbersOn}};
    for (const auto& [name, value] : boxes) {
      platform::Silently quiet(check(name));
      check(name).setValue(value != 0 ? 1 : 0);
    }
  }
  rfa_views::FitChartResult result;
  {
    // The drawing pass ends with this block, before the labels lying on the same picture are
    // moved.
    platform::DrawBox::Pass pass(*picx_);
    result = rfa_views::DrawFitChart(s, *canvas_);
  }
  // Ordering by date needs a parameter. The box is unticked under the guard and the list of
  // parameters is toggled; the table and labels are left to the draw that LDateN_Click ends with.
  if (result.dateParamMissing) {
    platform::Silently quiet(check("ChDate"));
    check("ChDate").setValue(0);
    LDateN_Click();
    return;
  }
  const int widths[] = {500, 500, 1700, 700, 700, 700, 1000};
  for (int c = 0; c < 7; ++c) grid2_->setColWidth(c, widths[c]);
  showTable();
  for (const char* name : kChartLabels) {
    const auto it = result.labels.find(name);
    // A label missing from the result keeps its last caption, place and visibility.
    if (it == result.labels.end()) continue;
    platform::Label& l = label(name);
    const rfa_views::ChartLabel& c = it->second;
    if (std::string(name) != "LabBec") {
      l.setCaption(c.caption);
      // A negative width from the drawing means that the label keeps its own; the height is never
      // changed.
      platform::MoveControl(l, twipsOf(c.left), twipsOf(c.top), c.width >= 0 ? twipsOf(c.width) : -1, -1);
    } else {
      l.setCaption(c.caption);
    }
    l.setVisible(c.visible);
  }
}

// Writes the clicked box into its option, then redraws, or lays out again where the size or
// visibility of a control depends on it. The four plain series options share one table of
// pointers, so another of that kind needs only a row there.
void GST_GRAF::check_MouseUp(const std::string& name) {
  model::Session& s = session();
  model::WindowOptions& o = s.windowOptions;
  const auto value = static_cast<std::int16_t>(check(name).value() != 0 ? 1 : 0);
  const std::map<std::string, std::int16_t*> series = {{"Chrfad", &o.FitForecastValuesOn},
                                                       {"Check2", &o.FitForecastNumbersOn},
                                                       {"ChOPd", &o.FitExperimentValuesOn},
                                                       {"Check1", &o.FitExperimentNumbersOn}};
  // Stored the other way round: a ticked box, value 1, writes 0 into the hidden flag.
  if (name == "Chrfa" || name == "ChOP") {
    (name == "Chrfa" ? o.FitForecastHidden : o.FitExperimentHidden) = static_cast<std::int16_t>(1 - value);
    // The save is left to onUnload, so switching series on and off doesn't write the settings each
    // time.
    changed_ = 1;
    GST_GR_Click();
  } else if (const auto it = series.find(name); it != series.end()) {
    *it->second = value;
    changed_ = 1;
    GST_GR_Click();
  } else if (name == "ChTab") {
    o.FitTableOn = value;
    changed_ = 1;
    // The picture's width depends on the table, so a redraw alone would not be enough.
    onResize();
  } else if (name == "ChCTAND") {
    o.FitStandardOn = value;
    onResize();
    saveOwn();
  } else if (name == "CheN") {
    o.FitCountOn = value;
    onResize();
    saveOwn();
  } else if (name == "ChFm") {
    o.ShowMeanErrorM = value;
    // Starts from the stored line each time, so repeated clicks never add the error twice and
    // unticking brings back the plain line.
    std::string text = s.rfa.FisherLineText;
    if (value != 0)
      text +=
          "      m = " + stats::displayText(stats::roundHalfEven(s.stats.MeanErrorM, 3), s.formats.decimalSeparator);
    label("Lade").setCaption(text);
    saveOwn();
  } else if (name == "ChDate") {
    o.FitByDateOn = value;
    GST_GR_Click();
    saveMain();
  } else if (name == "VisШкала") {
    o.FitDateLabelsOn = value;
    GST_GR_Click();
    saveMain();
  }
}

// Opens the list of parameters, or closes it if it is already open, and draws the chart again in
// both cases.
void GST_GRAF::LDateN_Click() {
  model::Session& s = session();
  const model::Base& b = s.base;
  // Refilled at every opening, so that the list follows the parameters of the base.
  if (!vibDate_->isVisible()) {
    platform::Silently quiet(*vibDate_);
    vibDate_->Clear();
    // This first line takes index 0, so every later index equals the parameter's number. A
    // parameter without a name still gets its line, such as "3. ", or the numbers after it would
    // shift.
    vibDate_->AddItem("не задано");
    for (int i = 1; i <= b.ParamCount; ++i)
      vibDate_->AddItem(std::to_string(i) + ". " +
                        (b.ParamNames.inBounds(i) ? model::cellText(b.ParamNames(i)) : std::string()));
    // With five parameters the list has six lines, so a stored number from 1 to 5 is selected; one
    // left over from a larger base selects nothing.
    if (s.windowOptions.FitDateParam > 0 && s.windowOptions.FitDateParam < vibDate_->ListCount())
      vibDate_->setListIndex(s.windowOptions.FitDateParam);
  }
  vibDate_->setVisible(!vibDate_->isVisible());
  vibDate_->raise();
  GST_GR_Click();
}

// Stores the chosen line as the date parameter, saves it and closes the list.
void GST_GRAF::VibDate_MouseUp() {
  model::Session& s = session();
  const int index = vibDate_->ListIndex();
  // Nothing is selected, so the parameter stays and the list remains open.
  if (index < 0) return;
  s.windowOptions.FitDateParam = static_cast<std::int16_t>(index);
  label("LDateN").setCaption(index == 0 ? vibDate_->List(0) : model::cellText(s.base.ParamNames(index)));
  saveMain();
  vibDate_->hide();
}

void GST_GRAF::F_COPY_Click() { platform::CopyChartToClipboard(*picx_, clipboard_); }

// Copies from the session's table rather than from the grid, so column widths and alignment play
// no part.
void GST_GRAF::Kom1_Click() {
  rfa::TextGridView view(session().fitViews.Grid2);
  services::CopyResultTableToClipboard(view, clipboard_, session().dialogs(), session().formats.decimalSeparator);
}

// Nothing happens if the ISKL window can't be loaded.
void GST_GRAF::VIBOiskl_Click() {
  if (platform::Form* f = registry().load("ISKL")) f->Show();
}

// Adds the forecast to the base and at once offers to save it. If nothing was written, no question
// is asked; if the change is still unsaved when the window closes, onUnload offers again.
void GST_GRAF::Label3_Click() {
  model::Session& s = session();
  if (!rfa_views::WriteForecastParameter(s).written) return;
  if (!settings::TEXsave::open(s, false)) services::OfferSaveChanges(s, false);
}

}  // namespace rfa_views::forms
