// FAN's command strip: the calculation and result buttons, the links and the background colours.
#include "rfa/forms/FAN.h"

#include "forecast/forecast_store.h"
#include "forecast/function_under_study.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "rfa/result_handover.h"
#include "rfa/sheet_options.h"
#include "rfa/state.h"
#include "services/clipboard_tables.h"
#include "services/help_state.h"

namespace rfa::forms {
namespace {

// Left edge of the calculation button. The last button before it, kalen2, starts at 2100 and is
// 550 wide, so it ends at 2650 and leaves a gap of 50; widen one of those three and this value has
// to move too.
constexpr int kCommandLeft = 2700;
// Dark blue: these colour numbers hold blue in the high byte and red in the low one.
constexpr std::uint32_t kLinkColour = 0x800000;

}  // namespace

// Creates the controls under the names by which button() and label() are asked for them later, so
// a renamed control has to be renamed in the handlers and in refreshCommands as well.
void FAN::buildCommands() {
  addButton(this, "Command3D1", "РАСЧЕТ", kCommandLeft, 9700, 1000, 450);
  const std::pair<const char*, const char*> row[] = {{"ComMinMax", "[ ]"}, {"F_COPY", "копия"}, {"RASCHET", "Табл"},
                                                     {"KGST", "Гист"},     {"GRR", "График"},   {"GRAF3", "(-1)"},
                                                     {"opt22", "Опт1"},    {"OPP3", "Опт2"}};
  for (const auto& [name, caption] : row) {
    QPushButton* b = addButton(this, name, caption, 0, 9700, 700, 450);
    b->setFont(platform::makeFont("Arial", 8));
    // Nothing has been calculated yet, so the row starts disabled. refreshCommands enables it from
    // the session's labels: ComMinMax by a flag of its own, the others by ResultCommandsEnabled.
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
  // These labels act as links, hence the link colour and the hand cursor. The loop looks them up
  // by name, so it has to follow the addLabel calls above.
  for (const char* name : {"LCpravka", "LVIDE", "Image13", "menu3", "LF6", "ComUP", "ComDn", "LaTabl", "Label27"}) {
    platform::setForeColour(label(name), kLinkColour);
    label(name).setCursor(Qt::PointingHandCursor);
  }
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

// Flips the caption between "=" and "-" and rewrites the factor table. The table is hidden while
// its contents change and ends up shown, even if it was hidden before the click.
void FAN::menu3_Click() {
  fgr1_->hide();
  platform::Label& m = label("menu3");
  m.setCaption(m.caption() == "=" ? "-" : "=");
  Command3_Click();
  fgr1_->show();
}

// Toggles the general list; the factor hint goes away whether the list opens or closes.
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

// Resizes the picture first and calculates afterwards, because the calculation draws the sheet at
// the size the picture then has.
void FAN::ComMinMax_Click() {
  const rfa::SheetRect r =
      rfa::ComMinMax(session(), platform::twipsWidth(*pic_), platform::twipsLeft(label("MKrit")), Width(), Height());
  platform::MoveControl(*pic_, r.left, r.top, r.width, r.height);
  pic_->raise();
  Command3D1_Click();
  // IFmenu_Click is a toggle, so calling it while the panel is visible closes the panel. It ends
  // with a calculation of its own, which makes two runs for this click.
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

// The class name and the code must mean the same window: the table goes to the form loaded by
// name, and the code then shows it. A class that is not registered, or a form that does not take
// tables, misses only the table; the show by code still runs.
void FAN::handOver(const char* className, int code, const model::TextGrid& table) {
  if (registry().isRegistered(className))
    if (auto* receiver = dynamic_cast<rfa::ExperimentTableReceiver*>(registry().load(className)))
      receiver->receiveExperimentTable(table);
  platform::ShowFormByCode(session(), code);
}

void FAN::GRR_Click() { handOver("GST_GRAF", 28, rfa::grafCopy(session().rfa.Grid2)); }

// The estimate works through this window as its view. Dropping the busy cursor afterwards does no
// harm if none is up, and the tables are filled again from the session to show what the estimate
// left there.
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

// Copies from Grid2, which buildSheet hides, and not from Grid22, the table in the same panel as
// this button.
void FAN::Kom1_Click() {
  services::CopyResultTableToClipboard(*grid2_, clipboard_, session().dialogs(), session().formats.decimalSeparator);
}

// The new colour is shown on its own label, then spread by the layout and the calculation; the
// settings are written last, without this window's placement.
void FAN::LfonFON_Click() {
  model::Session& s = session();
  platform::setBackColour(label("LfonFON"), rfa::LfonFON_Click(s));
  applyLayout();
  Command3D1_Click();
  model::SaveFormSettings(s, "A_KVERON", nullptr, 0);
}

void FAN::LfonPIC_Click() {
  model::Session& s = session();
  // The member is both argument and result: the colour shown now goes in, and the one to offer
  // next comes out.
  picLabelColour_ = rfa::LfonPIC_Click(s, picLabelColour_);
  platform::setBackColour(label("LfonPIC"), picLabelColour_);
  // The picture takes its colour from the options and not from the label, since the label already
  // shows the next choice.
  pic_->setBackColor(static_cast<std::uint32_t>(s.windowOptions.RfaChartBackColour.asNumber()));
  Command3D1_Click();
  model::SaveFormSettings(s, "A_KVERON", nullptr, 0);
}

void FAN::help_Click() {
  // The topic is set before the viewer is loaded, so that it is in place when the viewer comes up.
  session().help.HelpTopicCode = std::string(rfa::kHelpTopic);
  if (platform::Form* viewer = registry().load("Info2")) viewer->Show();
}

}  // namespace rfa::forms
