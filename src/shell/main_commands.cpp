// The main window's commands that open the program's working windows, its help and its
// video pages: most test that a base is present and open a window by its form code.
#include <exception>

#include "model/base_file.h"
#include "model/session.h"
#include "services/help_state.h"
#include "services/stat_state.h"
#include "shell/base_procedures.h"
#include "shell/main_menus.h"
#include "shell/main_scopes.h"
#include "shell/main_window.h"
#include "shell/video_links.h"

namespace shell {

namespace {

// Form codes of the windows these commands open.
enum FormCode : int {
  kQuestionnaireEditor = 3,
  kRfa = 11,
  kStatisticsTables = 14,
  kOneFactorOptimisation = 15,
  kCorrelation = 24,
  kDataExport = 34,
  kSettings = 35,
  kNewBaseFromTable = 37,
  kTwoFactorOptimisation = 41,
  kTableEditor = 45,
  kSelection = 46,
};

constexpr const char* kNoBase = " Задайте базу данных";
constexpr const char* kNoBaseShort = "Задайте базу данных";
constexpr const char* kInstallation =
    "Для работы этого раздела необходимо ИНСТАЛЛЯЦИЯ ПРОГРАММЫ\n\n - ЗАПУСТИТЕ НА КОМПЬЮТЕРЕ ИНСТАЛЛЯТОР "
    "Microsoft VORTELA.MSI";
constexpr const char* kQuestionnaireTable =
    "ВКЛЮЧАЮ ТАБЛИЧНЫЙ РЕДАКТОР АНКЕТЫ ДАННЫХ\n\n - редактор ячеек вызывается по < ENTER > или упрощенный "
    "редактор подпунктов непосредственно в ячейке\n\nсм. меню < столбцы >";

// The settings window as the main window opens it: its section panels right of a strip
// this wide, and the window first only as wide as the strip.
constexpr std::int16_t kSettingsOffset = 4000;
constexpr int kSettingsStripWidth = 4210;

}  // namespace

// ---- tests and helpers ----

bool MainWindow::baseTest(const char* message) {
  if (model::numericValue(s_.storage.BaseOpenForSave) == 1) return true;
  s_.dialogs().message(message);
  return false;
}

bool MainWindow::newBaseOffer() {
  if (s_.loadFlags.BaseLoaded < 1) offerNewBase(s_);
  return s_.loadFlags.BaseLoaded >= 1;
}

bool MainWindow::showBusy(int code) {
  BusyPointer busy(view_);
  return view_.showFormByCode(code);
}

// ---- the main commands by index ----

void MainWindow::MAIN_MENU(int index) {
  switch (index) {
    case 0: Image1_Click(); break;
    case 1: Image7_Click(); break;
    case 2: Image8_Click(); break;
    case 3: Image10_Click(); break;
    case 4: Image14_Click(); break;
    case 5: Image11_Click(); break;
    case 6: Image3_Click(); break;
    case 7: Image28_Click(); break;
    case 8: Image2_Click(); break;
    case 9: Oanal_Click(); break;
    case 10:
      VVisib();
      view_.showFormByCode(kNewBaseFromTable);
      break;
    case 11: view_.showFormByCode(kDataExport); break;
    case 12: view_.showFormByCode(kQuestionnaireEditor); break;
    case 13: view_.showFormByCode(kSettings); break;
    default: break;
  }
}

// ---- the pictures ----

void MainWindow::Image1_Click() { view_.showWindow(CardWindowFor(s_.base)); }

void MainWindow::Image7_Click() {
  PokMenu();
  bool shown = false;
  try {
    shown = showBusy(kTableEditor);
  } catch (const std::exception&) { shown = false; }
  if (!shown) s_.dialogs().message(kInstallation);
}

void MainWindow::Image8_Click() {
  if (baseTest(kNoBase)) view_.showFormByCode(kSelection);
}

void MainWindow::Image10_Click() {
  if (baseTest(kNoBase)) showBusy(kRfa);
}

void MainWindow::Image14_Click() {
  if (baseTest(kNoBaseShort)) view_.showFormByCode(kOneFactorOptimisation);
}

void MainWindow::Image11_Click() {
  if (baseTest(kNoBaseShort)) view_.showFormByCode(kTwoFactorOptimisation);
}

// The forecast has no window of its own here: with a base it opens nothing.
void MainWindow::Image3_Click() { baseTest(kNoBaseShort); }

void MainWindow::Image28_Click() {
  s_.stats.GraphPaintState = 0;
  showBusy(kStatisticsTables);
}

void MainWindow::Image2_Click() {
  s_.stats.GraphPaintState = 0;
  showBusy(kCorrelation);
}

// ---- the menus ----

void MainWindow::COZD_Click() { view_.showFormByCode(kNewBaseFromTable); }

void MainWindow::VVOSST_Click() { view_.showWindow("Vosst"); }

void MainWindow::RRDD_Click() {
  if (newBaseOffer()) MAIN_MENU(0);
}

void MainWindow::tabledata_Click() {
  if (newBaseOffer()) MAIN_MENU(1);
}

void MainWindow::ANK77_Click() {
  if (newBaseOffer()) view_.showWindow("ANKET");
}

void MainWindow::DPrice_Click() {
  if (newBaseOffer()) view_.showWindow("STA_OPL_ZAGR");
}

void MainWindow::TTBLANK_Click() {
  if (!view_.showWindow("TEXBASE")) return;
  s_.dialogs().message(kQuestionnaireTable);
  view_.tableQuestionnaireMode(false);
}

void MainWindow::TTBL_Click() {
  if (view_.showFormByCode(kTableEditor)) view_.tableQuestionnaireMode(true);
}

void MainWindow::DTSel_Click() { view_.showWindow("VIB2"); }

void MainWindow::VIB00_Click() { view_.showWindow("VIB2_COM"); }

void MainWindow::ImPVORTEL_Click() { view_.showWindow("DIAP"); }

void MainWindow::LLLLN_Click() {
  if (!newBaseOffer()) return;
  s_.shellState.SettingsWindowOffset = kSettingsOffset;
  view_.showSettingsStrip(kSettingsStripWidth);
  view_.showFormByCode(kSettings);
}

void MainWindow::settingsSection_Click(int section) {
  if (section < 0) {
    LLLLN_Click();
    return;
  }
  if (!newBaseOffer()) return;
  s_.shellState.SettingsWindowOffset = kSettingsOffset;
  if (view_.showFormByCode(kSettings)) view_.settingsSection(section);
}

// ---- video and help ----

// No video comes with the program: each video command says so, and opens nothing.
void MainWindow::SUBVID_Click() { tellNoVideo(s_); }

void MainWindow::izmAnk_Click() { tellNoVideo(s_); }

void MainWindow::LVIDE_Click() { tellNoVideo(s_); }

void MainWindow::Label8_Click() {
  s_.help.HelpSectionMode = 0;
  if (view_.showWindow("Aopis")) view_.fillHelpSections();
}

void MainWindow::helpTopic_Click(std::string_view code) {
  s_.help.HelpTopicCode = std::string(code);
  view_.showWindow("Info2");
}

}  // namespace shell
