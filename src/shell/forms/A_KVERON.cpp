/*
 * Builds the main window and its menus, and shows the same numbered commands as a strip of
 * captions, a picture toolbar and a nine-cell menu panel. Clicks, mouse moves, timer ticks and
 * window events go to a MainWindow object, which is handed this window when it is created.
 * Controls and menu items are registered by name while they are built, and the later methods find
 * them by those names to show, place or restyle them. From load to unload the window is also
 * registered in the session as its shell and load hooks, so password requests, recovery and
 * loading steps arrive here. The constructor must finish building the controls before any event
 * runs, because the handlers go through the MainWindow object created last.
 */
#include "shell/forms/A_KVERON.h"

#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "card/forms/A_A.h"
#include "exchange/forms/Vosst.h"
#include "documents/document_table.h"
#include "services/card_state.h"
#include "table/forms/table_entries.h"
#include "platform/asking_window.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "settings/forms/PATROL.h"
#include "settings/forms/TEXsave.h"
#include "shell/forms/Aopis.h"
#include "shell/main_menus.h"
#include "shell/startup.h"

namespace shell {

namespace {

// The panels, in twips.
constexpr int kStripWidth = 14460;
constexpr int kStripHeight = 7600;
// The start panel and its background picture share this height. It is greater than kToolbarHeight,
// so the start panel covers the whole toolbar while both are shown.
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

// The index is the number handed to MAIN_MENU and also part of the control names, so it must agree
// with the positions in kMenuEntries and the commands in kToolbarPictures. The left and width
// values are in twips within the strip.
struct StripCommand {
  int index;
  const char* caption;
  const char* hint;
  int left, width;
};
// The indices run 0 to 3 and then 7 and 8: commands 4, 5 and 6 have no caption in the strip. Code
// that walks this table must use the index field and not the position, since the entry for command
// 7 is the fifth one.
constexpr StripCommand kStripCommands[] = {
    {0, "Анкета", "АНКЕТНАЯ ФОРМА РАБОТЫ С ДАННЫМИ - для СУБД -", 600, 900},
    {1, "Таблица", "ТАБЛИЧНАЯ ФОРМА РАБОТЫ С ДАННЫМИ - для НАУКИ -", 1700, 1000},
    {2, "Выборка данных", "ВСЕ РАСЧЁТЫ выполняются ДЛЯ ВЫБОРКИ ДАННЫХ", 2900, 1800},
    {3, "Регрессионно факторный анализ \nэффективность - прогноз", "ОЦЕНКА ЭФФЕКТИВНОСТИ и ВЫСОКОТОЧНЫЙ ПРОГНОЗ", 5000,
     3300},
    {7, "ТАБЛИЧНАЯ \nстатистика - 1 \nграфики - гистограммы", "ДОКАЗАТЕЛЬНАЯ СТАТИСТИКА в ТАБЛИЦАХ", 8550, 2250},
    {8, "ДЕТАЛЬНАЯ \nстатистика - 2 \nграфики - гистограммы", "ДЕТАЛЬНАЯ СТАТИСТИКА - исправление ошибок", 10850, 2250},
};

struct MenuEntry {
  const char* caption;
  QStyle::StandardPixmap icon;
};
// Here the position is the command number: entry 3 runs MAIN_MENU(3). buildMenuPanel reads exactly
// nine entries, so adding or moving one changes both the grid and the commands behind it.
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
  // The name is the control name that other code looks up, as baseRead does with "Image7" for
  // command 1.
  const char* name;
  int command;
  QStyle::StandardPixmap icon;
};
// The order matters for layout: buildToolbar places pictures by position but the labels over them
// by command number. The two line up because the picture at position k has command k.
constexpr ToolbarPicture kToolbarPictures[] = {
    {"Image1", 0, QStyle::SP_FileDialogDetailedView},
    {"Image7", 1, QStyle::SP_FileDialogListView},
    {"Image8", 2, QStyle::SP_FileDialogContentsView},
    {"Image10", 3, QStyle::SP_ComputerIcon},
    {"Image14", 4, QStyle::SP_ArrowUp},
    {"Image11", 5, QStyle::SP_ArrowRight},
    {"Image3", 6, QStyle::SP_MediaSeekForward},
    {"Image28", 7, QStyle::SP_FileDialogInfoView},
    {"Image2", 8, QStyle::SP_DriveNetIcon},
};

// The "open a base" picture of the start panel: the open icon with its words.
QPixmap openBasePicture(const QStyle& style) {
  // Drawn at run time in a fixed 220 by 80 pixels; the ImageBox that shows it is set to stretch,
  // so its size on screen comes from MoveControl. The area outside the rounded corners stays
  // transparent and lets the start panel show through.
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

// Gives the name of one member of a control array, the form in which baseRead looks it up: "MENU"
// with 1 is "MENU(1)". Building and lookup must agree on it, because a name that is not found is
// silently ignored.
std::string indexed(const char* name, int k) { return indexedName(name, k); }

// A small marker beside the item under the mouse.
void makeMarker(platform::Label& marker) {
  marker.setCaption("►");
  platform::setForeColour(marker, 0x0000C0u);
  // The marker lies beside or over items that react to the mouse. Without this it would take the
  // mouse moves and clicks meant for what is under it.
  marker.setAttribute(Qt::WA_TransparentForMouseEvents);
  marker.hide();
}

}  // namespace

// The order of the steps counts. The menu panel and the strip share one parent, and in Qt a later
// sibling lies above an earlier one, so the strip covers the menu panel when both are shown. Both
// start hidden, and the timer starts disabled, so nothing calls main_ before it exists.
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

// Covers a window destroyed without onUnload having run; otherwise the session would keep pointers
// to a destroyed object.
A_KVERON::~A_KVERON() { detachHooks(); }

// Clears a hook only if it still points to this window, so hooks that another object has set in
// the meantime stay in place. That also makes a second call harmless, as happens when the
// destructor follows onUnload.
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

platform::Label* A_KVERON::makeLabel(QWidget* parent, const std::string& n, const std::string& caption, double size,
                                     bool bold) {
  auto* label = new platform::Label(parent);
  label->setCaption(caption);
  label->setFont(platform::makeFont("Arial", size, bold));
  name(n, label);
  return label;
}

platform::ImageBox* A_KVERON::makePicture(QWidget* parent, const std::string& n, int icon) {
  auto* picture = new platform::ImageBox(parent);
  picture->setStretch(true);
  // A negative icon leaves the box without a picture; the backgrounds and the "open a base"
  // picture are made that way.
  if (icon >= 0) picture->setPicture(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)).pixmap(64, 64));
  name(n, picture);
  return picture;
}

// Menu items go into a map of their own, apart from the widgets. setControlVisible and
// setControlEnabled search both, widgets first, so an item that shared a widget's name could not
// be reached through them.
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

// The control must have been named before this call. An unknown name, or a widget that is not a
// Label, Panel or ImageBox, gets no handler and gives no error. The button, shift and position
// values are dropped, since the handlers need to know just which control the mouse is over.
void A_KVERON::onMove(const std::string& control, std::function<void()> run) {
  QWidget* w = this->control(control);
  const auto handler = [run = std::move(run)](int, int, double, double) { run(); };
  if (auto* label = dynamic_cast<platform::Label*>(w)) {
    label->mouse.onMouseMove = handler;
  } else if (auto* panel = dynamic_cast<platform::Panel*>(w)) {
    panel->mouse.onMouseMove = handler;
  } else if (auto* picture = dynamic_cast<platform::ImageBox*>(w)) {
    // By default Qt reports mouse moves over a widget only while a button is held down. Pictures
    // need tracking switched on here for hovering to work.
    picture->setMouseTracking(true);
    picture->mouse.onMouseMove = handler;
  }
}

void A_KVERON::buildMenus() {
  platform::MenuItem& help = topItem("infoo", "СПРАВКА");
  for (const HelpMenuItem& h : helpMenuItems()) {
    // An entry without a name stands for a separator line in the help menu and gets no handler.
    if (h.name.empty()) {
      help.addSeparator();
      continue;
    }
    // The lambda outlives this loop, so it keeps its own copy of the code as a string and does not
    // depend on the table's storage.
    const std::string code(h.code);
    item(help, std::string(h.name), std::string(h.caption)).onClick = [this, code] { main_->helpTopic_Click(code); };
  }

  platform::MenuItem& file = topItem("mnuDatabase", "&Файл");
  item(file, "Oanal", "Open (Открыть)").onClick = [this] { main_->Oanal_Click(); };
  item(file, "SaveKAK", "&Save as (Сохранить как)").onClick = [this] { main_->SaveKAK_Click(); };
  file.addSeparator();
  item(file, "VVOSST", "RECOVER database (Восстановить базу) ").onClick = [this] { main_->VVOSST_Click(); };
  file.addSeparator();
  item(file, "mnuIZAGR", "загружать базу автоматически").onClick = [this] { main_->mnuIZAGR_Click(); };
  // The mark shows the setting as it is whenever the menu opens: the settings window switches it too.
  connect(file.menu(), &QMenu::aboutToShow, this,
          [this] { setAutoLoadChecked(session().programSettings.AutoLoadBase > 0); });
  // A submenu, hidden at first, for choosing where a base is loaded. loadTargetChanged later
  // replaces its caption, so the text here is just the starting one.
  platform::MenuItem& target = item(file, "ZAG_V", "загружать базу в ...");
  target.setVisible(false);
  item(target, "ZAG_M", "загружать базу в меню").onClick = [this] { main_->ZAG_M_Click(); };
  item(target, "ZAG_A", "загружать базу в АНКЕТУ").onClick = [this] { main_->ZAG_A_Click(); };
  item(target, "ZAG_T", "загружать базу в ТАБЛИЦУ").onClick = [this] { main_->ZAG_T_Click(); };
  file.addSeparator();
  item(file, "COZD", "СОЗДАТЬ - I M P O R T - создать новую БД").onClick = [this] { main_->COZD_Click(); };
  file.addSeparator();
  platform::MenuItem& mru = item(file, "mnuBarMRU", "");
  mru.action()->setSeparator(true);
  mru.setVisible(false);
  item(file, "mnuDBExit", "E&xit").onClick = [this] { main_->mnuDBExit_Click(); };

  platform::MenuItem& data = topItem("mnuUtil", "&данные");
  // The data, settings and view menus are built hidden, so a menu bar without an open base stays
  // short. Their items are already registered, and can be changed by name before the menus appear.
  data.setVisible(false);
  item(data, "RRDD", "Анкетная форма ведения данных (регистрация данных)").onClick = [this] { main_->RRDD_Click(); };
  item(data, "tabledata", "Табличная форма ведения данных (наука, аналитика, расчёты)").onClick = [this] {
    main_->tabledata_Click();
  };
  data.addSeparator();
  item(data, "ANK77", "Анкетный редактор анкеты (кодификатора) БД").onClick = [this] { main_->ANK77_Click(); };
  item(data, "DPrice", "добавить позиции прайса").onClick = [this] { main_->DPrice_Click(); };
  item(data, "TTBLANK", "Табличный редактор анкеты (кодификатора) БД").onClick = [this] { main_->TTBLANK_Click(); };
  item(data, "TTBL", "Табличный редактор данных и анкеты").onClick = [this] { main_->TTBL_Click(); };
  data.addSeparator();
  item(data, "DTSel", "Data select").onClick = [this] { main_->DTSel_Click(); };
  item(data, "VIB00", "Выборка данных").onClick = [this] { main_->VIB00_Click(); };
  data.addSeparator();
  item(data, "Exppo", "ЭКСПОРТ ДАННЫХ").onClick = [this] { main_->Exppo_Click(); };
  item(data, "ImPVORTEL", "БЕЗ СЕТИ переброска данных между базами VORTELA").onClick = [this] {
    main_->ImPVORTEL_Click();
  };

  // "настройка": the whole settings window, or one of its sections.
  platform::MenuItem& settings = topItem("LLLLN", "настройка");
  settings.setVisible(false);
  for (const SettingsMenuItem& m : settingsMenuItems()) {
    const int section = m.section;
    item(settings, std::string(m.name), std::string(m.caption)).onClick = [this, section] {
      main_->settingsSection_Click(section);
    };
    // A negative section stands for the whole settings window; a separator sets that entry apart
    // from the ones that follow.
    if (section < 0) settings.addSeparator();
  }
  topItem("COZD_B", "СОЗДАТЬ НОВУЮ БАЗУ").onClick = [this] { main_->COZD_B_Click(); };
  platform::MenuItem& view = topItem("VID7", "вид");
  view.setVisible(false);
  view.onClick = [this] { main_->VID7_Click(); };
  topItem("SUBVID", "VIDEO").onClick = [this] { main_->SUBVID_Click(); };
}

// Builds the strip from back to front: the captions and the recent-base list first, then the
// toolbar and the start panel over them. The strip is left hidden at the end, so showing it is a
// separate step.
void A_KVERON::buildStrip() {
  picMini_ = new platform::Panel(client_);
  name("PicMINI", picMini_);
  platform::setBackColour(*picMini_, kStripBack);
  picMini_->setAutoFillBackground(true);
  platform::MoveControl(*picMini_, 0, 0, kStripWidth, kStripHeight);
  onMove("PicMINI", [this] { main_->PicMINI_MouseMove(); });

  // The video and help block at the right, on a background of its own.
  auto* videoBlock = new platform::Panel(picMini_);
  name("ZALI7", videoBlock);
  platform::setBackColour(*videoBlock, kStartBack);
  videoBlock->setAutoFillBackground(true);
  // Within the strip view, whose window is 1900 high with its title and menu bars.
  platform::MoveControl(*videoBlock, 13150, 60, 1250, 1080);
  onMove("ZALI7", [this] { main_->ZALI7_MouseMove(); });

  // One loop gives a strip caption its tooltip, click and hover handlers. The index is copied into
  // the lambdas, so a click on "MENU(7)" runs MAIN_MENU(7) although it is the fifth caption made.
  for (const StripCommand& c : kStripCommands) {
    const std::string n = indexed("MENU", c.index);
    platform::Label* label = makeLabel(picMini_, n, c.caption, 9, false);
    platform::setForeColour(*label, kCommandText);
    label->setToolTip(QString::fromUtf8(c.hint));
    label->setCursor(Qt::PointingHandCursor);
    platform::MoveControl(*label, c.left, 300, c.width, 1000);
    const int index = c.index;
    label->onClick = [this, index] { main_->MAIN_MENU(index); };
    onMove(n, [this, index] { main_->MENU_MouseMove(index); });
  }
  platform::Label* video = makeLabel(videoBlock, "Mblok", "В И Д Е О", 9.5, false);
  video->setAlignment(2);
  platform::setForeColour(*video, kHintText);
  video->setCursor(Qt::PointingHandCursor);
  platform::MoveControl(*video, 0, 20, 1250, 300);
  video->onClick = [this] { main_->Mblok_Click(); };
  onMove("Mblok", [this] { main_->Mblok_MouseMove(); });
  platform::ImageBox* videoPicture = makePicture(videoBlock, "izmAnk", QStyle::SP_MediaPlay);
  videoPicture->setCursor(Qt::PointingHandCursor);
  platform::MoveControl(*videoPicture, 450, 340, 350, 350);
  videoPicture->onClick = [this] { main_->izmAnk_Click(); };
  platform::Label* help = makeLabel(videoBlock, "Label8", "СПРАВКА", 9.5, true);
  help->setAlignment(2);
  platform::setForeColour(*help, kCommandText);
  help->setCursor(Qt::PointingHandCursor);
  platform::MoveControl(*help, 0, 720, 1250, 330);
  help->onClick = [this] { main_->Label8_Click(); };

  platform::Label* listCaption =
      makeLabel(picMini_, "Label7", "Список быстрой загрузки последних баз данных", 11, true);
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
  // Whether this hint is hidden also serves as a state: deleteHintShown reads it back, so hiding
  // or showing the label for another reason would change that answer.
  hint->hide();
  platform::Label* version = makeLabel(picMini_, "LVer0", "", 8);
  version->setAlignment(1);
  platform::setForeColour(*version, kGrey);
  platform::MoveControl(*version, 10800, 2050, 3300, 300);

  // The six labels of the recent bases start empty and without a place; setRecentLabelText and
  // placeRecentLabel fill and position them later.
  for (int k = 0; k < 6; ++k) {
    const std::string n = indexed("LSelimp0", k);
    platform::Label* label = makeLabel(picMini_, n, "", 10);
    label->setCursor(Qt::PointingHandCursor);
    label->onClick = [this, k] { main_->LSelimp0_Click(k); };
    onMove(n, [this, k] { main_->LSelimp0_MouseMove(k); });
    // Stored in order of k, so that recent_ index k is the label whose click calls
    // LSelimp0_Click(k). The text and placement methods rely on this.
    recent_.push_back(label);
  }

  // The hover markers and the video link, shown while the mouse is over an item.
  platform::Label* listMarker = makeLabel(picMini_, "LMark", "", 10, true);
  makeMarker(*listMarker);
  platform::MoveControl(*listMarker, 900, 2500, 300, 300);
  platform::Label* stripMarker = makeLabel(picMini_, "FWiteT", "", 10, true);
  makeMarker(*stripMarker);
  platform::MoveControl(*stripMarker, 0, 100, 200, 300);
  platform::Label* link = makeLabel(picMini_, "LVIDE", "video", 7);
  platform::setForeColour(*link, kHintText);
  link->setCursor(Qt::PointingHandCursor);
  link->setToolTip(QStringLiteral("VIDEO"));
  platform::MoveControl(*link, 0, 100, 450, 250);
  link->onClick = [this] { main_->LVIDE_Click(); };
  link->hide();

  // Both panels start at the strip's top left corner and cover the captions at top 300. The start
  // panel is made last and is 1900 high against the toolbar's 1650, so it hides the toolbar and
  // the captions until baseOpened hides it.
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
  onMove("PicO", [this] { main_->PicO_MouseMove(); });
  // Made before the other controls of the panel so that it lies beneath them. It fills the panel
  // completely and therefore receives the mouse moves over the empty area, which is why it has a
  // hover handler beside the panel's own.
  platform::ImageBox* background = makePicture(picO_, "Image5", -1);
  platform::MoveControl(*background, 0, 0, kStripWidth, kOpenBaseHeight);
  onMove("Image5", [this] { main_->Image5_MouseMove(); });

  platform::ImageBox* open = makePicture(picO_, "pm32", -1);
  open->setPicture(openBasePicture(*style()));
  open->setToolTip(QStringLiteral("Open (Открыть)"));
  open->setCursor(Qt::PointingHandCursor);
  platform::MoveControl(*open, 700, 250, 3300, 1200);
  // Opening a base is command 9, one past the nine commands 0 to 8 of the menu panel, so it has no
  // entry in the caption tables.
  open->onClick = [this] { main_->MAIN_MENU(9); };
  onMove("pm32", [this] { main_->pm32_MouseMove(); });

  platform::Label* create =
      makeLabel(picO_, "lm382", "С О З Д А Т Ь - I M P O R T \n создать новую базу даннных", 11, false);
  platform::setForeColour(*create, kCommandText);
  create->setCursor(Qt::PointingHandCursor);
  platform::MoveControl(*create, 4600, 400, 5600, 900);
  create->onClick = [this] { main_->lm382_Click(); };
  onMove("lm382", [this] { main_->lm382_MouseMove(); });
  platform::Label* help = makeLabel(picO_, "Label9", "СПРАВКА", 11, true);
  help->setAlignment(2);
  platform::setForeColour(*help, kCommandText);
  help->setCursor(Qt::PointingHandCursor);
  platform::MoveControl(*help, 10600, 500, 1800, 500);
  help->onClick = [this] { main_->Label9_Click(); };
  onMove("Label9", [this] { main_->Label9_MouseMove(); });
  help->mouse.onMouseDown = [this](int, int, double, double) { main_->Label9_MouseDown(); };
  help->mouse.onMouseUp = [this](int, int, double, double) { main_->Label9_MouseUp(); };
  platform::Label* marker = makeLabel(picO_, "FWiteP", "", 12, true);
  makeMarker(*marker);
  platform::MoveControl(*marker, 400, 550, 300, 400);
}

void A_KVERON::buildToolbar(QWidget* strip) {
  picTB_ = new platform::Panel(strip);
  name("picTB", picTB_);
  platform::setBackColour(*picTB_, kToolbarBack);
  picTB_->setAutoFillBackground(true);
  platform::MoveControl(*picTB_, 0, 0, kStripWidth, kToolbarHeight);
  onMove("picTB", [this] { main_->picTB_MouseMove(); });
  platform::ImageBox* background = makePicture(picTB_, "ZALI", -1);
  platform::MoveControl(*background, 0, 0, kStripWidth, kToolbarHeight);
  onMove("ZALI", [this] { main_->ZALI_MouseMove(); });

  // Pictures stand 1300 apart and are 900 wide. The one for command 4 starts at 300 + 4 * 1300 =
  // 5500, and the last one ends at 10700 + 900 = 11600, left of the "Ree" panel at 12200.
  int left = 300;
  for (const ToolbarPicture& p : kToolbarPictures) {
    platform::ImageBox* picture = makePicture(picTB_, p.name, p.icon);
    picture->setCursor(Qt::PointingHandCursor);
    platform::MoveControl(*picture, left, 250, 900, 900);
    // The tooltip comes from the strip command with the same number. Commands 4, 5 and 6 have no
    // strip entry, so their pictures get no tooltip.
    for (const StripCommand& c : kStripCommands)
      if (c.index == p.command) picture->setToolTip(QString::fromUtf8(c.hint));
    const int command = p.command;
    picture->onClick = [this, command] { main_->MAIN_MENU(command); };
    left += 1300;
  }
  // The hover frame, under the transparent labels over the pictures of the main commands.
  auto* frame = new platform::Shape(picTB_);
  frame->setShape(4);
  frame->setBorderColor(0xFFFFFFu);
  frame->setBorderWidth(2);
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  name("FWite", frame);
  platform::MoveControl(*frame, 0, 200, 1000, 1000);
  frame->hide();
  for (const StripCommand& c : kStripCommands) {
    const std::string n = indexed("lm33", c.index);
    platform::Label* over = makeLabel(picTB_, n, "");
    over->setCursor(Qt::PointingHandCursor);
    over->setToolTip(QString::fromUtf8(c.hint));
    // A label leaves a margin of 50 around its picture. For index 7 it starts at 250 + 9100 = 9350
    // and ends at 10350, while the picture runs from 9400 to 10300. The 250 here and the 300 and
    // 1300 used for the pictures must be changed together.
    platform::MoveControl(*over, 250 + c.index * 1300, 200, 1000, 1000);
    const int index = c.index;
    // The label covers the whole picture and takes its clicks, so it has to run the same command.
    // Pictures 4, 5 and 6 have no label and use their own click handler.
    over->onClick = [this, index] { main_->MAIN_MENU(index); };
    onMove(n, [this, index] { main_->lm33_MouseMove(index); });
  }
  auto* ree = new platform::Panel(picTB_);
  name("Ree", ree);
  platform::setBackColour(*ree, kStartBack);
  ree->setAutoFillBackground(true);
  // Ends at 12200 + 2260 = 14460, exactly the strip's right edge.
  platform::MoveControl(*ree, 12200, 0, 2260, 500);
  auto* reeText = new platform::Label(ree);
  reeText->setCaption("загружать базу автоматически");
  reeText->setFont(platform::makeFont("Arial", 8));
  platform::MoveControl(*reeText, 60, 60, 2150, 400);
  ree->hide();
}

// Builds the nine-cell menu panel, again from back to front: two backgrounds, then for a cell its
// frame, icon and caption. The panel is left hidden.
void A_KVERON::buildMenuPanel() {
  picMenu_ = new platform::Panel(client_);
  name("PicMENU", picMenu_);
  platform::setBackColour(*picMenu_, kMenuBackNiz);
  picMenu_->setAutoFillBackground(true);
  platform::MoveControl(*picMenu_, 0, 0, kMenuPanelWidth, kMenuPanelHeight);

  // The two backgrounds get no size here; fitMenuBackgrounds stretches them over the panel. They
  // are made before the cells, since a background made later would cover them.
  auto* niz0 = new platform::Panel(picMenu_);
  name("Niz0", niz0);
  platform::setBackColour(*niz0, kMenuBackNiz);
  niz0->setAutoFillBackground(true);
  niz0->hide();
  onMove("Niz0", [this] { main_->Niz0_MouseMove(); });
  auto* image4 = new platform::Panel(picMenu_);
  name("Image4", image4);
  platform::setBackColour(*image4, kMenuBackImage4);
  image4->setAutoFillBackground(true);
  image4->hide();
  onMove("Image4", [this] { main_->Image4_MouseMove(); });

  const int cellWidth = 2800, cellHeight = 1300;
  // Cells fill three columns row by row. For k = 5 the column is 2 and the row 1, so left is 200 +
  // 2 * 2950 = 6100 and top is 200 + 1450 = 1650. The last column ends at 8900 and the last row at
  // 4400, inside the 9225 by 4665 panel.
  for (int k = 0; k < 9; ++k) {
    const int left = 200 + (k % 3) * (cellWidth + 150);
    const int top = 200 + (k / 3) * (cellHeight + 150);
    auto* frame = new platform::Shape(picMenu_);
    frame->setShape(0);
    frame->setBorderColor(kFrameGrey);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    name(indexed("fm3", k), frame);
    platform::MoveControl(*frame, left, top, cellWidth, cellHeight);
    const std::string picture = indexed("pm3", k);
    platform::ImageBox* icon = makePicture(picMenu_, picture, kMenuEntries[k].icon);
    // Centred in the cell: (2800 - 600) / 2 = 1100 from its left. The icon ends 700 below the
    // cell's top and the caption starts at 750, so they do not overlap.
    platform::MoveControl(*icon, left + (cellWidth - 600) / 2, top + 100, 600, 600);
    // The entry's icon runs its command as its caption does.
    icon->setCursor(Qt::PointingHandCursor);
    icon->onClick = [this, k] { main_->MAIN_MENU(k); };
    onMove(picture, [this, k] { main_->pm3_MouseMove(k); });
    const std::string n = indexed("lm3", k);
    platform::Label* label = makeLabel(picMenu_, n, kMenuEntries[k].caption, 9, false);
    label->setAlignment(2);
    label->setWordWrap(true);
    platform::setForeColour(*label, kFrameGrey);
    label->setCursor(Qt::PointingHandCursor);
    // Ends 1250 below the cell's top, within the cell height of 1300. Longer captions wrap, so a
    // change of font size or of this height can cut off their second line.
    platform::MoveControl(*label, left + 50, top + 750, cellWidth - 100, 500);
    label->onClick = [this, k] { main_->MAIN_MENU(k); };
    onMove(n, [this, k] { main_->lm3_MouseMove(k); });
    label->mouse.onMouseDown = [this, k](int, int, double, double) { main_->lm3_MouseDown(k); };
    label->mouse.onMouseUp = [this, k](int, int, double, double) { main_->lm3_MouseUp(k); };
  }
  // These frames have neither a place nor handlers here and stay hidden. Being registered, they
  // can be placed and shown by name.
  for (const char* decoration : {"fm33", "fm34", "fm36"}) {
    auto* frame = new platform::Shape(picMenu_);
    frame->setShape(0);
    frame->setBorderColor(kFrameGrey);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    name(decoration, frame);
    frame->hide();
  }
  platform::Label* version = makeLabel(picMenu_, "LVer", ProgramVersionText(), 8);
  platform::setForeColour(*version, kFrameGrey);
  // Starts at 4665 - 250 = 4415, just below the last row of cells, which ends at 4400.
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

// Works for widgets and menu items alike, and does nothing for an unknown name. A typing error in
// a name therefore shows up as a control that does not react, not as a failure.
void A_KVERON::setControlVisible(std::string_view n, bool visible) {
  if (QWidget* w = control(n)) {
    w->setVisible(visible);
  } else if (platform::MenuItem* m = menuItem(n)) {
    m->setVisible(visible);
  }
}

// Once loading has begun, the item for creating a base gives way to the one for automatic loading.
void A_KVERON::loadStarted() {
  setControlVisible(std::string_view("COZD"), false);
  setControlVisible(std::string_view("mnuIZAGR"), true);
}

// Shows or hides the table command, number 1, in all its views together: strip caption, menu panel
// cell, toolbar picture and the label over that picture. Leaving out the label would keep an
// invisible area that still runs the command.
void A_KVERON::baseRead(bool tableEntriesShown) {
  for (const char* c : {"MENU(1)", "lm3(1)", "pm3(1)", "lm33(1)", "fm3(1)", "Image7"})
    setControlVisible(std::string_view(c), tableEntriesShown);
}

void A_KVERON::loadTargetChanged(const std::string& caption) { menus_.at("ZAG_V")->setCaption(caption); }

// The start panel goes first, because it covers the toolbar and the strip captions. With the
// simple main menu the menu panel is hidden too, before rees() runs. PokMenu comes last, when
// visibility and caption are already set.
void A_KVERON::baseOpened(bool simpleMainMenu) {
  setControlVisible(std::string_view("PicO"), false);
  if (simpleMainMenu) {
    setControlVisible(std::string_view("PicMENU"), false);
    main_->rees();
  }
  setControlVisible(std::string_view("pm3(1)"), true);
  // The caption the load of this window's settings gave it: the start caption and the base.
  const model::WindowOptions& o = session().windowOptions;
  // An empty caption in the options leaves the window's present title as it is.
  if (!o.MainCaption.empty()) setCaption(o.MainCaption);
  main_->PokMenu();
}

void A_KVERON::showAnalysisMenuPicture() { setControlVisible(std::string_view("pm3(3)"), true); }

// ---- how the controls look ----

void A_KVERON::setControlEnabled(std::string_view n, bool enabled) {
  if (QWidget* w = control(n)) {
    w->setEnabled(enabled);
  } else if (platform::MenuItem* m = menuItem(n)) {
    m->setEnabled(enabled);
  }
}

// The position is relative to the control's parent and in twips, the units placeControl takes. An
// unknown name gives a default rectangle, so a caller cannot tell it from the result by an error.
services::TwipsRect A_KVERON::controlRect(std::string_view n) const {
  const QWidget* w = control(n);
  if (w == nullptr) return {};
  return {platform::twipsLeft(*w), platform::twipsTop(*w), platform::twipsWidth(*w), platform::twipsHeight(*w)};
}

void A_KVERON::placeControl(std::string_view n, int left, int top, int width, int height) {
  if (QWidget* w = control(n)) platform::MoveControl(*w, left, top, width, height);
}

void A_KVERON::setBold(std::string_view n, bool bold) {
  QWidget* w = control(n);
  if (w == nullptr) return;
  QFont f = w->font();
  // Setting a font makes Qt lay out and repaint the widget; repeated calls with the same weight
  // stop here.
  if (f.bold() == bold) return;
  f.setBold(bold);
  w->setFont(f);
}

void A_KVERON::setForeColour(std::string_view n, std::uint32_t colour) {
  if (QWidget* w = control(n)) platform::setForeColour(*w, colour);
}

void A_KVERON::setFrame(std::string_view n, int widthPixels, std::uint32_t colour) {
  // The cast yields null both for an unknown name and for a widget that is not a Shape, so one
  // test covers both cases.
  if (auto* shape = dynamic_cast<platform::Shape*>(control(n))) {
    shape->setBorderWidth(widthPixels);
    shape->setBorderColor(colour);
  }
}

void A_KVERON::setBorder(std::string_view n, bool on) {
  if (auto* label = dynamic_cast<platform::Label*>(control(n))) label->setBorder(on);
}

// The sunken frame gives a label the look of a held button. Releasing removes the frame
// altogether, including a border that was there before the press.
void A_KVERON::setPressed(std::string_view n, bool pressed) {
  if (auto* label = dynamic_cast<platform::Label*>(control(n)))
    label->setFrameStyle(pressed ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
}

// The menu panel may have a new size after a layout, and its backgrounds do not follow by
// themselves.
void A_KVERON::layoutDone(bool) { fitMenuBackgrounds(); }

// Measures the client area, which leaves out the menu bar and the title bar, so it is less than
// the height of the window.
int A_KVERON::innerHeight() const { return platform::pixelsToTwips(client_->height()); }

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

// The value -1 means "leave as it is", for each of the four separately: (-1, 0, -1, 1900) moves
// the window to the top and sets its height, but keeps left and width. A real coordinate of -1
// therefore cannot be requested.
void A_KVERON::placeWindow(int left, int top, int width, int height) {
  if (left != -1) setLeft(left);
  if (top != -1) setTop(top);
  if (width != -1) setWidth(width);
  if (height != -1) setHeight(height);
}

// True for a minimized or maximized window, whose size is set by its state and not by placement.
bool A_KVERON::windowStateFixed() const { return isMinimized() || isMaximized(); }

// Busy states nest: each call with true adds a cursor object and a call with false removes the
// latest one. After two calls with true and one with false, one is still held. A surplus false is
// ignored.
void A_KVERON::setBusyPointer(bool busy) {
  if (busy) {
    busy_.push_back(std::make_unique<platform::BusyCursor>());
  } else if (!busy_.empty()) {
    busy_.pop_back();
  }
}

// Probes the system locale instead of asking for its decimal sign. With a decimal comma 1.5 is
// written "1,5", and the two flags tell whether text with a point is accepted as a number as well.
// The values of the conversions are dropped; just the success flags count.
NumberLocale A_KVERON::numberLocale() const {
  const QLocale locale = QLocale::system();
  NumberLocale n;
  n.oneAndHalf = locale.toString(1.5).toStdString();
  locale.toDouble(QStringLiteral("1.5"), &n.acceptsPointOneAndHalf);
  locale.toDouble(QStringLiteral("1.1"), &n.acceptsPointOneOne);
  n.groupSeparator = locale.groupSeparator().toStdString();
  return n;
}

// Here and in the two methods below, k must be 0 to 5. Through at() another value, including a
// negative one, which becomes very large in the cast, throws instead of touching foreign memory.
std::string A_KVERON::recentLabelText(int k) const { return recent_.at(static_cast<std::size_t>(k))->caption(); }

void A_KVERON::setRecentLabelText(int k, const std::string& text) {
  recent_.at(static_cast<std::size_t>(k))->setCaption(text);
}

void A_KVERON::placeRecentLabel(int k, const services::TwipsRect& r) {
  platform::MoveControl(*recent_.at(static_cast<std::size_t>(k)), r.left, r.top, r.width, r.height);
}

// isHidden reports the label's own state. isVisible would also be false while the strip around it
// is hidden, and would then report the hint as switched off when it is not.
bool A_KVERON::deleteHintShown() const { return !control("Lud2")->isHidden(); }
void A_KVERON::setDeleteHintShown(bool shown) { control("Lud2")->setVisible(shown); }

// The check mark is the stored state read here, and it is refreshed from the program settings each
// time the file menu opens.
bool A_KVERON::autoLoadChecked() const { return menus_.at("mnuIZAGR")->checked(); }
void A_KVERON::setAutoLoadChecked(bool checked) { menus_.at("mnuIZAGR")->setChecked(checked); }

void A_KVERON::setJournalTimer(bool enabled, int intervalMs) {
  // The interval is set before the timer is enabled, so the first tick already comes after the new
  // time.
  timer_->setInterval(intervalMs);
  timer_->setEnabled(enabled);
}

// load() creates the window if needed; the result tells the caller whether there was a window to
// show.
bool A_KVERON::showWindow(std::string_view className) {
  platform::Form* form = registry().load(className);
  if (form == nullptr) return false;  // a window not built into this program
  form->Show();
  return true;
}

void A_KVERON::unloadWindow(std::string_view className) {
  // Uses find() and not load(), so that a window that is not loaded is not created just to be
  // unloaded.
  if (platform::Form* form = registry().find(className)) registry().unload(*form);
}

bool A_KVERON::showFormByCode(int code) { return platform::ShowFormByCode(session(), code); }

void A_KVERON::fillHelpSections() { registry().get<Aopis>().AAA(); }

// The table editor opens in questionnaire mode through its own entries: with the column
// panel for the data-and-questionnaire command, without it for the questionnaire's editor.
void A_KVERON::tableQuestionnaireMode(bool columnPanel) {
  if (columnPanel) table::openTableDataAndQuestionnaire(session());
  else table::openTableQuestionnaireEditor(session());
}

// The settings window is reached through its form code; until it is part of the program the
// main window's settings commands show nothing.
void A_KVERON::showSettingsStrip(int width) {
  platform::Form* settings = registry().load("NASTR_NAUKA");
  if (settings == nullptr) return;
  // The width is set before the window appears, so it does not change size in front of the user.
  settings->setWidth(width);
  settings->Show();
}

bool A_KVERON::showSaveChanges(bool modal) { return settings::TEXsave::open(session(), modal); }

void A_KVERON::LoadDocumentTable(model::Session& s) {
  // The hook has no return value, so a failure is passed on through the session. The flag is set
  // here on failure and left alone on success; clearing it is up to other code.
  if (!documents::LoadDocumentTable(s)) s.storage.ReadFailed = 1;
}

void A_KVERON::passwordRequested() {
  // A dialog of the window that opens the base: above it and active.
  if (platform::Form* prompt = registry().load(settings::PATROL::ClassName)) platform::ShowAsDialog(*prompt);
}

// The base could not be read and has no automatic copy: the recovery window restores it.
void A_KVERON::recoveryNeeded() {
  // The static cast relies on the registry returning a Vosst for that class name. A null result
  // stays null through the cast and is caught by the next test.
  auto* recovery = static_cast<exchange::Vosst*>(registry().load(exchange::Vosst::ClassName));
  if (recovery == nullptr) return;
  // The path is handed over before the window is shown, so it opens already knowing which base
  // failed.
  recovery->setFailingBase(session().storage.paths.BasePath);
  recovery->Show();
}

void A_KVERON::passwordSecondsLeft(double seconds) {
  // The countdown reaches a password window that is already loaded; if there is none, the value is
  // dropped and no window is created.
  if (auto* prompt = dynamic_cast<settings::PATROL*>(registry().find(settings::PATROL::ClassName)))
    prompt->setSecondsLeft(seconds);
}

void A_KVERON::settingsSection(int section) {
  // The method is called by its name through Qt, so this code needs no header of the settings
  // window. The name and the int argument must match an invokable method there, as a mismatch
  // shows up at run time and not when compiling. The direct connection makes the call finish
  // before this method returns.
  if (platform::Form* settings = registry().find("NASTR_NAUKA"))
    QMetaObject::invokeMethod(settings, "S_NASTR_NAUKA", Qt::DirectConnection, Q_ARG(int, section));
}

// Returns an adapter that is a member of this window, so the caller must not delete it or keep it
// longer than the window. Null means that the card window is not loaded.
CardJournalPoll* A_KVERON::loadedCard() { return registry().find(card::A_A::ClassName) ? &loadedCard_ : nullptr; }

bool A_KVERON::LoadedCard::cardOpen() const {
  // Both conditions are needed: the window may be loaded while no card is open, and the flag alone
  // does not show that there is a window to call.
  return window_.registry().find(card::A_A::ClassName) != nullptr && window_.session().cardState.CardOpen == 1;
}

void A_KVERON::LoadedCard::IZM_Schit() {
  // The card is looked up again at each call, because it may have been unloaded since the adapter
  // was handed out.
  if (auto* card = dynamic_cast<card::A_A*>(window_.registry().find(card::A_A::ClassName))) card->IZM_Schit();
}

// ---- the window's events ----

void A_KVERON::onLoad() {
  // The hooks are set before Form_Load, so that requests made through the session during loading
  // already reach this window.
  session().setShellHooks(this);
  session().setLoadHooks(this);
  platform::setTwipsGeometry(*this, 0, 0, kStripWidth, kStripHeight - 300);
  // Both labels were made in the constructor, and the casts are not checked, so renaming either
  // one means changing it here too. Copying the text keeps the version in the strip the same as in
  // the menu panel.
  static_cast<platform::Label*>(control("LVer0"))
      ->setCaption(static_cast<platform::Label*>(control("LVer"))->caption());
  main_->Form_Load();
}

void A_KVERON::onActivate(bool first) {
  // The first activation's work runs once the load that showed the window has returned.
  if (first) later([this] { main_->Form_Activate(); });
}

void A_KVERON::onResize() { main_->Form_Resize(); }

void A_KVERON::onUnload() {
  // Runs while the hooks are still set, so that closing work can use them. They are removed
  // afterwards, before the window goes away.
  main_->Form_Unload();
  detachHooks();
}

}  // namespace shell
