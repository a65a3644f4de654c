// TEXBASE's panels: the columns, the structure commands, the dated import, the states editor.
#include "table/forms/TEXBASE.h"

#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "table/table_geometry.h"

namespace table {

// Creates the panels that lie over the grids and ties their controls to editor_. buildPanels()
// leads: it makes most panels with panel(), which registers them and leaves them hidden, and hands
// some on to buildStructurePanels() and to this method to be filled. Widgets the logic has to
// reach are entered in controls_, with typed pointers beside them for boxes and check boxes, while
// plain captions are left to their Qt parent. Clicks on the commands run a TableEditor method
// inside quietly(). Since the panels share one parent and several share one place, the order of
// creation decides which lies on top.
void TEXBASE::buildQuestionnairePanel(QWidget* red) {
  const auto label = [red](const char* caption, int left, int top, int width, int height) {
    auto* l = new platform::Label(red);
    l->setCaption(caption);
    l->setWordWrap(true);
    platform::setTwipsGeometry(*l, left, top, width, height);
    return l;
  };
  QFont bold = font();
  bold.setBold(true);
  label(" Редактор ПОДПУНКТОВ АНКЕТЫ", 60, 30, 3800, 250)->setFont(bold);
  // The four operations on the state of the state grid's cell, and the way back.
  struct Command {
    const char* caption;
    const char* hint;
    void (TableEditor::*handler)();
  };
  static constexpr Command kCommands[] = {
      {"DEL", "удалить подпункт", &TableEditor::Image2_Click},
      {"▲", "подпункт вверх", &TableEditor::Image3_Click},
      {"▼", "подпункт вниз", &TableEditor::Image5_Click},
      {"INS", "вставить пустой подпункт", &TableEditor::Image6_Click},
  };
  // The labels are 560 wide and stand 620 apart, at 100, 720, 1340 and 1960. The last ends at
  // 2520, just before the caption at 2600, so a fifth command would need another layout.
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    const Command& c = kCommands[i];
    // At the panel's top, so that a low panel still shows them.
    auto* l = label(c.caption, 100 + static_cast<int>(i) * 620, 300, 560, 300);
    l->setAlignment(2);
    l->setBorder(true);
    l->setBorderOnHover(true);
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(QString::fromUtf8(c.hint));
    // Copied out of the table entry so that the lambda holds the method pointer itself and not the
    // loop's reference.
    const auto handler = c.handler;
    l->onClick = [this, handler] { quietly([&] { (editor_.*handler)(); }); };
  }
  label("действия с подпунктами анкеты", 2600, 300, 1350, 300)->setFont(platform::makeFont("Arial", 7));
  auto* back = label("◄ таблица", 100, 680, 1500, 300);
  back->setBorderOnHover(true);
  back->setCursor(Qt::PointingHandCursor);
  back->setToolTip("вернуться к редактированию данных");
  back->onClick = [this] { quietly([&] { editor_.Image13_Click(); }); };
  auto* save = label("Save and Exit", 1800, 680, 1800, 300);
  save->setCursor(Qt::PointingHandCursor);
  save->onClick = [this] { quietly([&] { editor_.Label13_Click(); }); };
  // The label stands in bold only while the mouse is over it. Capturing the raw pointer works
  // because the callback belongs to that same label.
  save->onHover = [save](bool entered) {
    QFont f = save->font();
    f.setBold(entered);
    save->setFont(f);
  };
}

// The parent is client_, so the coordinates count from below the menu bar. The size given is only
// the starting one, and the panel stays out of sight until something shows it.
platform::Panel* TEXBASE::panel(Control c, int left, int top, int width, int height) {
  auto* p = add(c, new platform::Panel(client_));
  p->setBorder(true);
  // Without a filled background the grids underneath would show through between the panel's
  // controls.
  p->setAutoFillBackground(true);
  platform::setBackColour(*p, platform::rgbNumber(240, 240, 240));
  platform::setTwipsGeometry(*p, left, top, width, height);
  p->hide();
  return p;
}

// The icon sits at a fixed height of 30 and is not entered in controls_. It is returned so that a
// caller can move it, as buildPanels() does with its second one.
platform::Label* TEXBASE::closer(QWidget* parent, int left, void (TableEditor::*handler)()) {
  auto* x = new platform::Label(parent);
  x->setCaption("X");
  x->setAlignment(2);
  x->setBorderOnHover(true);
  platform::setTwipsGeometry(*x, left, 30, 300, 270);
  x->onClick = [this, handler] { quietly([&] { (editor_.*handler)(); }); };
  return x;
}

void TEXBASE::buildPanels() {
  const auto text = [](QWidget* parent, const char* caption, int left, int top, int width, int height) {
    auto* l = new platform::Label(parent);
    l->setCaption(caption);
    l->setWordWrap(true);
    platform::setTwipsGeometry(*l, left, top, width, height);
    return l;
  };

  auto* columns = panel(Control::Pic_ctolb, 0, 0, 2700, 5200);
  QFont bold = font();
  bold.setBold(true);
  text(columns, "СТОЛБЦЫ", 100, 60, 1800, 270)->setFont(bold);
  closer(columns, 2350, &TableEditor::Image12_Click);
  text(columns,
       "ВНИМАНИЕ!!! если Вы работаете с регистрационной анкетной формой то ВСТАВЛЯТЬ (новые) столбцы и "
       "УДАЛЯТЬ ненужные можно только в конце таблицы (анкеты) ",
       100, 3300, 2500, 1500);
  auto* close2 = closer(columns, 2350, &TableEditor::Image17_Click);
  // closer() puts every icon at the top, so this one is moved to the foot of the panel: 4850 + 270
  // = 5120, within the height of 5200. It has its own handler, different from that of the icon
  // above.
  platform::setTwipsGeometry(*close2, 2350, 4850, 300, 270);
  // The column commands, as the menu "столбцы" has them.
  static constexpr const char* kColumnCommands[] = {
      "ЧИСЛО",    "КАЧЕСТВО", "ДАТА",  "ТЕКСТ",          "PIC (картинка)",
      "ВСТАВИТЬ", "УДАЛИТЬ",  "КОПИЯ", "ВСТАВИТЬ КОПИЮ", "Разложить качественные подпункты в конец анкеты (таблицы)"};
  // The position in kColumnCommands is the number LMenuCT_Click() receives, so reordering the
  // texts would change which command runs. The limit 10 must equal the length of that array. The
  // last text is long and gets 520 of height instead of 260; it starts at 400 + 9 * 270 = 2830.
  for (int i = 0; i < 10; ++i) {
    auto* l = text(columns, kColumnCommands[i], 150, 400 + i * 270, 2400, i == 9 ? 520 : 260);
    l->setBorderOnHover(true);
    l->setCursor(Qt::PointingHandCursor);
    l->onClick = [this, i] { quietly([&] { editor_.LMenuCT_Click(i); }); };
    // Pushed in the same order, so that LMenuCT(i) is the label that sends i.
    lMenuCT_.push_back(l);
  }

  // Made here with only its title and close icon; the range boxes and the button are added in
  // buildStructurePanels().
  auto* deletion = panel(Control::SSPanel2, 4000, 2500, 4200, 2000);
  text(deletion, "Удалить пункты анкеты", 100, 60, 3000, 270);
  closer(deletion, 3850, &TableEditor::Image14_Click);
  auto* dated = panel(Control::Pic_Forex, 2500, 1500, 9500, 5500);
  text(dated, "Добавить таблицу новых параметров с данными - 1 столбец ДАТА - совпадение по датам", 100, 60, 8800, 270);
  closer(dated, 9150, &TableEditor::I17_Click);
  buildStructurePanels(deletion, dated);

  auto* editorPanel = panel(Control::PicT1, 2120, 4000, 11000, 3000);
  text(editorPanel, "", 100, 60, 9000, 300);
  // Takes the label just made by text(), as the last one in the panel. Adding another label
  // between the two lines would register the wrong one.
  controls_[Control::LTxt2] = editorPanel->findChildren<platform::Label*>().back();
  text1_ = add(Control::Text1, new platform::TextArea(editorPanel));
  platform::setTwipsGeometry(*text1_, 50, 400, 9000, 2500);
  auto* namePanel = panel(Control::SSPanel1, kGridLeft, kGridTop, 4400, 380);
  text14_ = add(Control::Text14, new platform::TextBox(namePanel));
  platform::setTwipsGeometry(*text14_, 40, 40, 4300, 300);
  auto* nameBox = panel(Control::SSPanel3, 1750, 4000, 2000, 380);
  text3_ = add(Control::Text3, new platform::TextBox(nameBox));
  platform::setTwipsGeometry(*text3_, 40, 40, 1900, 300);
  // The index goes to LNaim_Click(), where by the hints 0 is narrower and 1 is wider. The labels
  // start 300 apart and are 280 wide, which leaves a gap of 20, and they stand 300 above the top
  // of the grid.
  for (int i = 0; i < 2; ++i) {
    auto* l = add(i == 0 ? Control::LNaim0 : Control::LNaim1, new platform::Label(client_));
    l->setCaption(i == 0 ? "◄" : "►");
    l->setAlignment(2);
    l->setBorderOnHover(true);
    l->setToolTip(i == 0 ? "уже" : "шире");
    platform::setTwipsGeometry(*l, kGridLeft + 100 + i * 300, kGridTop - 300, 280, 280);
    l->hide();
    l->onClick = [this, i] { quietly([&] { editor_.LNaim_Click(i); }); };
  }
  buildQuestionnairePanel(panel(Control::PicRedAnk, 11800, 4000, 4000, 4000));
  // Same corner and width as PicRedAnk but 300 high instead of 4000. Being made later, it covers
  // the top of that panel if both are shown.
  panel(Control::PicANK, 11800, 4000, 4000, 300);
  // A child of client_ and not of a panel, so it has to be hidden by itself.
  auto* warning = add(Control::Met65, text(client_,
                                           "обязательно сохранять изменения (если ведется анкетная форма ввода - "
                                           "порядок пунктов менять нельзя)",
                                           2200, 30, 9000, 330));
  warning->hide();
}

// Fills the two panels it is given and makes five more of its own. It must be called from
// buildPanels() after those two exist.
void TEXBASE::buildStructurePanels(QWidget* deletion, QWidget* dated) {
  const auto text = [this](QWidget* parent, const char* caption, int left, int top, int width, int height,
                           Control c = Control::Menus) {
    auto* l = new platform::Label(parent);
    l->setCaption(caption);
    l->setWordWrap(true);
    platform::setTwipsGeometry(*l, left, top, width, height);
    // Control::Menus serves here as the mark for "not registered", so that ordinary captions stay
    // out of controls_. A label cannot be registered under that value through this helper.
    if (c != Control::Menus) controls_[c] = l;
    return l;
  };
  const auto box = [this](QWidget* parent, Control c, int left, int top, int width, const char* initial = "") {
    auto* b = add(c, new platform::TextBox(parent));
    b->setText(initial);
    platform::setTwipsGeometry(*b, left, top, width, 300);
    // Kept in two maps: controls_ has it as a plain widget, boxes_ as a TextBox, so that box() can
    // hand it out without a cast.
    boxes_[c] = b;
    return b;
  };
  const auto command = [this](QWidget* parent, const char* caption, int left, int top, int width, int height,
                              void (TableEditor::*handler)()) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    // Keeps the focus in the text box the user has just typed in when the button is pressed.
    b->setFocusPolicy(Qt::NoFocus);
    platform::setTwipsGeometry(*b, left, top, width, height);
    // Naming the window as context lets Qt drop the connection when the window goes, so the
    // captured pointer is not used after that.
    connect(b, &QPushButton::clicked, this, [this, handler] { quietly([&] { (editor_.*handler)(); }); });
    return b;
  };

  // Columns deleted: the range of parameters.
  text(deletion, "с", 100, 500, 200, 270);
  box(deletion, Control::Text5, 350, 480, 1000);
  text(deletion, "по", 1500, 500, 300, 270);
  box(deletion, Control::Text6, 1850, 480, 1000);
  command(deletion, "ВЫПОЛНИТЬ", 100, 1100, 2750, 400, &TableEditor::Command4_Click);

  // Rows deleted.
  auto* rows = panel(Control::SSPanel5, 4000, 2500, 4200, 1700);
  text(rows, "Укажите диапазон строк для удаления", 100, 60, 3600, 270);
  closer(rows, 3850, &TableEditor::Izobrazhenie1_Click);
  box(rows, Control::Tekst1, 100, 480, 1400);
  box(rows, Control::Tekst2, 1700, 480, 1400);
  command(rows, "ВЫПОЛНИТЬ", 100, 1000, 3000, 400, &TableEditor::Komanda1_Click);

  // The reserve of empty parameters enlarged.
  auto* reserve = panel(Control::SSPanel6, 4000, 2500, 4200, 1700);
  text(reserve, "Увеличить кол-во столбцов анкеты", 100, 60, 3600, 270);
  closer(reserve, 3850, &TableEditor::Izobrazhenie2_Click);
  text(reserve, "на", 100, 500, 300, 270);
  // Starts with 20 in the box, so the command can be run without typing a number.
  box(reserve, Control::Tekst14, 450, 480, 1000, "20");
  command(reserve, "ВЫПОЛНИТЬ", 100, 1000, 3000, 400, &TableEditor::Komanda2_Click);

  // A column copied into the pocket, by its parts.
  auto* copy = panel(Control::CopPan, 4000, 2500, 4200, 2300);
  // Created empty and registered under its Control, so that its text can be set later; Label21
  // below is made the same way.
  text(copy, "", 100, 60, 3600, 270, Control::Label37);
  closer(copy, 3850, &TableEditor::UdCop_Click);
  const std::pair<Control, const char*> parts[] = {{Control::Vibch1, " наименование столбца"},
                                                   {Control::Vibch2, " наименование подпунктов"},
                                                   {Control::Vibch3, " данные столбца"}};
  for (int i = 0; i < 3; ++i) {
    auto* c = add(parts[i].first, new platform::CheckBox(copy));
    c->setCaption(parts[i].second);
    // All the parts start ticked, so unless the user clears a box the whole column is chosen: its
    // name, its states and its data.
    c->setValue(1);
    // Tops fall at 420, 800 and 1180. The last box ends at 1510, above the button at 1650.
    platform::setTwipsGeometry(*c, 100, 420 + i * 380, 3600, 330);
    checks_[parts[i].first] = c;
  }
  command(copy, "копировать в карман", 100, 1650, 3000, 400, &TableEditor::CopKar_Click);

  // Cells moved between rows.
  auto* cells = panel(Control::Panel3D4, 4000, 2500, 5600, 1700);
  text(cells, "строка", 100, 100, 900, 270);
  closer(cells, 5250, &TableEditor::Image11_Click);
  const std::pair<Control, const char*> fields[] = {{Control::Text8, "запись (строка)"},
                                                    {Control::Text9, "первый пункт"},
                                                    {Control::Text10, "последний пункт"},
                                                    {Control::Text11, "первый пункт записи"}};
  // Boxes 1150 wide stand 1250 apart, at 100, 1350, 2600 and 3850. The last ends at 5000, inside
  // the panel's 5600. Their meaning is given only by the hints, so the order in fields is also the
  // order the user reads.
  for (int i = 0; i < 4; ++i)
    box(cells, fields[i].first, 100 + i * 1250, 480, 1150)->setToolTip(QString::fromUtf8(fields[i].second));
  command(cells, "копировать", 100, 1000, 2300, 400, &TableEditor::Command6_Click);
  command(cells, "вписать", 2600, 1000, 2300, 400, &TableEditor::Command9_Click);

  // States decomposed as factors.
  auto* factors = panel(Control::Panel4, 6000, 840, 5200, 6400);
  text(factors, "Разложить состояния качественного подпункта как факторы в конец анкеты", 100, 60, 4700, 500);
  closer(factors, 4850, &TableEditor::Image1_Click);
  text(factors, "1. Сделайте выборку данных", 100, 600, 4900, 270);
  text(factors, "2.  выделите нужные подпункты", 100, 870, 4900, 270);
  list2_ = add(Control::List2, new platform::ListBox(factors));
  // Each click adds an item to the selection or takes it out, with no key held, which suits
  // picking several states.
  list2_->setSelectionMode(QAbstractItemView::MultiSelection);
  platform::setTwipsGeometry(*list2_, 100, 1170, 4900, 2300);
  // Qt sends this signal when code changes the selection too, and list2_ is not among the controls
  // silenced by quietly(). Logic that selects or clears items must expect List2_Click() to run in
  // between.
  connect(list2_, &QListWidget::itemSelectionChanged, this, [this] { quietly([&] { editor_.List2_Click(); }); });
  text(factors, "3. Проверьте наличие пустых столбцов - если недостаточно - добавьте", 100, 3550, 4900, 500);
  text(factors, "пустых столбцов:", 100, 4080, 1700, 270);
  text(factors, "", 1850, 4080, 1000, 270, Control::Label21);
  command(factors, "ДОБАВИТЬ НОВЫХ ПУСТЫХ СТОЛБЦОВ В БАЗУ если недостаточно", 100, 4400, 4900, 400,
          &TableEditor::Command7_Click);
  command(factors, "Д А Л Е Е - разложить как факторы в конец базы данных", 100, 4900, 4900, 450,
          &TableEditor::RAZLO_Click);
  text(factors,
       "После выполнения операции - проверьте правильность в конце базы в табличной форме - если всё "
       "правильно - СОХРАНИТЕ БАЗУ ПОД НОВЫМ ИМЕНЕМ",
       100, 5450, 4900, 800);

  // The dated import: the table, the texts to replace, the four steps.
  grid4_ = add(Control::Grid4, new platform::FlexGrid(dated));
  grid4_->setFont(platform::makeFont("Arial", 8));
  // The grid ends at 100 + 6200 = 6300, which leaves 150 before the column of fields and steps at
  // 6450.
  platform::setTwipsGeometry(*grid4_, 100, 400, 6200, 4900);
  text(dated, "Укажите кол параметров + 1 сверочный - дата:", 6450, 400, 2900, 500);
  box(dated, Control::ColSt, 6450, 900, 900, "7");
  text(dated, "Название комплекта", 6450, 1300, 2900, 270);
  box(dated, Control::Tnazv, 6450, 1570, 2900);
  box(dated, Control::Tsimv1, 6450, 2050, 1400);
  box(dated, Control::Tsimv2, 7950, 2050, 1400);
  // The outer capture by reference is fine because step is called only inside this method. The
  // click handler outlives it, so that one captures the window and the method pointer by value.
  const auto step = [&](const char* caption, int top, void (TableEditor::*handler)()) {
    auto* l = text(dated, caption, 6450, top, 2900, 330);
    l->setAlignment(2);
    l->setBorderOnHover(true);
    l->setCursor(Qt::PointingHandCursor);
    l->onClick = [this, handler] { quietly([&] { (editor_.*handler)(); }); };
  };
  // The numbers in the captions give the order in which the user goes through the import, and
  // nothing here disables a later step until an earlier one is done. Steps 1 and 4 are labels,
  // while those between are push buttons.
  step("1. Показать", 2500, &TableEditor::Vipo_Click);
  command(dated, "2. Заменить", 6450, 2950, 2000, 350, &TableEditor::Command2_Click);
  command(dated, "All", 8550, 2950, 800, 350, &TableEditor::Cnd5_Click);
  command(dated, "3. дата к 00.00.00", 6450, 3400, 2900, 350, &TableEditor::Date5_Click);
  step("4. Установить", 3850, &TableEditor::Lab77_Click);
}

}  // namespace table
