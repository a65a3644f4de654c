#include "shell/forms/A_KVERON.h"

#include <QApplication>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "card/forms/A_A.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"

namespace shell {

namespace {

// The panels, in twips.
constexpr int kStripWidth = 14460;
constexpr int kStripHeight = 7600;
constexpr int kOpenBaseHeight = 1900;
constexpr int kToolbarHeight = 1650;
constexpr int kMenuPanelWidth = 9225;
constexpr int kMenuPanelHeight = 4665;

// Colours (&HBBGGRR).
constexpr std::uint32_t kStripBack = 0xFFF8F0u;
constexpr std::uint32_t kStartBack = 0xF5EBDCu;
constexpr std::uint32_t kToolbarBack = 0xE8DCCCu;
constexpr std::uint32_t kCommandText = 0x800000u;  // dark blue
constexpr std::uint32_t kHintText = 0x0000C0u;     // red
constexpr std::uint32_t kGrey = 0x808080u;
constexpr std::uint32_t kFrameGrey = 0xC0C0C0u;
constexpr std::uint32_t kMenuBackNiz = 0x6B4A2Eu;
constexpr std::uint32_t kMenuBackImage4 = 0x3F5F3Fu;

constexpr const char* kVersion = "Ver. 180  7.01.2025";

struct StripCommand {
  int index;
  const char* caption;
  const char* hint;
  int left, width;
};
constexpr StripCommand kStripCommands[] = {
    {0, "Анкета", "АНКЕТНАЯ ФОРМА РАБОТЫ С ДАННЫМИ - для СУБД -", 150, 1000},
    {1, "Таблица", "ТАБЛИЧНАЯ ФОРМА РАБОТЫ С ДАННЫМИ - для НАУКИ -", 1200, 1100},
    {2, "Выборка данных", "ВСЕ РАСЧЁТЫ выполняются ДЛЯ ВЫБОРКИ ДАННЫХ", 2350, 1750},
    {3, "Регрессионно факторный анализ \nэффективность - прогноз", "ОЦЕНКА ЭФФЕКТИВНОСТИ и ВЫСОКОТОЧНЫЙ ПРОГНОЗ",
     4150, 3450},
    {7, "ТАБЛИЧНАЯ \nстатистика - 1 \nграфики - гистограммы", "ДОКАЗАТЕЛЬНАЯ СТАТИСТИКА в ТАБЛИЦАХ", 7700, 2600},
    {8, "ДЕТАЛЬНАЯ \nстатистика - 2 \nграфики - гистограммы", "ДЕТАЛЬНАЯ СТАТИСТИКА - исправление ошибок", 10350,
     2600},
};

struct MenuEntry {
  const char* caption;
  QStyle::StandardPixmap icon;
};
constexpr MenuEntry kMenuEntries[] = {
    {"А Н К Е Т А", QStyle::SP_FileDialogDetailedView},
    {"Т А Б Л И Ц А", QStyle::SP_FileDialogListView},
    {"ВЫБОРКА", QStyle::SP_FileDialogContentsView},
    {"Регрессионно-факторный анализ", QStyle::SP_ComputerIcon},
    {"min-max по 1 параметру", QStyle::SP_ArrowUp},
    {"555min-max по 2-м параметрам", QStyle::SP_ArrowRight},
    {"прогноз", QStyle::SP_MediaSeekForward},
    {"Статистика - 1 ТАБЛИЦЫ ГРАФИКИ", QStyle::SP_FileDialogInfoView},
    {"Статистика - 2\nГРАФИКИ", QStyle::SP_DriveNetIcon},
};

// The toolbar pictures, left to right, with the main command each opens.
struct ToolbarPicture {
  const char* name;
  int command;
  QStyle::StandardPixmap icon;
};
constexpr ToolbarPicture kToolbarPictures[] = {
    {"Image1", 0, QStyle::SP_FileDialogDetailedView}, {"Image7", 1, QStyle::SP_FileDialogListView},
    {"Image8", 2, QStyle::SP_FileDialogContentsView}, {"Image10", 3, QStyle::SP_ComputerIcon},
    {"Image14", 4, QStyle::SP_ArrowUp},               {"Image11", 5, QStyle::SP_ArrowRight},
    {"Image3", 6, QStyle::SP_MediaSeekForward},       {"Image28", 7, QStyle::SP_FileDialogInfoView},
    {"Image2", 8, QStyle::SP_DriveNetIcon},
};

// The "open a base" picture of the start panel: the open icon with its words.
QPixmap openBasePicture(const QStyle& style) {
  QPixmap picture(220, 80);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(platform::toQColor(kCommandText), 2));
  p.setBrush(platform::toQColor(0xFFFFFFu));
  p.drawRoundedRect(QRectF(1, 1, 218, 78), 8, 8);
  style.standardIcon(QStyle::SP_DialogOpenButton).paint(&p, QRect(10, 16, 48, 48));
  p.setFont(platform::makeFont("Arial", 11, true));
  p.drawText(QRect(66, 8, 150, 64), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
             QStringLiteral("ОТКРЫТЬ\nбазу данных"));
  return picture;
}

std::string indexed(const char* name, int k) { return std::string(name) + "(" + std::to_string(k) + ")"; }

}  // namespace

A_KVERON::A_KVERON(model::Session& session) : Form(session, ClassName) {
  setCaption("VORTELA");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  layout->setMenuBar(menuBar_);
  client_ = new QWidget(this);
  layout->addWidget(client_);
  platform::setBackColour(*client_, kStripBack);
  client_->setAutoFillBackground(true);

  buildMenus();
  buildMenuPanel();
  buildStrip();

  timer_ = new platform::Timer(this);
  timer_->setEnabled(false);
  timer_->onTimer = [this] { main_->Timer_Timer(); };

  main_ = std::make_unique<MainWindow>(session, *this);
}

A_KVERON::~A_KVERON() { detachHooks(); }

void A_KVERON::detachHooks() {
  model::Session& s = session();
  if (&s.shell() == static_cast<model::ShellHooks*>(this)) s.setShellHooks(nullptr);
  if (&s.loadHooks() == static_cast<model::LoadHooks*>(this)) s.setLoadHooks(nullptr);
}

// ---- building the controls ----

void A_KVERON::name(const std::string& n, QWidget* w) {
  w->setObjectName(QString::fromStdString(n));
  controls_[n] = w;
}

platform::Label* A_KVERON::makeLabel(QWidget* parent, const std::string& n, const std::string& caption,
                                     double size, bool bold) {
  auto* label = new platform::Label(parent);
  label->setCaption(caption);
  label->setFont(platform::makeFont("Arial", size, bold));
  name(n, label);
  return label;
}

platform::ImageBox* A_KVERON::makePicture(QWidget* parent, const std::string& n, int icon) {
  auto* picture = new platform::ImageBox(parent);
  picture->setStretch(true);
  if (icon >= 0)
    picture->setPicture(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)).pixmap(64, 64));
  name(n, picture);
  return picture;
}

platform::MenuItem& A_KVERON::item(platform::MenuItem& parent, const std::string& n, const std::string& caption) {
  platform::MenuItem& child = parent.add(caption);
  child.setObjectName(QString::fromStdString(n));
  menus_[n] = &child;
  return child;
}

platform::MenuItem& A_KVERON::topItem(const std::string& n, const std::string& caption) {
  auto* top = new platform::MenuItem(caption, this);
  top->setObjectName(QString::fromStdString(n));
  menuBar_->addAction(top->action());
  menus_[n] = top;
  return *top;
}

void A_KVERON::buildMenus() {
  topItem("infoo", "СПРАВКА");

  platform::MenuItem& file = topItem("mnuDatabase", "&Файл");
  item(file, "Oanal", "Open (Открыть)").onClick = [this] { main_->Oanal_Click(); };
  item(file, "SaveKAK", "&Save as (Сохранить как)").onClick = [this] { main_->SaveKAK_Click(); };
  file.addSeparator();
  item(file, "VVOSST", "RECOVER database (Восстановить базу) ");
  file.addSeparator();
  item(file, "mnuIZAGR", "загружать базу автоматически").onClick = [this] { main_->mnuIZAGR_Click(); };
  platform::MenuItem& target = item(file, "ZAG_V", "загружать базу в ...");
  target.setVisible(false);
  item(target, "ZAG_M", "загружать базу в меню").onClick = [this] { main_->ZAG_M_Click(); };
  item(target, "ZAG_A", "загружать базу в АНКЕТУ").onClick = [this] { main_->ZAG_A_Click(); };
  item(target, "ZAG_T", "загружать базу в ТАБЛИЦУ").onClick = [this] { main_->ZAG_T_Click(); };
  file.addSeparator();
  item(file, "COZD", "СОЗДАТЬ - I M P O R T - создать новую БД");
  file.addSeparator();
  platform::MenuItem& mru = item(file, "mnuBarMRU", "");
  mru.action()->setSeparator(true);
  mru.setVisible(false);
  item(file, "mnuDBExit", "E&xit").onClick = [this] { main_->mnuDBExit_Click(); };

  platform::MenuItem& data = topItem("mnuUtil", "&данные");
  data.setVisible(false);
  item(data, "RRDD", "Анкетная форма ведения данных (регистрация данных)");
  item(data, "tabledata", "Табличная форма ведения данных (наука, аналитика, расчёты)");
  data.addSeparator();
  item(data, "ANK77", "Анкетный редактор анкеты (кодификатора) БД");
  item(data, "TTBL", "Табличный редактор данных и анкеты");
  data.addSeparator();
  item(data, "DTSel", "Data select");
  item(data, "VIB00", "Выборка данных");
  data.addSeparator();
  item(data, "Exppo", "ЭКСПОРТ ДАННЫХ");
  item(data, "ImPVORTEL", "БЕЗ СЕТИ переброска данных между базами VORTELA");

  topItem("LLLLN", "настройка").setVisible(false);
  topItem("COZD_B", "СОЗДАТЬ НОВУЮ БАЗУ").onClick = [this] { main_->COZD_B_Click(); };
  topItem("VID7", "вид").setVisible(false);
  topItem("SUBVID", "VIDEO");
}

void A_KVERON::buildStrip() {
  picMini_ = new platform::Panel(client_);
  name("PicMINI", picMini_);
  platform::setBackColour(*picMini_, kStripBack);
  picMini_->setAutoFillBackground(true);
  platform::MoveControl(*picMini_, 0, 0, kStripWidth, kStripHeight);

  for (const StripCommand& c : kStripCommands) {
    platform::Label* label = makeLabel(picMini_, indexed("MENU", c.index), c.caption, 10, true);
    platform::setForeColour(*label, kCommandText);
    label->setToolTip(QString::fromUtf8(c.hint));
    label->setCursor(Qt::PointingHandCursor);
    platform::MoveControl(*label, c.left, 250, c.width, 1000);
  }
  platform::Label* video = makeLabel(picMini_, "Mblok", "В И Д Е О", 10, true);
  platform::setForeColour(*video, kHintText);
  platform::MoveControl(*video, 13050, 250, 1300, 400);
  platform::ImageBox* videoPicture = makePicture(picMini_, "izmAnk", QStyle::SP_MediaPlay);
  platform::MoveControl(*videoPicture, 13450, 650, 450, 450);
  platform::Label* help = makeLabel(picMini_, "Label8", "СПРАВКА", 10, true);
  platform::setForeColour(*help, kCommandText);
  platform::MoveControl(*help, 13050, 1150, 1300, 400);

  platform::Label* listCaption = makeLabel(picMini_, "Label7", "Список быстрой загрузки последних баз данных", 11, true);
  platform::MoveControl(*listCaption, 1200, 2000, 7000, 400);
  platform::Label* remove = makeLabel(picMini_, "Luda", "Удалить", 10);
  remove->setAlignment(2);
  remove->setBorderOnHover(true);
  remove->setCursor(Qt::PointingHandCursor);
  platform::MoveControl(*remove, 8400, 2000, 1300, 400);
  remove->onClick = [this] { main_->Luda_Click(); };
  platform::Label* hint = makeLabel(picMini_, "Lud2", "Удаление - щёлкните мышью по удаляемой позиции", 10, true);
  platform::setForeColour(*hint, kHintText);
  platform::MoveControl(*hint, 1200, 6600, 9000, 400);
  hint->hide();
  platform::Label* version = makeLabel(picMini_, "LVer0", "", 8);
  version->setAlignment(1);
  platform::setForeColour(*version, kGrey);
  platform::MoveControl(*version, 10800, 2050, 3300, 300);

  for (int k = 0; k < 6; ++k) {
    platform::Label* label = makeLabel(picMini_, indexed("LSelimp0", k), "", 10);
    label->setCursor(Qt::PointingHandCursor);
    label->onClick = [this, k] { main_->LSelimp0_Click(k); };
    recent_.push_back(label);
  }

  // The hover markers and the video link, shown while the mouse is over an item.
  for (const char* marker : {"LMark", "FWiteT"}) makeLabel(picMini_, marker, "")->hide();
  makeLabel(picMini_, "LVIDE", "video", 8)->hide();

  buildToolbar(picMini_);
  buildStartPanel(picMini_);
  picMini_->hide();
}

void A_KVERON::buildStartPanel(QWidget* strip) {
  picO_ = new platform::Panel(strip);
  name("PicO", picO_);
  platform::setBackColour(*picO_, kStartBack);
  picO_->setAutoFillBackground(true);
  platform::MoveControl(*picO_, 0, 0, kStripWidth, kOpenBaseHeight);
  platform::ImageBox* background = makePicture(picO_, "Image5", -1);
  platform::MoveControl(*background, 0, 0, kStripWidth, kOpenBaseHeight);

  platform::ImageBox* open = makePicture(picO_, "pm32", -1);
  open->setPicture(openBasePicture(*style()));
  open->setToolTip(QStringLiteral("Open (Открыть)"));
  open->setCursor(Qt::PointingHandCursor);
  platform::MoveControl(*open, 400, 250, 3300, 1200);
  open->onClick = [this] { main_->Oanal_Click(); };

  platform::Label* create = makeLabel(picO_, "lm382", "С О З Д А Т Ь - I M P O R T \n создать новую базу даннных", 11, true);
  platform::setForeColour(*create, kCommandText);
  create->setCursor(Qt::PointingHandCursor);
  platform::MoveControl(*create, 4300, 400, 5600, 900);
  platform::Label* help = makeLabel(picO_, "Label9", "СПРАВКА", 11, true);
  help->setAlignment(2);
  help->setBorderOnHover(true);
  platform::setForeColour(*help, kCommandText);
  platform::MoveControl(*help, 10600, 500, 1800, 500);
  makeLabel(picO_, "FWiteP", "")->hide();
}

void A_KVERON::buildToolbar(QWidget* strip) {
  picTB_ = new platform::Panel(strip);
  name("picTB", picTB_);
  platform::setBackColour(*picTB_, kToolbarBack);
  picTB_->setAutoFillBackground(true);
  platform::MoveControl(*picTB_, 0, 0, kStripWidth, kToolbarHeight);
  platform::ImageBox* background = makePicture(picTB_, "ZALI", -1);
  platform::MoveControl(*background, 0, 0, kStripWidth, kToolbarHeight);

  int left = 300;
  for (const ToolbarPicture& p : kToolbarPictures) {
    platform::ImageBox* picture = makePicture(picTB_, p.name, p.icon);
    picture->setCursor(Qt::PointingHandCursor);
    platform::MoveControl(*picture, left, 250, 900, 900);
    for (const StripCommand& c : kStripCommands)
      if (c.index == p.command) picture->setToolTip(QString::fromUtf8(c.hint));
    left += 1300;
  }
  // Transparent labels over the pictures of the main commands.
  for (const StripCommand& c : kStripCommands) {
    platform::Label* over = makeLabel(picTB_, indexed("lm33", c.index), "");
    const int picture = c.index <= 2 ? c.index : c.index == 3 ? 3 : c.index == 7 ? 7 : 8;
    platform::MoveControl(*over, 300 + picture * 1300, 250, 900, 900);
  }
  makeLabel(picTB_, "FWite", "")->hide();
  auto* ree = new platform::Panel(picTB_);
  name("Ree", ree);
  platform::setBackColour(*ree, kStartBack);
  ree->setAutoFillBackground(true);
  platform::MoveControl(*ree, 12200, 0, 2260, 500);
  auto* reeText = new platform::Label(ree);
  reeText->setCaption("загружать базу автоматически");
  reeText->setFont(platform::makeFont("Arial", 8));
  platform::MoveControl(*reeText, 60, 60, 2150, 400);
  ree->hide();
}

void A_KVERON::buildMenuPanel() {
  picMenu_ = new platform::Panel(client_);
  name("PicMENU", picMenu_);
  platform::setBackColour(*picMenu_, kMenuBackNiz);
  picMenu_->setAutoFillBackground(true);
  platform::MoveControl(*picMenu_, 0, 0, kMenuPanelWidth, kMenuPanelHeight);

  auto* niz0 = new platform::Panel(picMenu_);
  name("Niz0", niz0);
  platform::setBackColour(*niz0, kMenuBackNiz);
  niz0->setAutoFillBackground(true);
  niz0->hide();
  auto* image4 = new platform::Panel(picMenu_);
  name("Image4", image4);
  platform::setBackColour(*image4, kMenuBackImage4);
  image4->setAutoFillBackground(true);
  image4->hide();

  const int cellWidth = 2900, cellHeight = 1350;
  for (int k = 0; k < 9; ++k) {
    const int left = 250 + (k % 3) * (cellWidth + 100);
    const int top = 250 + (k / 3) * (cellHeight + 100);
    auto* frame = new platform::Shape(picMenu_);
    frame->setShape(0);
    frame->setBorderColor(kFrameGrey);
    name(indexed("fm3", k), frame);
    platform::MoveControl(*frame, left, top, cellWidth, cellHeight);
    platform::ImageBox* picture = makePicture(picMenu_, indexed("pm3", k), kMenuEntries[k].icon);
    platform::MoveControl(*picture, left + (cellWidth - 700) / 2, top + 100, 700, 700);
    platform::Label* label = makeLabel(picMenu_, indexed("lm3", k), kMenuEntries[k].caption, 9, false);
    label->setAlignment(2);
    label->setWordWrap(true);
    platform::setForeColour(*label, kFrameGrey);
    label->setCursor(Qt::PointingHandCursor);
    platform::MoveControl(*label, left + 50, top + 820, cellWidth - 100, 500);
  }
  for (const char* decoration : {"fm33", "fm34", "fm36"}) {
    auto* frame = new platform::Shape(picMenu_);
    frame->setShape(0);
    frame->setBorderColor(kFrameGrey);
    name(decoration, frame);
    frame->hide();
  }
  platform::Label* version = makeLabel(picMenu_, "LVer", kVersion, 8);
  platform::setForeColour(*version, kFrameGrey);
  platform::MoveControl(*version, 250, kMenuPanelHeight - 250, 3000, 250);
  picMenu_->hide();
}

// ---- looking controls up ----

QWidget* A_KVERON::control(std::string_view n) const {
  const auto it = controls_.find(n);
  return it == controls_.end() ? nullptr : it->second;
}

platform::MenuItem* A_KVERON::menuItem(std::string_view n) const {
  const auto it = menus_.find(n);
  return it == menus_.end() ? nullptr : it->second;
}

void A_KVERON::setControlVisible(std::string_view n, bool visible) {
  if (QWidget* w = control(n)) {
    w->setVisible(visible);
  } else if (platform::MenuItem* m = menuItem(n)) {
    m->setVisible(visible);
  }
}

void A_KVERON::loadStarted() {
  setControlVisible(std::string_view("COZD"), false);
  setControlVisible(std::string_view("mnuIZAGR"), true);
}

void A_KVERON::baseRead(bool tableEntriesShown) {
  for (const char* c : {"MENU(1)", "lm3(1)", "pm3(1)", "lm33(1)", "fm3(1)", "Image7"})
    setControlVisible(std::string_view(c), tableEntriesShown);
}

void A_KVERON::loadTargetChanged(const std::string& caption) { menus_.at("ZAG_V")->setCaption(caption); }

void A_KVERON::baseOpened(bool simpleMainMenu) {
  setControlVisible(std::string_view("PicO"), false);
  if (simpleMainMenu) {
    setControlVisible(std::string_view("PicMENU"), false);
    rees();
  }
  setControlVisible(std::string_view("pm3(1)"), true);
  // The caption the base's settings of this window gave it: the start caption and the base.
  const model::WindowOptions& o = session().windowOptions;
  if (o.NoFormSettings == 0 && !o.MainCaption.empty()) setCaption(o.MainCaption);
  PokMenu();
}

void A_KVERON::showAnalysisMenuPicture() { setControlVisible(std::string_view("pm3(3)"), true); }

// ---- the layouts ----

void A_KVERON::VID331() {
  model::WindowOptions& o = session().windowOptions;
  for (const char* c : {"PicO", "Niz0", "Image4", "PicMINI"}) setControlVisible(std::string_view(c), false);
  session().header.SimpleMainMenu = 0;
  if (o.StartViewMode < 0) o.StartViewMode = 0;
  switch (o.StartViewMode) {
    case 0:
      platform::MoveControl(*picO_, 0, 0, -1, -1);
      picO_->show();
      placeWindow(0, 0, platform::twipsWidth(*picMini_), kOpenBaseHeight);
      platform::MoveControl(*picMini_, 0, 0, -1, -1);
      placeWindow(-1, -1, platform::twipsWidth(*picMini_), platform::twipsHeight(*picMini_) - 300);
      picMini_->show();
      break;
    case 1: control("Niz0")->show(); break;
    case 2: control("Image4")->show(); break;
    default: break;
  }
  if (o.StartViewMode > 0) rees();
  placeWindow(0, 0, -1, -1);
}

void A_KVERON::VID332() {
  model::WindowOptions& o = session().windowOptions;
  for (const char* c : {"PicO", "Niz0", "Image4", "picTB", "PicMINI"}) setControlVisible(std::string_view(c), false);
  session().header.SimpleMainMenu = 0;
  if (o.MenuViewMode < 0) o.MenuViewMode = 0;
  switch (o.MenuViewMode) {
    case 0:
    case 1:
      placeWindow(0, 0, platform::twipsWidth(*picMini_), -1);
      picTB_->setVisible(o.MenuViewMode == 1);
      placeWindow(-1, -1, -1, kOpenBaseHeight);
      platform::MoveControl(*picMini_, 0, 0, -1, -1);
      placeWindow(-1, -1, platform::twipsWidth(*picMini_), -1);
      picMini_->show();
      break;
    case 2:
      control("Niz0")->show();
      rees();
      break;
    case 3:
      control("Image4")->show();
      rees();
      break;
    default: break;
  }
  if (o.MenuViewMode > 1)
    placeWindow(-1, -1, platform::twipsWidth(*picMenu_) + 100, platform::twipsHeight(*picMenu_) + 750);
}

void A_KVERON::rees() {
  const int simple = session().header.SimpleMainMenu;
  picTB_->setVisible(simple != 0);
  picMenu_->setVisible(simple != 1);
  platform::MoveControl(*picMenu_, 0, 0, -1, -1);
  if (simple != 0) {
    const int inner = platform::pixelsToTwips(client_->height());
    placeWindow(-1, -1, platform::twipsWidth(*picTB_), Height() + platform::twipsHeight(*picTB_) - inner);
    platform::MoveControl(*control("ZALI"), 0, 0, Width(), std::max(Height() - 750, 0));
  } else {
    placeWindow(-1, -1, platform::twipsWidth(*picMenu_) + 100, platform::twipsHeight(*picMenu_) + 750);
  }
  if (QWidget* niz0 = control("Niz0")) platform::MoveControl(*niz0, 0, 0, Width(), Height());
}

void A_KVERON::PokMenu() {
  const model::BaseSettings& b = session().baseSettings;
  for (const char* m : {"mnuUtil", "VID7", "LLLLN", "ZAG_V", "SaveKAK"}) setControlVisible(std::string_view(m), true);
  for (const char* m : {"TTBL", "ANK77"}) setControlVisible(std::string_view(m), b.HideSettingsIcons != 1);
  for (const char* m : {"Exppo", "ImPVORTEL"}) setControlVisible(std::string_view(m), b.HideExportMenu != 1);
  menus_.at("Oanal")->setEnabled(false);
  setControlVisible(std::string_view("COZD_B"), false);
}

void A_KVERON::fitMenuBackgrounds() {
  const int w = platform::twipsWidth(*picMenu_);
  const int h = platform::twipsHeight(*picMenu_);
  for (const char* c : {"Niz0", "Image4"}) platform::MoveControl(*control(c), 0, 0, w, h);
}

// ---- the window ----

void A_KVERON::setWindowVisible(bool visible) {
  if (!visible) {
    Hide();
  } else if (!isVisible()) {
    Show();
  }
}

void A_KVERON::placeWindow(int left, int top, int width, int height) {
  if (left != -1) setLeft(left);
  if (top != -1) setTop(top);
  if (width != -1) setWidth(width);
  if (height != -1) setHeight(height);
}

bool A_KVERON::windowStateFixed() const { return isMinimized() || isMaximized(); }

void A_KVERON::setBusyPointer(bool busy) {
  if (busy) {
    busy_.push_back(std::make_unique<platform::BusyCursor>());
  } else if (!busy_.empty()) {
    busy_.pop_back();
  }
}

NumberLocale A_KVERON::numberLocale() const {
  const QLocale locale = QLocale::system();
  NumberLocale n;
  n.oneAndHalf = locale.toString(1.5).toStdString();
  locale.toDouble(QStringLiteral("1.5"), &n.acceptsPointOneAndHalf);
  locale.toDouble(QStringLiteral("1.1"), &n.acceptsPointOneOne);
  return n;
}

std::string A_KVERON::recentLabelText(int k) const { return recent_.at(static_cast<std::size_t>(k))->caption(); }

void A_KVERON::setRecentLabelText(int k, const std::string& text) {
  recent_.at(static_cast<std::size_t>(k))->setCaption(text);
}

void A_KVERON::placeRecentLabel(int k, const services::TwipsRect& r) {
  platform::MoveControl(*recent_.at(static_cast<std::size_t>(k)), r.left, r.top, r.width, r.height);
}

bool A_KVERON::deleteHintShown() const { return !control("Lud2")->isHidden(); }
void A_KVERON::setDeleteHintShown(bool shown) { control("Lud2")->setVisible(shown); }

bool A_KVERON::autoLoadChecked() const { return menus_.at("mnuIZAGR")->checked(); }
void A_KVERON::setAutoLoadChecked(bool checked) { menus_.at("mnuIZAGR")->setChecked(checked); }

void A_KVERON::setJournalTimer(bool enabled, int intervalMs) {
  timer_->setInterval(intervalMs);
  timer_->setEnabled(enabled);
}

bool A_KVERON::showWindow(std::string_view className) {
  platform::Form* form = registry().load(className);
  if (form == nullptr) return false;  // a window not built into this program
  form->Show();
  return true;
}

void A_KVERON::unloadWindow(std::string_view className) {
  if (platform::Form* form = registry().find(className)) registry().unload(*form);
}

CardJournalPoll* A_KVERON::loadedCard() { return registry().find(card::A_A::ClassName) ? &loadedCard_ : nullptr; }

bool A_KVERON::LoadedCard::cardOpen() const {
  return window_.registry().find(card::A_A::ClassName) != nullptr && window_.session().cardState.CardOpen == 1;
}

void A_KVERON::LoadedCard::IZM_Schit() {
  if (auto* card = dynamic_cast<card::A_A*>(window_.registry().find(card::A_A::ClassName))) card->IZM_Schit();
}

// ---- the window's events ----

void A_KVERON::onLoad() {
  session().setShellHooks(this);
  session().setLoadHooks(this);
  platform::setTwipsGeometry(*this, 0, 0, kStripWidth, kStripHeight - 300);
  static_cast<platform::Label*>(control("LVer0"))->setCaption(static_cast<platform::Label*>(control("LVer"))->caption());
  main_->Form_Load();
}

void A_KVERON::onActivate(bool first) {
  // The first activation's work runs once the load that showed the window has returned.
  if (first) QTimer::singleShot(0, this, [this] { main_->Form_Activate(); });
}

void A_KVERON::onResize() { main_->Form_Resize(); }

void A_KVERON::onUnload() {
  main_->Form_Unload();
  detachHooks();
}

}  // namespace shell
