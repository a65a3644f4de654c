/*
 * Builds the settings window in code and connects its controls to the settings. The constructor
 * makes the strip of section labels and the numbered panels, filing controls by name in checks_,
 * texts_, lists_, combos_ and named_. Loading reads the settings and fills the controls under
 * those names. After that an event passes the control's name and value to setCheck, setText or
 * setList, and the effect bits they return tell apply what to redraw. SettingsFrame is given the
 * window and handles section clicks, password keys and closing.
 */
#include "settings/forms/NASTR_NAUKA.h"

#include <QFontMetrics>
#include <QMetaObject>
#include <algorithm>

#include "documents/template_lists.h"
#include "model/session.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "services/new_bases.h"
#include "services/structure_save.h"
#include "services/settings_gate.h"
#include "settings/archive_section.h"
#include "settings/card_form_settings.h"
#include "settings/forms/BlankLayoutPanel.h"
#include "settings/forms/PageSetPanel.h"
#include "settings/forms/TEXsave.h"
#include "settings/settings_controls.h"
#include "table/forms/TEXBASE.h"
#include "table/table_editor.h"

namespace settings {

namespace {

constexpr int kRowHeight = 330;
constexpr int kCaptionWidth = 8600;
constexpr int kControlLeft = 8800;
constexpr int kControlWidth = 4800;
constexpr std::uint32_t kPanelColour = platform::rgbNumber(224, 224, 224);
// A twip is 1/1440 of an inch, so at 96 pixels to the inch one pixel is 15 twips.
constexpr int kTwipsPerPixel = 15;

// The height in twips a caption needs in the given font when it wraps at the given width,
// at least the given minimum.
int wrappedHeight(const QFont& font, const std::string& caption, int widthTwips, int minimum) {
  // The width is turned into pixels, 2800 twips being 186, and the tall rectangle leaves room for
  // as many lines as the wrapping needs.
  const QRect r = QFontMetrics(font).boundingRect(QRect(0, 0, widthTwips / kTwipsPerPixel, 10000), Qt::TextWordWrap,
                                                  QString::fromStdString(caption));
  // Four pixels are added before converting back. A text 14 pixels high gives 270 twips, so a
  // minimum of 300 wins; one 28 pixels high gives 480.
  return std::max(minimum, (r.height() + 4) * kTwipsPerPixel);
}

// The width in twips a one-line caption needs in the given font, with a margin each side.
int lineWidth(const QFont& font, const std::string& caption) {
  // The 16 extra pixels are both margins together: a caption 100 pixels wide gives 1740 twips.
  return (QFontMetrics(font).horizontalAdvance(QString::fromStdString(caption)) + 16) * kTwipsPerPixel;
}

}  // namespace

// Only builds the controls; their values come in onLoad. The frame is created first because the
// handlers set up in buildStrip call it.
NASTR_NAUKA::NASTR_NAUKA(model::Session& session) : Form(session, ClassName) {
  Form::setCaption(kSettingsCaption);
  setBorderStyle(BorderStyle::Sizable);
  platform::setTwipsGeometry(*this, 600, 600, 4210, kWindowHeight);
  frame_ = std::make_unique<SettingsFrame>(session, *this);
  buildStrip();
  buildPanels();
}

NASTR_NAUKA::~NASTR_NAUKA() = default;

// A named label is filed in named_ so that later code can find it; an empty name leaves it out.
// Names must be unique, since a second label with the same name would replace the first in the
// map. The parent widget owns the label.
platform::Label* NASTR_NAUKA::addLabel(QWidget* parent, const std::string& name, const std::string& caption, int left,
                                       int top, int width, int height) {
  auto* l = new platform::Label(parent);
  l->setCaption(caption);
  l->setWordWrap(true);
  l->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*l, left, top, width, height);
  if (!name.empty()) named_[name] = l;
  return l;
}

// The strip is laid out downwards with a running top, which moves on by the measured height of
// each caption, so a longer text pushes the following controls down.
void NASTR_NAUKA::buildStrip() {
  shMenu_ = new platform::Shape(this);
  shMenu_->setBorderColor(platform::rgbNumber(0, 0, 255));
  shMenu_->setBorderWidth(2);
  shMenu_->hide();
  int top = 200;
  for (const SectionRow& row : settingsSections()) {
    const QFont font = platform::makeFont("Arial", 9);
    const int height = wrappedHeight(font, row.label, 2800, 300);
    platform::Label* l = addLabel(this, "", row.label, 300, top, 2800, height);
    // addLabel sets an 8 point font, but the height was measured for 9 points, so the measured
    // font is put back.
    l->setFont(font);
    const int index = row.index;
    l->onClick = [this, index] { S_NASTR_NAUKA(index); };
    l->onHover = [l](bool entered) { l->setFont(platform::makeFont("Arial", 9, entered)); };
    l->setVisible(row.labelShown);
    // Hidden sections are stored too: frameSectionLabel finds a label by its position, and leaving
    // one out would shift those after it. They take no space on the strip, as top moves only for
    // shown ones.
    labels_.push_back(l);
    if (row.labelShown) top += height + 120;
  }
  top += 200;
  // The strip is narrow: a switch's caption wraps in a label beside its box, and a click on
  // the caption switches the box as a click on the box does.
  const auto stripCheck = [&](const std::string& name, const std::string& caption) {
    auto* c = new platform::CheckBox(this);
    platform::setTwipsGeometry(*c, 300, top, 300, 300);
    c->mouse.onMouseUp = [this, name](int, int, double, double) { checkMouseUp(name); };
    checks_[name] = c;
    const QFont font = platform::makeFont("Arial", 8);
    const int height = wrappedHeight(font, caption, 2500, 300);
    platform::Label* l = addLabel(this, name + ".caption", caption, 600, top + 15, 2500, height);
    l->setFont(font);
    l->onClick = [this, c, name] {
      // The caption is a separate label and stays clickable when its box is disabled, so the box's
      // state has to be checked here.
      if (!c->isEnabled()) return;
      // The box is flipped before checkMouseUp, because that reads the new value from the box.
      c->setValue(c->value() != 0 ? 0 : 1);
      checkMouseUp(name);
    };
    top += height + 60;
  };
  stripCheck("ChOtklRed", "Скрыть ярлыки настройки на формах");
  stripCheck("ChImpExp", "Скрыть В МЕНЮ <данные> опции ЭКСПОРТА");
  stripCheck("ChOtklTabl", "Скрыть ярлыки табличной формы");
  stripCheck("Fheit", "1920 х 1080");
  top += 200;
  platform::Label* anket = addLabel(this, "Label7", "Анкетный редактор параметров", 300, top, 2800, 300);
  anket->setBorderOnHover(true);
  anket->onClick = [this] { S_NASTR_NAUKA(11); };
  top += 360;
  platform::Label* table = addLabel(this, "Label46", "Табличный редактор параметров", 300, top, 2800, 300);
  table->setBorderOnHover(true);
  table->onClick = [this] { S_NASTR_NAUKA(12); };
  top += 360;
  // The blank layout: no section label leads to it, so the strip has its own.
  platform::Label* blanks = addLabel(this, "Nastr_form", "бланки", 300, top, 2800, 300);
  blanks->setBorderOnHover(true);
  blanks->onClick = [this] { Nastr_form_Click(); };
  top += 500;
  addLabel(this, "La77", "", 300, top, 2800, 300);

  // The password cover. It is a child of the window rather than of a panel, so it can lie over the
  // strip and the open panel alike.
  roxr_ = new platform::Panel(this);
  roxr_->setAutoFillBackground(true);
  platform::setBackColour(*roxr_, kPanelColour);
  addLabel(roxr_, "", "Введите пароль", 600, 600, 3000, 300)->setFont(platform::makeFont("Arial", 10, true));
  toxr_ = new platform::TextBox(roxr_);
  toxr_->setEchoMode(QLineEdit::Password);
  platform::setTwipsGeometry(*toxr_, 600, 1000, 3000, 330);
  // The whole text is passed on after each key, so no confirming key or button is involved here.
  toxr_->keys.onKeyUp = [this](int&, int) { frame_->Toxr_KeyUp(toxr_->text()); };
  roxr_->hide();
}

// The name links the control to its setting: checkMouseUp gives it to setCheck, and fill gives it
// to checkValue. The top is passed by reference and moves to the next row, so the order of the
// calls is the order on the panel.
void NASTR_NAUKA::addCheck(int panel, const std::string& name, const std::string& caption, int& top) {
  auto* c = new platform::CheckBox(panels_[static_cast<std::size_t>(panel)]);
  c->setCaption(caption);
  c->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*c, 200, top, kCaptionWidth + kControlWidth, 300);
  c->mouse.onMouseUp = [this, name](int, int, double, double) { checkMouseUp(name); };
  checks_[name] = c;
  top += kRowHeight;
}

void NASTR_NAUKA::addText(int panel, const std::string& name, const std::string& caption, int& top, bool password) {
  QWidget* p = panels_[static_cast<std::size_t>(panel)];
  const int height = wrappedHeight(platform::makeFont("Arial", 8), caption, kCaptionWidth, 300);
  addLabel(p, "", caption, 200, top, kCaptionWidth, height);
  auto* t = new platform::TextBox(p);
  if (password) t->setEchoMode(QLineEdit::Password);
  platform::setTwipsGeometry(*t, kControlLeft, top, kControlWidth, 300);
  t->keys.onKeyUp = [this, name](int&, int) { textKeyUp(name); };
  texts_[name] = t;
  // Leaves 30 twips below the caption: a height of 300 moves the next row by 330, one of 480 by
  // 510.
  top += height + kRowHeight - 300;
}

void NASTR_NAUKA::addList(int panel, const std::string& name, const std::string& caption, int& top, int height) {
  QWidget* p = panels_[static_cast<std::size_t>(panel)];
  addLabel(p, "", caption, 200, top, kCaptionWidth, height);
  auto* l = new platform::ListBox(p);
  platform::setTwipsGeometry(*l, kControlLeft, top, kControlWidth, height);
  // Reacts to the mouse button, not to a change of selection, so filling the list in code does not
  // count as a choice.
  l->mouse.onMouseUp = [this, name](int, int, double, double) { listClick(name); };
  lists_[name] = l;
  top += height + 60;
}

void NASTR_NAUKA::addCombo(int panel, const std::string& name, const std::string& caption, int& top) {
  QWidget* p = panels_[static_cast<std::size_t>(panel)];
  addLabel(p, "", caption, 200, top, kCaptionWidth, 300);
  auto* c = new platform::ComboBox(false, p);
  platform::setTwipsGeometry(*c, kControlLeft, top, kControlWidth, 315);
  c->onClick = [this, name] { listClick(name); };
  combos_[name] = c;
  top += kRowHeight + 30;
}

// The button is a bordered label. It is filed in named_ like other named labels, which is how CCom
// is disabled and enabled later. A long caption widens it beyond 5000 twips instead of being cut.
void NASTR_NAUKA::addButton(int panel, const std::string& name, const std::string& caption, int& top,
                            std::function<void()> onClick) {
  const QFont font = platform::makeFont("Arial", 9, true);
  platform::Label* b = addLabel(panels_[static_cast<std::size_t>(panel)], name, caption, 200, top,
                                std::max(5000, lineWidth(font, caption)), 330);
  b->setBorder(true);
  b->setFont(font);
  b->QLabel::setAlignment(Qt::AlignCenter);
  b->onClick = std::move(onClick);
  top += kRowHeight + 60;
}

void NASTR_NAUKA::buildPanels() {
  // The position in panels_ is the panel's number, used by showPanel and the add functions, so all
  // panels must exist before the first control is added.
  for (int i = 0; i < kPanelCount; ++i) {
    auto* p = new platform::Panel(this);
    p->setAutoFillBackground(true);
    p->setBorder(true);
    platform::setBackColour(*p, kPanelColour);
    p->hide();
    panels_.push_back(p);
  }
  // ---- 0: general ----
  int top = 200;
  addLabel(panels_[0], "Label10", "папка базы:", 200, top, 13600);
  top += kRowHeight;
  addLabel(panels_[0], "Label14", " папка системы:", 200, top, 13600);
  top += kRowHeight;
  addLabel(panels_[0], "", "Пунктов анкеты:", 200, top, 2000);
  addLabel(panels_[0], "LabKA", "", 2300, top, 1200);
  addLabel(panels_[0], "", "Записей:", 3700, top, 1200);
  addLabel(panels_[0], "LabKR", "", 5000, top, 1500);
  top += kRowHeight + 60;
  addCheck(0, "AVTOzag", "загружать базу автоматически", top);
  addCheck(0, "ChNoMenu", "скрыть главное меню", top);
  addCheck(0, "ChPuti", "скрыть путь базы на главном меню", top);
  addText(0, "Tex7", "расширение базы:", top);
  addText(0, "TNom_k", "№ компьютера:", top);
  addText(0, "TO1file2", "второй сетевой путь папки базы:", top);
  addCombo(0, "Combo1", "Базу загружать в :", top);
  addCheck(0, "ChCopFix", "Вести журнал изменений - ярлык на анкетной форме:", top);
  addCheck(0, "ChVklOpl", "Включить форму оплаты (data select в данные)", top);
  addText(0, "Text2", "+ пустых при загрузке для добавления новых пунктов анкеты:", top);
  addText(0, "Text3", "+ зарезервировано для новых записей после загрузки базы = новых за день ( x 2 ):", top);
  top += 100;
  // addButton moves top on, so the button's place is remembered for the red frame.
  const int clearTop = top;
  addButton(0, "CDALL", "ОЧИСТИТЬ ВСЕ ДАННЫЕ В БАЗЕ", top, [this] { CDALL_Click(); });
  sh00_ = new platform::Shape(panels_[0]);
  sh00_->setBorderColor(platform::rgbNumber(255, 0, 0));
  sh00_->setBorderWidth(2);
  // The frame starts 80 twips above the button and ends 80 below it: 330 + 2 x 80 = 490.
  platform::setTwipsGeometry(*sh00_, 100, clearTop - 80, 5200, 490);
  sh00_->hide();
  addButton(0, "Cexpp", "Э К С П О Р Т ДАННЫХ", top, [this] { platform::ShowFormByCode(session(), 34); });
  texts_["TO1file2"]->onDblClick = [this] { apply(pathBoxDoubleClick(session(), "TO1file2")); };

  // ---- 2: the card form ----
  top = 200;
  // Remembered before the two numbering rows are added, because the red frame encloses both.
  const int idTop = top;
  addCheck(2, "ABTO_IST9", "автонумерация ID", top);
  addCheck(2, "NUM_IST_DEN", "год мес день + N (порядковая за день)", top);
  image8_ = new platform::Shape(panels_[2]);
  image8_->setBorderColor(platform::rgbNumber(255, 0, 0));
  image8_->setBorderWidth(2);
  // Two rows of 330 and 60 twips more make 720, starting 60 above the first row.
  platform::setTwipsGeometry(*image8_, 100, idTop - 60, 13400, 2 * kRowHeight + 60);
  image8_->hide();
  addCheck(2, "AVTO_DATA9", "авто-проcтавление текущей даты", top);
  addCheck(2, "AVPodst", "отключить анкетную автоподстановку ПО УМОЛЧАНИЮ", top);
  addCheck(2, "CZagl", "ФИО - все заглавные", top);
  addCheck(2, "Nisto", "добавить панель списка + панель количества обращений с одним № ID", top);
  addCheck(2, "Spi_dni",
           "<список по дням> + добавить числовой параметр авто-нумерации за день(создайте и укажите здесь): ", top);
  // Stands where other rows have a plain caption, but shows the chosen parameter's name, so it is
  // named and clickable. A click brings the list up under it.
  platform::Label* lp = addLabel(panels_[2], "Lp(3)", "", 200, top, kCaptionWidth, 300);
  lp->setBorder(true);
  lp->onClick = [this] { Lp_Click(); };
  {
    // Made by hand because addCombo would add a caption of its own. Filing it in combos_ still
    // lets fill and listClick treat it like the others.
    auto* c = new platform::ComboBox(false, panels_[2]);
    platform::setTwipsGeometry(*c, kControlLeft, top, kControlWidth, 315);
    c->setToolTip("задайте парам. авто-нумерации");
    c->onClick = [this] { listClick("Compunkt"); };
    combos_["Compunkt"] = c;
  }
  top += kRowHeight + 30;
  addCheck(2, "ChAvtoRazd", "авто-вставка разделителя", top);
  addText(2, "TTavtoRazd", "разделитель", top);
  addText(2, "NN_AvtoRazd", "после №", top);
  addText(2, "TxtDEL",
          "МАХ кол символов в текстовой ячейке для полной очистки текстовых параметров по клавише DEL:", top);
  addCheck(2, "ChAV_FIO", "вкл Авто-поиск по ФАМИЛИИ", top);
  platform::Label* smas =
      addLabel(panels_[2], "SMAS", "создаю массив автопоиска дождитесь конца операции", 6000, top - kRowHeight, 6000);
  smas->hide();
  addCheck(2, "Ch_A2", "запретить добавл новых записей (только просмотр)", top);
  addCheck(2, "ChVis_O1", "убрать ссылку-путь базы вверху формы АНКЕТА", top);
  top += 100;
  for (int k = 0; k < 2; ++k) {
    platform::Label* l =
        addLabel(panels_[2], "LRedakt(" + std::to_string(k) + ")",
                 listItems(session(), "LRedakt")[static_cast<std::size_t>(k)], 200 + k * 3000, top, 2800, 330);
    // The background must be painted, since the colours set by colourKeyModes are what marks the
    // chosen mode.
    l->setTransparent(false);
    l->onClick = [this, k] { LRedakt_Click(k); };
  }
  top += kRowHeight + 60;
  addLabel(panels_[2], "", "редактор 1: стрелки влево и вправо двигают курсор внутри ячейки", 200, top, 13000);
  top += kRowHeight;
  addLabel(panels_[2], "", "редактор 2: стрелки влево и вправо переходят к предыдущей и следующей записи", 200, top,
           13000);

  // ---- 3: the card's page set ----
  pageSet_ = std::make_unique<PageSetPanel>(*panels_[3], session());
  // ---- the blank layout ----
  picBlank_ = new platform::Panel(this);
  // This panel is not in panels_, so showPanel cannot open it; Nastr_form_Click shows it and
  // hidePanels hides it separately.
  picBlank_->setAutoFillBackground(true);
  picBlank_->setBorder(true);
  platform::setBackColour(*picBlank_, kPanelColour);
  picBlank_->hide();
  blank_ = std::make_unique<BlankLayoutPanel>(*picBlank_, session());

  // ---- 4: protection ----
  top = 200;
  addCheck(4, "OtklAll", "Отключить все кроме окна работы с данными", top);
  addCheck(4, "CKodik", "Шифровать базу данных на диcке", top);
  addText(4, "BOXP0", "пароль на настройки (цифры):", top, true);
  addText(4, "PAROL_BASE", "пароль на базу (цифры):", top, true);
  addText(4, "BOXP", "единый пароль на изменение для реж. \"запрет изменений\":", top, true);
  addList(4, "ListLok", "Режимы ограничения внесения изменений:", top, 800);
  addCheck(4, "SkrDT", "скрывать данные", top);
  addList(4, "VIIII",
          "1. Укажите здесь качественный параметр списка ИСПОЛНИТЕЛЕЙ  которым нужна опция ограничивать  просмотр "
          "отдельных записей",
          top);
  {
    addLabel(panels_[4], "", "Сброс паролей", 200, top, kCaptionWidth, 300);
    // Built apart from addList because it allows several selected rows. fill passes over it, and
    // fillUsers supplies both its items and their selection.
    auto* users = new platform::ListBox(panels_[4]);
    users->setSelectionMode(QAbstractItemView::MultiSelection);
    platform::setTwipsGeometry(*users, kControlLeft, top, kControlWidth, 1200);
    users->mouse.onMouseUp = [this](int, int, double, double) { VIIII_2_Click(); };
    lists_["VIIII_2"] = users;
    top += 1260;
  }
  addButton(4, "CCom", "обнулить пароли", top, [this] { CCom_Click(); });
  addList(4, "Cvideo", "2.СОЗДАЙТЕ в конце анкеты качественный пункт <ЗАПРЕТ ПРОСМОТРА> и УКАЖИТЕ ЕГО ЗДЕСЬ", top);

  // ---- 5: payment ----
  top = 200;
  addCheck(5, "Vkl_Opl_k", "ВКЛЮЧИТЬ режим дополнительной регистрации оплаты", top);
  addCheck(5, "AVTO_opla", "автоматическая регистрация оплаты", top);
  addList(5, "List_Vid", "Создайте и укажите здесь кач. пункт ВИД ОПЛАТЫ СОЗДАЕТСЯ АВТОМАТИЧЕСКИ при установке прайса",
          top, 2400);
  addText(5, "TJ1opl", "№ начала позиций прайса:", top);
  addButton(5, "Command2", "УСТАНОВИТЬ ПРАЙС", top, [this] {
    if (session().loadFlags.BaseLoaded < 1) services::OfferNewBase(session(), nullptr);
    // Tested again because the offer of a new base may end without one; the price window opens
    // only over a loaded base.
    if (session().loadFlags.BaseLoaded >= 1)
      if (platform::Form* f = registry().load("STA_OPL_ZAGR")) f->Show();
  });

  // ---- 6: export ----
  top = 200;
  addCheck(6, "ChVKL_XLS", "ОТКЛЮЧИТЬ автоматический экспорт документа EXCEL  при открытии", top);
  addCheck(6, "ChOTKL_VORTELA2", "ОТКЛЮЧИТЬ автоматический экспорт документа VORTELA  при открытии", top);
  addCheck(6, "ChVKLjsonE", "ВКЛЮЧИТЬ авто-экспорт данных JSON при ОТКРЫТИИ документа EXCEL", top);
  addCheck(6, "ChVKLjsonP", "ВКЛЮЧИТЬ авто-экспорт данных JSON при ОТКРЫТИИ документа VORTELA", top);
  addCheck(6, "ChExK", "Показать ярлык РУЧНОГО сброса данных JSON  на анкетной форме", top);
  addCheck(6, "CVKL_Gis", "ВКЛЮЧИТЬ ЭКСПОРТ", top);
  addText(6, "TPre_File", "префикс базы отделения - передняя приставка к наим. файла (префикс + ID №)", top);
  addText(6, "TO1file3", "Cетевой путь экспорта данных в формате JSON:", top);
  addText(6, "TO1file4", "Cетевая папка архива документов EXCEL:", top);
  addText(6, "TVortela", "сетевая папка архива документов VORTELA:", top);
  addText(6, "Text1", "Диапазон сброса данных в формате JSON", top);
  {
    // A fixed lower bound beside the range box. It is in no map, so fill does not overwrite it.
    // The row above has already moved top on, hence the step back by one row.
    auto* t0 = new platform::TextBox(panels_[6]);
    t0->setText("0 ...");
    t0->setEnabled(false);
    platform::setTwipsGeometry(*t0, kControlLeft - 1000, top - kRowHeight, 900, 300);
  }
  for (const char* name : {"TO1file3", "TO1file4"}) {
    const std::string n = name;
    // A pasted path is taken as well, once it is not empty.
    texts_[n]->onChange = [this, n] {
      // An empty text is passed over only here; emptying the box with the keyboard still reaches
      // setText through the key handler from addText.
      if (!texts_[n]->text().empty()) apply(setText(session(), n, texts_[n]->text()));
    };
    texts_[n]->onDblClick = [this, n] { apply(pathBoxDoubleClick(session(), n)); };
  }

  // ---- 7: the document archive ----
  top = 200;
  addText(7, "Tnomprot",
          "1. Создать в анкете базы данных числовой параметр и здесь указать его порядковый  номер для "
          "автоматической записи номера количества редакций документа",
          top);
  addButton(7, "PutiGis", "Указать путь архива (создать шаблоны документов по меню) ", top,
            [this] { PutiGis_Click(); });
  addText(7, "Txtbl2", "сетевая папка архива документов VORTELA:", top);
  addLabel(panels_[7], "", "3. Создать-обновить архив ЗРТ  VORTELA  (можно задать выборочный диапазон):", 200, top,
           kCaptionWidth);
  // The range boxes are filed in texts_ but get no key handler, so typing in them changes no
  // setting. fill skips them as well, which keeps the typed range across refills.
  for (int k = 0; k < 2; ++k) {
    auto* t = new platform::TextBox(panels_[7]);
    t->setText(k == 0 ? kArchiveFirstText : kArchiveLastText);
    platform::setTwipsGeometry(*t, kControlLeft + k * 1300, top, 1200, 300);
    texts_[k == 0 ? "TT1" : "TT2"] = t;
  }
  top += kRowHeight;
  addButton(7, "SOOZ", "Создать весь архив документов для ЗРТ VORTELA", top, [this] { SOOZ_Click(); });
  addButton(7, "GisOpen", "Отправить неотправленные", top, [this] {
    if (platform::Form* gis = platform::windowsOf(session()).load("GIS")) gis->Show();
  });
  addCheck(7, "ChOTKL_VORTELA", "ОТКЛЮЧИТЬ автоматический экспорт документа VORTELA", top);
  addCheck(7, "ChAvto", "ВКЛЮЧИТЬ авто-экспорт данных JSON при создании документа VORTELA", top);
  // Hidden but still in checks_, so fill keeps its value up to date.
  checks_["ChAvto"]->hide();

  // Disabled until the load.
  for (const char* name : {"VIIII", "ListLok"}) lists_[name]->setEnabled(false);
  // onLoad enables these again, with the lists above and the password button below. ChNoMenu is
  // the exception: fill enables it only while the base is set to load automatically.
  for (const char* name : {"BOXP", "PAROL_BASE"}) texts_[name]->setEnabled(false);
  for (const char* name : {"SkrDT", "ChNoMenu"}) checks_[name]->setEnabled(false);
  named_["CCom"]->setEnabled(false);
}

// ---- loading and showing ----

void NASTR_NAUKA::onLoad() {
  model::Session& s = session();
  // The settings are read and prepared before any control is filled, since fill takes its values
  // from the session.
  frame_->loadSettings();
  prepareFill(s);
  for (const char* name : {"VIIII", "ListLok"}) lists_[name]->setEnabled(true);
  for (const char* name : {"BOXP", "PAROL_BASE"}) texts_[name]->setEnabled(true);
  checks_["SkrDT"]->setEnabled(true);
  named_["CCom"]->setEnabled(true);
  // The first fill also builds the items of the lists; the later ones from apply only renew values
  // and selections.
  fill(true);
  pageSet_->load();
  blank_->Nastr_form_Click();
  named_["Label10"]->setCaption("папка базы: " + s.storage.paths.BasePath);
  named_["Label14"]->setCaption(" папка системы: " + s.paths().programFolder());
  // A locked window shows its lock at once, whoever opened it.
  if (!services::settingsOpenFreely(s)) Show();
  // Comes after Show, because the cover takes its size from the window and the focus goes to the
  // password box.
  frame_->lockIfNeeded();
  // Set last, so that a resize during the load reaches resizePlan as one of a window not loaded
  // yet.
  loadedFlag_ = true;
}

// Copies the session's settings into the controls. With lists true the items are rebuilt as well;
// with false only the selected index changes. The guards are held while values are set, so that a
// refill is not taken for the user's input.
void NASTR_NAUKA::fill(bool lists) {
  model::Session& s = session();
  for (auto& [name, box] : checks_) {
    platform::Silently quiet(*box);
    box->setValue(checkValue(s, name));
  }
  checks_["ChNoMenu"]->setEnabled(s.programSettings.AutoLoadBase != 0);
  checks_["ChOTKL_VORTELA2"]->setValue(checkValue(s, "ChOTKL_VORTELA2"));
  for (auto& [name, box] : texts_) {
    // The archive range is no stored setting, so a refill must leave what the user typed.
    if (name == "TT1" || name == "TT2") continue;
    platform::Silently quiet(*box);
    box->setText(textValue(s, name));
  }
  for (auto& [name, l] : lists_) {
    // Its items and multiple selection come from userList, through fillUsers below.
    if (name == "VIIII_2") continue;
    platform::Silently quiet(*l);
    if (lists) {
      l->Clear();
      for (const std::string& item : listItems(s, name)) l->AddItem(item);
    }
    l->setListIndex(listIndex(s, name));
  }
  for (auto& [name, c] : combos_) {
    platform::Silently quiet(*c);
    if (lists) {
      c->Clear();
      for (const std::string& item : listItems(s, name)) c->AddItem(item);
    }
    c->setListIndex(listIndex(s, name));
  }
  fillUsers();
  showDayCounter();
  colourKeyModes();
  showGeneralCounts();
}

// Reads the user list anew, so it can be called after any change of passwords or of the chosen
// parameter. The items and the selected marks run in parallel, one mark for each item.
void NASTR_NAUKA::fillUsers() {
  platform::ListBox& users = *lists_["VIIII_2"];
  platform::Silently quiet(users);
  const UserList l = userList(session());
  users.Clear();
  for (std::size_t k = 0; k < l.items.size(); ++k) {
    users.AddItem(l.items[k]);
    users.item(static_cast<int>(k))->setSelected(l.selected[k]);
  }
  users.setVisible(l.shown);
}

void NASTR_NAUKA::showDayCounter() {
  // The name and the list belong to the list by days, so both disappear while that mode is off.
  const bool shown = session().header.ListDayMode != 0;
  named_["Lp(3)"]->setCaption(dayCounterName(session()));
  named_["Lp(3)"]->setVisible(shown);
  combos_["Compunkt"]->setVisible(shown);
}

void NASTR_NAUKA::colourKeyModes() {
  const KeyModeColours c = LRED77(session());
  for (int k = 0; k < 2; ++k) {
    platform::Label& l = *named_["LRedakt(" + std::to_string(k) + ")"];
    platform::setBackColour(l, c.back[k]);
    platform::setForeColour(l, c.fore[k]);
  }
}

void NASTR_NAUKA::showGeneralCounts() {
  const model::Base& b = session().base;
  named_["LabKA"]->setCaption(std::to_string(b.ParamCount));
  named_["LabKR"]->setCaption(std::to_string(b.RecordCount));
  for (const char* name : {"Text2", "Text3"}) {
    platform::Silently quiet(*texts_[name]);
    texts_[name]->setText(textValue(session(), name));
  }
}

void NASTR_NAUKA::onActivate(bool) {
  frame_->activate();
  // The version is read from the main window's label by object name and property, without knowing
  // its class. If the window or the label is missing, the caption stays as it was.
  if (platform::Form* main = registry().find("A_KVERON"))
    if (QObject* version = main->findChild<QObject*>("LVer"))
      named_["La77"]->setCaption(version->property("text").toString().toStdString());
}

void NASTR_NAUKA::onResize() {
  const bool sized = isMinimized() || isMaximized();
  // The plan is worked out from the current size and only then applied. An ignored plan changes
  // nothing, and an absent width leaves the window's or the panels' width alone.
  const ResizePlan r = resizePlan(Width(), Height(), session().windowOptions.FullHdLayout, loadedFlag_, sized);
  if (r.ignore) return;
  if (r.width) setWidth(*r.width);
  // Setting the height can raise another resize, so it is set only when it differs and the calls
  // come to rest.
  if (Height() != r.height) setHeight(r.height);
  for (platform::Panel* p : panels_) {
    platform::setTwipsHeight(*p, r.panelHeight);
    if (r.panelWidth) platform::setTwipsWidth(*p, *r.panelWidth);
  }
  pageSet_->resized(r.grid3Height, r.grid4Height, r.footTop, r.pictTop);
  // A visible cover has to follow the window's inner size, or enlarging the window would uncover
  // controls.
  if (roxr_->isVisible()) platform::MoveControl(*roxr_, 0, 0, ScaleWidth(), ScaleHeight());
}

void NASTR_NAUKA::onUnload() {
  // The position is handed over while the window still has it. The answer is kept, since the page
  // set is closed before the offer to save is made.
  const bool offer = frame_->close({Left(), Top(), Height(), Width()});
  pageSet_->settingsClosed();
  // The save-changes dialog once the window is gone, awaited at the program's exit as well.
  if (offer) TEXsave::offer(session());
}

// ---- the frame ----

int NASTR_NAUKA::S_NASTR_NAUKA(int jj) { return frame_->S_NASTR_NAUKA(jj); }

void NASTR_NAUKA::showIdFrame() { image8_->show(); }
void NASTR_NAUKA::showClearFrame() { sh00_->show(); }

void NASTR_NAUKA::frameSectionLabel(int index) {
  if (index < 0 || index >= static_cast<int>(labels_.size())) return;
  const platform::Label& l = *labels_[static_cast<std::size_t>(index)];
  // Placed around the label: 30 twips to its left, 50 above it and 20 below it, as 70 - 50 = 20.
  platform::setTwipsGeometry(*shMenu_, 270, platform::twipsTop(l) - 50, 2900, platform::twipsHeight(l) + 70);
  shMenu_->setVisible(l.isVisible());
  // Sent to the back so that the frame does not cover the labels it surrounds.
  shMenu_->lower();
}

void NASTR_NAUKA::hidePanels() {
  for (platform::Panel* p : panels_) p->hide();
  if (picBlank_) picBlank_->hide();
}

void NASTR_NAUKA::Nastr_form_Click() {
  // The layout has no section label, so the other panels and the section frame both go before it
  // appears.
  hidePanels();
  shMenu_->hide();
  // Its cells are the base's: the close offers to save them.
  session().storage.SettingsChanged = 1;
  const PanelPlacement p = NastrRazm(session().shellState.SettingsWindowOffset, Height());
  setWidth(p.windowWidth);
  setHeight(p.windowHeight);
  platform::setTwipsGeometry(*picBlank_, p.panel.left, p.panel.top, p.panel.width, p.panel.height);
  picBlank_->show();
  // The panel just shown must not come to lie over the password cover, so the cover is raised
  // again.
  roxr_->raise();
  blank_->Nastr_form_Click();
}

// Does not hide the panel shown before; hidePanels does that. A number outside the panels is
// ignored.
void NASTR_NAUKA::showPanel(int panel, const TwipRect& where) {
  if (panel < 0 || panel >= kPanelCount) return;
  platform::Panel& p = *panels_[static_cast<std::size_t>(panel)];
  platform::setTwipsGeometry(p, where.left, where.top, where.width, where.height);
  p.show();
  roxr_->raise();
}

void NASTR_NAUKA::showLock(bool shown) {
  if (!shown) {
    roxr_->hide();
    return;
  }
  platform::MoveControl(*roxr_, 0, 0, ScaleWidth(), ScaleHeight());
  roxr_->show();
  roxr_->raise();
  // Whatever was typed at an earlier lock is removed, so that a new attempt starts empty.
  toxr_->clear();
  toxr_->setFocus();
}

void NASTR_NAUKA::openDocumentWindow(int page, bool settingsMode) {
  platform::Form* f = registry().load("A_PRINT");
  if (f == nullptr) return;
  f->Show();
  // The settings are entered from menu mode, so a window that shows them already keeps them.
  if (settingsMode) QMetaObject::invokeMethod(f, "settingsAtPage", Qt::DirectConnection, Q_ARG(int, page));
  else QMetaObject::invokeMethod(f, "Ldoc_Click", Qt::DirectConnection, Q_ARG(int, page));
  f->setLeft(100);
}

void NASTR_NAUKA::openQuestionnaireEditor() {
  // Created only when the frame has accepted the settings password. It lives until the function
  // returns, so the acceptance covers both the loading and the showing of the editor.
  std::optional<services::SettingsPasswordAccepted> accepted;
  if (frame_->rightsAccepted()) accepted.emplace(session());
  if (platform::Form* f = registry().load("ANKET")) f->Show();
}

void NASTR_NAUKA::openTableQuestionnaire() {
  std::optional<services::SettingsPasswordAccepted> accepted;
  if (frame_->rightsAccepted()) accepted.emplace(session());
  // When the table cannot open, the form is only loaded, neither shown nor switched to
  // questionnaire mode.
  if (!table::tableCanOpen(session())) {
    registry().load(table::TEXBASE::ClassName);
    return;
  }
  auto* w = dynamic_cast<table::TEXBASE*>(registry().load(table::TEXBASE::ClassName));
  if (w == nullptr) return;
  w->Show();
  session().dialogs().message(kTableQuestionnaireText);
  w->openInQuestionnaireMode(true, true);
}

// ---- the controls ----

void NASTR_NAUKA::apply(unsigned effects) {
  // The effects are bits and several may be set at once. The tests run in a fixed order: values
  // first, then the day counter, then the layout.
  if (effects & Refill) fill(false);
  if (effects & DayCounter) showDayCounter();
  if (effects & Relayout) {
    // The new layout is applied before the placement is saved, so that the saved form has its new
    // size.
    onResize();
    platform::PlacedForm placed(*this);
    model::SaveFormSettings(session(), ClassName, &placed, 1);
  }
  // Done whatever the effects are, so a click on a key mode label needs no bit of its own.
  colourKeyModes();
}

void NASTR_NAUKA::checkMouseUp(const std::string& name) {
  apply(setCheck(session(), name, checks_.at(name)->value()));
  // The two boxes of one setting show it alike.
  fill(false);
}

void NASTR_NAUKA::textKeyUp(const std::string& name) { apply(setText(session(), name, texts_.at(name)->text())); }

// A name is looked for among the lists first, then among the combo boxes; one found in neither
// does nothing.
void NASTR_NAUKA::listClick(const std::string& name) {
  if (const auto it = lists_.find(name); it != lists_.end()) {
    apply(setList(session(), name, it->second->ListIndex()));
    // The users offered depend on the parameter chosen in this list, so they are read again.
    if (name == "VIIII") fillUsers();
    return;
  }
  if (const auto it = combos_.find(name); it != combos_.end()) apply(setList(session(), name, it->second->ListIndex()));
}

// No list control stands behind the key modes: the label's number itself serves as the list index.
void NASTR_NAUKA::LRedakt_Click(int index) { apply(setList(session(), "LRedakt", index)); }

void NASTR_NAUKA::Lp_Click() {
  platform::Label& lp = *named_["Lp(3)"];
  platform::ComboBox& c = *combos_["Compunkt"];
  // Moves the list under the label and gives it the label's width. The label is 300 twips high, so
  // an offset of 400 leaves a gap of 100.
  platform::setTwipsGeometry(c, platform::twipsLeft(lp), platform::twipsTop(lp) + 400, platform::twipsWidth(lp), 315);
  platform::Silently quiet(c);
  // Shows the stored choice under the guard, as reopening the list is not a new choice.
  c.setListIndex(listIndex(session(), "Compunkt"));
  c.show();
  c.raise();
}

void NASTR_NAUKA::VIIII_2_Click() {
  platform::ListBox& users = *lists_["VIIII_2"];
  // A click on a user removes that user's password at once; the refill then shows the state that
  // resulted, replacing the selection the click itself made.
  removeUserPassword(session(), users.ListIndex());
  fillUsers();
}

void NASTR_NAUKA::CCom_Click() {
  removeAllUserPasswords(session());
  fillUsers();
}

void NASTR_NAUKA::CDALL_Click() { ClearAllData(session()); }

// The template lists and the archive run are the document window's: until it is part of
// this program the two buttons start nothing.
void NASTR_NAUKA::PutiGis_Click() {
  // The same template lists as the document window's command writes.
  if (documents::PutiGis(session())) fill(false);
}

}  // namespace settings
