/*
 * Builds the document window's controls in code and registers them by name, so that DocumentWindow
 * can work them through the DocumentWindowView calls without knowing their widget types. The
 * constructor makes the left column first and then the three pages. Events go the other way: the
 * handlers attached here pass clicks, keys and texts to logic_, which answers by placing, showing
 * or renaming controls by name. The names are therefore the contract between the two sides and
 * must be spelled alike in both. Loading, activation, resizing and unloading are likewise handed
 * to logic_, with the card window A_A looked up in the registry when needed.
 */
#include "documents/forms/A_PRINT.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QMetaObject>

#include "card/forms/A_A.h"
#include "documents/forms/CardDocuments.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/more_controls.h"
#include "platform/placement_ui.h"
#include "settings/forms/TEXsave.h"

namespace documents {

namespace {

constexpr std::uint32_t kPageBack = 0xF0F0E0u;
constexpr std::uint32_t kPanelBack = 0xE8F4F8u;

// A caption too wide for its box goes on two lines, broken at the last blank that fits.
void wrapCaption(platform::CheckBox& box) {
  // The box must already have its final font and width, because the room for text is measured from
  // them: the width less the indicator, the style's gap and 4 pixels.
  const QFontMetrics m(box.font());
  const QStyle& style = *box.style();
  const int room = box.width() - style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box) -
                   style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &box) - 4;
  const QString text = box.text();
  if (m.horizontalAdvance(text) <= room) return;
  // Tries the blanks from right to left, so the first line is as long as it can be. With "ab cd
  // ef" too wide and "ab cd" fitting, the result is "ab cd" above "ef". The second line is not
  // measured, and a caption whose first word alone is too wide stays as it was. The test for blank
  // > 0 also keeps lastIndexOf from getting -1, which would start again at the end.
  for (qsizetype blank = text.lastIndexOf(' '); blank > 0; blank = text.lastIndexOf(' ', blank - 1))
    if (m.horizontalAdvance(text.left(blank)) <= room) {
      // The blank at the break is dropped, so the second line does not begin with it.
      box.setText(text.left(blank) + '\n' + text.mid(blank + 1));
      return;
    }
}

}  // namespace

// Members are built in the order of the header: hosts_, then logic_, then the grid pointers and
// controls_. The constructor of logic_ gets this window as its view before any control exists, so
// it may keep the reference but must not call the view yet.
A_PRINT::A_PRINT(model::Session& session) : Form(session, ClassName), hosts_(session), logic_(session, *this, hosts_) {
  // The qualifier is needed: the view's setCaption with a control name hides the one of Form.
  Form::setCaption("Documents");
  buildLeft();
  buildPages();
}

QWidget* A_PRINT::named(const std::string& name, QWidget* w) { return controls_.add(name, w); }

QWidget* A_PRINT::control(std::string_view name) const { return controls_.find(name); }
// This and the three getters below are for names known to be registered with that very type. An
// unknown name or another kind of control makes the cast null, and the reference would then be
// invalid; control() is the one to use when a name may be absent.
platform::CheckBox& A_PRINT::box(std::string_view name) const {
  return *dynamic_cast<platform::CheckBox*>(control(name));
}
platform::TextBox& A_PRINT::textBox(std::string_view name) const {
  return *dynamic_cast<platform::TextBox*>(control(name));
}
platform::Label& A_PRINT::label(std::string_view name) const { return *dynamic_cast<platform::Label*>(control(name)); }
QPushButton& A_PRINT::button(std::string_view name) const { return *dynamic_cast<QPushButton*>(control(name)); }

// The common maker of labels: it wraps words, takes its place in twips relative to the parent, and
// registers the label. Callers change the font, frame or click on the returned pointer afterwards.
platform::Label* A_PRINT::makeLabel(QWidget* parent, const std::string& name, const std::string& caption, int left,
                                    int top, int width, int height, bool bold) {
  auto* l = new platform::Label(parent);
  l->setCaption(caption);
  l->setWordWrap(true);
  l->setFont(platform::makeFont("Arial", 9, bold));
  platform::setTwipsGeometry(*l, left, top, width, height);
  named(name, l);
  return l;
}

platform::CheckBox* A_PRINT::makeBox(QWidget* parent, const std::string& name, const std::string& caption, int left,
                                     int top, int width) {
  auto* b = new platform::CheckBox(parent);
  b->setCaption(caption);
  b->setFont(platform::makeFont("Arial", 9));
  platform::setTwipsGeometry(*b, left, top, width, 300);
  named(name, b);
  // The handler holds its own copy of the name, since the parameter may refer to a temporary
  // string that is gone when makeBox returns. The comparison is exact: "EXCL" has its own handler,
  // while "EXCL4" goes to box_Click under its name.
  b->mouse.onMouseUp = [this, b, name](int, int, double, double) {
    const int v = b->value();
    if (name == "EEXX") logic_.EEXX_Click(v);
    else if (name == "EXCL") logic_.EXCL_Click(v);
    else logic_.box_Click(name, v);
  };
  return b;
}

platform::TextBox* A_PRINT::makeText(QWidget* parent, const std::string& name, int left, int top, int width) {
  auto* t = new platform::TextBox(parent);
  t->setFont(platform::makeFont("Arial", 9));
  platform::setTwipsGeometry(*t, left, top, width, 300);
  named(name, t);
  // The whole text is sent after each released key, not just the last character. A text set by
  // code, such as the starting "1" of TT1, does not come this way.
  t->keys.onKeyUp = [this, t, name](int&, int) { logic_.text_KeyUp(name, t->text()); };
  return t;
}

// Attaches no command: each caller connects the button's clicked signal itself, mostly by finding
// the button again under the name given here.
QPushButton* A_PRINT::makeButton(QWidget* parent, const std::string& name, const std::string& caption, int left,
                                 int top, int width, int height) {
  auto* b = new QPushButton(QString::fromStdString(caption), parent);
  b->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*b, left, top, width, height);
  named(name, b);
  return b;
}

void A_PRINT::buildLeft() {
  Gkompl_ = new platform::FlexGrid(this);
  named("Gkompl", Gkompl_);
  platform::setTwipsGeometry(*Gkompl_, 100, 700, 3700, 5300);
  Gkompl_->onClick = [this] { logic_.Gkompl_Click(); };
  Gkompl_->keys.onKeyPress = [this](int& key) { logic_.Gkompl_KeyPress(key); };
  // The logic takes the key first and the card's list is refreshed after it, so the list is
  // brought up to date with what the key changed.
  Gkompl_->keys.onKeyUp = [this](int&, int) {
    logic_.Gkompl_KeyUp();
    showRenamedDocument(session());
  };

  // Made by hand and not by makeText, because its keys go to Tt3_KeyPress and Tt3_KeyUp and not to
  // the general text_KeyUp. It gets no place here and stays hidden until it is shown by name.
  auto* tt3 = new platform::TextBox(this);
  named("Tt3", tt3);
  tt3->setFont(platform::makeFont("Arial", 10, true));
  tt3->hide();
  tt3->keys.onKeyPress = [this](int& key) { logic_.Tt3_KeyPress(key); };
  tt3->keys.onKeyUp = [this, tt3](int&, int) {
    logic_.Tt3_KeyUp(tt3->text());
    // The card's list of documents shows the new name too.
    showRenamedDocument(session());
  };

  // Makes a 400 by 400 twip label that serves as an icon button. The glyph font replaces the
  // smaller one from makeLabel, and the caller sets the click on the returned label.
  auto picture = [this](const std::string& name, const std::string& glyph, const char* hint, int left, int top) {
    platform::Label* l = makeLabel(this, name, glyph, left, top, 400, 400, true);
    l->setFont(platform::makeFont("Arial", 12, true));
    l->setToolTip(QString::fromUtf8(hint));
    l->setBorderOnHover(true);
    l->setCursor(Qt::PointingHandCursor);
    return l;
  };
  picture("ImNASTR", "⚙", "настройки документов", 100, 100)->onClick = [this] { logic_.ImNASTR_Click(); };
  picture("Image1", "☰", "меню документов", 550, 100)->onClick = [this] { logic_.ImNASTR_Click(); };
  // The page numbers passed by these three icons are the indexes of the PicVortela panels built in
  // buildPages: 0 own format, 1 Excel, 2 JSON.
  picture("ImDocPl", "▤", "печать в формате vortela", 1000, 100)->onClick = [this] { logic_.settingsAtPage(0); };
  picture("ImDocXLS", "X", "печать в формате Excel", 1450, 100)->onClick = [this] { logic_.settingsAtPage(1); };
  picture("PrExp55", "{}", "экспорт данных JSON", 1900, 100)->onClick = [this] { logic_.settingsAtPage(2); };
  picture("Image3", "⇕", "высота окна", 2350, 100)->onClick = [this] { logic_.VNIZ_Click(); };
  platform::Label* vniz = makeLabel(this, "VNIZ", "6", 2800, 100, 400, 400, true);
  vniz->onClick = [this] { logic_.VNIZ_Click(); };

  makeBox(this, "EEXX", "vortela auto-document", 150, 6100, 3600);
  makeBox(this, "EXCL", "в шаблон Excel", 150, 6400, 3600);
  // A frame round the two boxes above: it runs from 6050 to 6750, and they take 6100 to 6700.
  // Moving either box means moving the frame.
  auto* sh7 = new platform::Shape(this);
  named("Sh7", sh7);
  sh7->setBorderColor(0x0000FFu);
  sh7->setBorderWidth(2);
  platform::setTwipsGeometry(*sh7, 100, 6050, 3700, 700);
  sh7->hide();

  auto* np = new platform::Panel(this);
  named("PicNP", np);
  // Qualified because the view's own setBackColour, which takes a control name, hides the free
  // function inside this class.
  platform::setBackColour(*np, 0xC0FFFFu);
  platform::setTwipsGeometry(*np, 100, 6800, 3700, 600);
  makeLabel(np, "LabNP", "Задайте в настройках шаблон документа", 60, 60, 3500, 480);
  // Hidden until showPrintSettingsNotice turns it on.
  np->hide();

  platform::Label* save = makeLabel(this, "SvExit", "SAVE and EXIT", 150, 7600, 1900, 350, true);
  save->setBorderOnHover(true);
  save->onClick = [this] { logic_.SvExit_Click(); };
  // The name is in Cyrillic letters, as is "Принт" below, and a lookup has to use the same
  // letters.
  platform::Label* menu = makeLabel(this, "меню", "EXPORT  в сеть  данных и документов", 150, 8000, 3600, 450, true);
  menu->setBorderOnHover(true);
  menu->onClick = [this] { logic_.menu_Click(); };
  makeBox(this, "COtklD", "отключить печать даты в распечатке", 150, 8500, 3700);
  makeBox(this, "CEXP_CET", "экспорт в СЕТЬ", 150, 8800, 1700);
  makeBox(this, "CVKL_Gis", "экспорт ГИС", 1900, 8800, 1700);
  makeBox(this, "Принт", "сразу печать", 150, 9100, 1700);
  makeBox(this, "ChVis", "OFF View", 1900, 9100, 1700);
  makeBox(this, "VKL_EXL", "Вкл старые ярлыки Excel", 150, 9400, 3700);
  // Its caption takes two lines beside the pages.
  platform::CheckBox* chScri =
      makeBox(this, "ChScri", "скрыть панель списка документов (только ярлык)", 150, 9700, 3700);
  // makeBox gives every box a height of 300, too low for two lines. With 450 the box ends at
  // 10150, just above the next label at 10170.
  platform::setTwipsHeight(*chScri, 450);
  // Comes after makeBox, which sets the font and width that the wrapping measures.
  wrapCaption(*chScri);
  makeLabel(this, "LTPre",
            "передняя приставка отделения к наим. файла при экспорте в единую папку всех отделений:", 150, 10170, 3700,
            600);
  makeText(this, "TPre_File", 150, 10770, 3600);
}

void A_PRINT::buildPages() {
  for (int k = 0; k < 3; ++k) {
    const std::string tab = "Ldoc(" + std::to_string(k) + ")";
    // The tabs start at 4000, 7500 and 11000 and are 3400 wide, so the last ends at 14400, the
    // right edge of the pages below.
    platform::Label* l = makeLabel(this, tab, kPageCaptions[k], 4000 + k * 3500, 50, 3400, 530, true);
    l->setAlignment(2);
    l->setFrameShape(QFrame::Box);
    l->setCursor(Qt::PointingHandCursor);
    // The index is captured by value, as the loop variable is gone when the click comes.
    l->onClick = [this, k] { logic_.Ldoc_Click(k); };
    auto* p = new platform::Panel(this);
    named("PicVortela(" + std::to_string(k) + ")", p);
    platform::setBackColour(*p, kPageBack);
    // The three pages lie on the same rectangle and start hidden, so only one should be shown at a
    // time.
    platform::setTwipsGeometry(*p, 4000, 700, 10400, 10100);
    p->hide();
  }
  // The lookups depend on the names composed in the loop above; a changed pattern there would give
  // null parents here.
  QWidget* page0 = control("PicVortela(0)");
  QWidget* page1 = control("PicVortela(1)");
  QWidget* page2 = control("PicVortela(2)");

  // Page 0: the own format.
  makeBox(page0, "ChOTKL_VORTELA", "ОТКЛЮЧИТЬ автоматический экспорт документа VORTELA при ПЕЧАТИ", 200, 100, 7000);
  makeBox(page0, "ChAvto", "ВКЛЮЧИТЬ авто-экспорт данных JSON при создании документа VORTELA", 200, 400, 7000);
  makeBox(page0, "CArxcop", "", 7300, 100, 300);
  platform::Label* l5 =
      makeLabel(page0, "Label5", "Настройка экспорта документов в формате *.txt  (Windows Блокнот, WordPad ...)", 200,
                750, 7000, 400, true);
  l5->onClick = [this] { logic_.Label5_Click(); };
  auto* sh3 = new platform::Shape(page0);
  named("Shape3", sh3);
  platform::setTwipsGeometry(*sh3, 150, 720, 7100, 460);
  auto* arch = new platform::Panel(page0);
  named("PicVortela0", arch);
  platform::setBackColour(*arch, kPanelBack);
  arch->setBorder(true);
  // Controls on this panel are placed relative to its corner: TT1 at 1850 stands at 2050 on the
  // page.
  platform::setTwipsGeometry(*arch, 200, 6000, 10000, 3000);
  arch->hide();
  makeLabel(arch, "LArx1", "Создать - пересоздать - обновить архив", 100, 80, 4000, 300, true);
  makeLabel(arch, "LArx2", "Задать диапазон:", 100, 420, 1700, 300);
  makeText(arch, "TT1", 1850, 400, 700)->setText("1");
  makeText(arch, "TT2", 2650, 400, 700)->setText("2");
  makeButton(arch, "SOOZ", "СОЗДАТЬ - ПЕРЕСОЗДАТЬ архив документов", 3500, 330, 4000)
      ->setFont(platform::makeFont("Arial", 8, true));
  // The command runs inside the click handler and returns only when done, so the busy pointer is
  // set before it and cleared after it.
  connect(&button("SOOZ"), &QPushButton::clicked, this, [this] {
    session().shell().setBusyPointer(true);
    logic_.SOOZ_Click();
    session().shell().setBusyPointer(false);
  });
  makeLabel(arch, "mProcc", "", 100, 800, 9700, 150)->setFrameShape(QFrame::Box);
  // The bar starts with no width on the same spot as its frame mProcc, whose 9700 is the full
  // length. Being created later, it is drawn over the frame.
  platform::Label* bar = makeLabel(arch, "Procc", "", 100, 800, 0, 150);
  platform::setBackColour(*bar, 0xFF8000u);
  label("mProcc").hide();
  bar->hide();
  makeLabel(
      arch, "LTnom",
      "1. Создать в анкете базы данных числовой параметр и здесь указать его порядковый  номер для автоматической "
      "записи номера количества редакций документа",
      100, 1050, 8500, 450);
  makeText(arch, "Tnomprot", 8700, 1100, 1000);
  makeLabel(arch, "LPut",
            "2. Укажите сетевую папку архива документов (в нее автоматоматически скопируются шаблоны по меню) ", 100,
            1600, 9000, 300);
  makeLabel(arch, "LTxtbl2", "сетевая папка ЗРТ:", 100, 2000, 1800, 300);
  makeText(arch, "Txtbl2", 1950, 1980, 5000);
  makeButton(arch, "PutiGis", "Указать путь архива (создать шаблоны документов по меню) ", 100, 2400, 6000, 450);
  connect(&button("PutiGis"), &QPushButton::clicked, this, [this] { logic_.PutiGis_Click(); });

  // Page 1: Excel.
  makeLabel(page1, "LTPapka", "Папка шаблонов:", 200, 80, 1600, 300);
  makeText(page1, "TPapkaXLS", 1850, 60, 5500);
  makeLabel(page1, "M77", "", 200, 420, 7200, 300);
  makeLabel(page1, "М8", "шаблон", 7500, 420, 1400, 300, true)->setAlignment(2);
  makeBox(page1, "ChSSH", "шаблон в папке системы - не базы (в сети)", 200, 750, 4800);
  makeBox(page1, "EXCL4", "*.xls", 5100, 750, 900);
  platform::Label* me5 = makeLabel(page1, "Ме5", "Обновить шаблоны Excell из папки базы данных", 6100, 750, 4000, 300);
  me5->setBorderOnHover(true);
  me5->onClick = [this] { logic_.Me5_Click(); };
  makeButton(page1, "ComCozd", "Создать  ШАБЛОН", 200, 1100, 1900, 350);
  makeButton(page1, "ComPokSh", "Показать ШАБЛОН", 2200, 1100, 1900, 350);
  makeButton(page1, "Cpokaz", "Показать в шаблоне", 4200, 1100, 1900, 350);
  connect(&button("ComCozd"), &QPushButton::clicked, this, [this] { logic_.ComCozd_Click(); });
  connect(&button("ComPokSh"), &QPushButton::clicked, this, [this] { logic_.ComPokSh_Click(); });
  connect(&button("Cpokaz"), &QPushButton::clicked, this, [this] { logic_.Cpokaz_Click(); });
  platform::Label* l4 =
      makeLabel(page1, "Label4", "Настройка экспорта документов EXCEL в сеть", 6300, 1100, 3900, 350, true);
  l4->onClick = [this] { logic_.Label4_Click(); };
  auto* sh2 = new platform::Shape(page1);
  named("Shape2", sh2);
  platform::setTwipsGeometry(*sh2, 6250, 1070, 4000, 410);

  auto* shabl = new platform::Panel(page1);
  named("PicShablXLS", shabl);
  platform::setBackColour(*shabl, 0xE0FFFFu);
  shabl->setBorder(true);
  platform::setTwipsGeometry(*shabl, 200, 1500, 9900, 5200);
  shabl->hide();
  makeLabel(shabl, "LSh0", "Создать или подключить EXCEL ШАБЛОН", 200, 100, 6000, 300, true);
  const char* guide[] = {
      "Когда ЕСТЬ ЛЮБОЙ готовый шаблон документа в EXCEL (можно найти в интернете)",
      "1. Скопируйте шблон в папку шаблонов:",
      "под именем названия меню  +  .xlsx (.xls):",
      "2. В таблице списка параметров укажите номера строк и столбцов вставки ЗНАЧЕНИЙ параметров в ШАБЛОН EXCEL",
      "или",
      "НЕТ готового шаблона",
      "ШАБЛОНА с указанным именем НЕТ в папке шаблонов",
      "Если наименование меню НЕ ЗАПОЛНЕНО - то в меню ставится имя устанавливаемого файла шаблона",
  };
  // The eight lines become LSh1 to LSh8 at tops 500, 920, 1340 and so on to 3440, clear of the
  // buttons at 4000. The loop's count must follow the length of guide.
  int top = 500;
  for (int i = 0; i < 8; ++i, top += 420)
    makeLabel(shabl, "LSh" + std::to_string(i + 1), guide[i], 200, top, 7000, 400);
  // LabPap and LabIMYA continue guide lines LSh2 and LSh3: their tops 920 and 1340 are those
  // lines' tops, and 7300 is just past their right edge at 7200. A line inserted above would part
  // them.
  makeLabel(shabl, "LabPap", "", 7300, 920, 2500, 400);
  makeLabel(shabl, "LabIMYA", "", 7300, 1340, 2500, 400);
  makeButton(shabl, "Command2", "Загрузить файл Excel в папку шаблонов", 200, 4000, 4500, 450);
  makeButton(shabl, "Command1", "Создать простой автоматический шаблон", 4900, 4000, 4500, 450);
  connect(&button("Command2"), &QPushButton::clicked, this, [this] { logic_.Command2_Click(); });
  connect(&button("Command1"), &QPushButton::clicked, this, [this] { logic_.Command1_Click(); });
  platform::Label* back = makeLabel(shabl, "Image2", "↩", 9300, 80, 400, 400, true);
  back->setFont(platform::makeFont("Arial", 14, true));
  back->setToolTip("к таблице параметров");
  back->onClick = [this] { logic_.Image2_Click(); };

  auto* niz = new platform::Panel(page1);
  named("Picniz0", niz);
  platform::setBackColour(*niz, kPanelBack);
  niz->setBorder(true);
  platform::setTwipsGeometry(*niz, 200, 7000, 10000, 2000);
  niz->hide();
  // Has the same caption as ChVKLjsonE on page 2 but is a separate control, and it reports to
  // box_Click under its own name.
  makeBox(niz, "ChVKLjsonE2", "ВКЛЮЧИТЬ авто-экспорт данных JSON при создании документа EXCEL", 100, 100, 8000);
  makeBox(niz, "ChVKL_XLS", "ОТКЛЮЧИТЬ автоматический экспорт документа EXCEL", 100, 450, 8000);
  makeBox(niz, "EXCL3", "сброс данных в папку (сети)", 100, 800, 8000);
  makeLabel(niz, "LTO1file4", "Cетевая папка архива документов EXCEL:", 100, 1200, 3800, 300);
  makeText(niz, "TO1file4", 4000, 1180, 5800);

  // Page 2: JSON.
  makeLabel(page2, "LText0", "Диапазон сброса данных в формате JSON:", 200, 100, 3800, 300);
  makeText(page2, "Text0", 4100, 80, 800);
  makeText(page2, "Text1", 5000, 80, 800);
  makeBox(page2, "ChVKLjsonP", "ВКЛЮЧИТЬ авто-экспорт данных JSON при создании документа VORTELA", 200, 500, 8000);
  makeBox(page2, "ChVKLjsonE", "ВКЛЮЧИТЬ авто-экспорт данных JSON при создании документа EXCEL", 200, 850, 8000);
  makeBox(page2, "ChExK", "Показать ярлык РУЧНОГО сброса данных JSON на анкетной форме", 200, 1200, 8000);
  makeLabel(page2, "LTO1file3", "Cетевая папка архива данных в формате JSON:", 200, 1600, 4200, 300);
  platform::TextBox* json = makeText(page2, "TO1file3", 4500, 1580, 5500);
  // Adds to the key handler set by makeText and does not replace it, so typing here reaches the
  // logic through text_KeyUp as well.
  json->onChange = [this, json] { logic_.TO1file3_Change(json->text()); };
  json->onDblClick = [this] { logic_.TO1file3_DblClick(); };

  // A child of the window and not of a page, so hiding a page does not hide it. It overlaps the
  // pages' area, hence the raise below.
  GR_VIB_K_ = new platform::FlexGrid(this);
  named("GR_VIB_K", GR_VIB_K_);
  platform::setTwipsGeometry(*GR_VIB_K_, 4200, 2000, 6300, 8000);
  GR_VIB_K_->hide();
  GR_VIB_K_->keys.onKeyPress = [this](int& key) { logic_.GR_VIB_K_KeyPress(key); };
  GR_VIB_K_->keys.onKeyUp = [this](int&, int) { logic_.GR_VIB_K_KeyUp(); };
  GR_VIB_K_->raise();
}

void A_PRINT::onLoad() {
  // Stays empty when the card window is not open, and Form_Load then gets a null pointer.
  // Otherwise the pointer refers to this local value and is good only during the call.
  std::optional<services::TwipsRect> card;
  if (platform::Form* a = registry().find("A_A"))
    card = services::TwipsRect{a->Left(), a->Top(), a->Width(), a->Height()};
  logic_.Form_Load(card ? &*card : nullptr);
  // Done last, so the menu grid ends up above its siblings, GR_VIB_K included.
  Gkompl_->raise();
}

// The flag for the first activation is ignored: Form_Activate runs each time.
void A_PRINT::onActivate(bool) { logic_.Form_Activate(); }

void A_PRINT::onResize() { logic_.Form_Resize(); }

void A_PRINT::onUnload() {
  // The document settings live in the base file: an edit is never dropped without the
  // question.
  if (logic_.Form_Unload()) settings::TEXsave::offer(session());
}

void A_PRINT::showPrintSettingsNotice() { setVisible("PicNP", true); }

// ---- DocumentWindowView ----

void A_PRINT::focus(std::string_view name) {
  // An unknown name is passed over, and so is a request made while the window is not yet visible,
  // which is not repeated later.
  if (QWidget* w = control(name); w && isVisible()) w->setFocus();
}

// Adds up the heights of the rows from the first one scrolled into view to the one before the
// given row. With top row 3 and heights of 300, row 5 gives 600. Row 0 is never counted, and a row
// at or above the top row gives 0.
int A_PRINT::menuRowTop(int row) const {
  int top = 0;
  for (int r = std::max(Gkompl_->topRow(), 1); r < row && r < Gkompl_->rows(); ++r) top += Gkompl_->rowHeight(r);
  return top;
}

model::PlacedWindow* A_PRINT::cardWindow() {
  platform::Form* a = const_cast<A_PRINT*>(this)->registry().find("A_A");
  if (!a) return nullptr;
  // Each successful call replaces the wrapper, so a pointer from an earlier call is dead after it.
  // Callers should use the result at once and ask again next time; null means the card is not
  // open.
  card_ = std::make_unique<platform::PlacedForm>(*a);
  return card_.get();
}

void A_PRINT::cardLayout() {
  // The cast gives null both when the card is not open and when the form found is of another
  // class; nothing is laid out then.
  if (auto* a = dynamic_cast<card::A_A*>(registry().find("A_A"))) a->Form_Resize();
}

void A_PRINT::openSettingsSection(int section) {
  platform::WindowRegistry& windows = registry();
  // Called by method name, so this code needs no header of either form, but a renamed method is
  // noticed only at run time. The direct connection finishes LLLLN_Click before the next lookup,
  // so a settings window opened by it can be found there.
  if (platform::Form* main = windows.find("A_KVERON"))
    QMetaObject::invokeMethod(main, "LLLLN_Click", Qt::DirectConnection);
  if (platform::Form* settings = windows.find("NASTR_NAUKA"))
    QMetaObject::invokeMethod(settings, "S_NASTR_NAUKA", Qt::DirectConnection, Q_ARG(int, section));
}

void A_PRINT::showProgress() {
  // repaint draws at once. An update would wait for the event loop, which gets no turn while a
  // long command runs inside a click handler.
  if (QWidget* bar = control("Procc")) bar->repaint();
}

}  // namespace documents
