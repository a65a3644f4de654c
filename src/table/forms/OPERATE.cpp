/*
 * Ties the controls of the column operations window to ops_, which carries out the operations and
 * decides what is shown. An event that reaches ops_ makes a fixed round: readControls() copies the
 * controls into ops_.boxes(), the handler runs, and showState() writes visibility, sign, button
 * caption and the Text6 box back. showing_ is set while the window changes its own controls, and
 * events that arrive meanwhile are dropped. Combo3 stands apart: readControls() leaves it out, and
 * its click handler copies it instead.
 */
#include "table/forms/OPERATE.h"

#include "platform/colours.h"
#include "platform/fonts.h"
#include "table/forms/TEXBASE.h"

namespace table {
namespace {

struct MenuEntry {
  OperationItem item;
  const char* caption;
};
// The order here is the order on the menu bar. Clicks are told apart by the enum value, so rows
// can be moved without touching ops_.
constexpr MenuEntry kMenu[] = {
    {OperationItem::UM, "умножить"},        {OperationItem::RAZD, "разделить"},
    {OperationItem::RZN, "разность (дат)"}, {OperationItem::SUMM, "сумма"},
    {OperationItem::OKR, "округлить"},      {OperationItem::ZZMM, "ЗАМЕНИТЬ"},
    {OperationItem::NOM, "выборка"},        {OperationItem::dlina, "длина"},
    {OperationItem::DOPIS, "дописать"},     {OperationItem::PorNumeracia, "порядковая нумерация"},
};

}  // namespace

OPERATE::OPERATE(model::Session& session) : Form(session, ClassName), ops_(session, [this] { refreshTable(); }) {
  setCaption("Операции со столбцами");
  setBorderStyle(BorderStyle::FixedSingle);
  build();
  platform::setTwipsGeometry(*this, 2000, 1500, 11400, 5200);
}

OPERATE::~OPERATE() = default;

// The work sees the controls as they are at the event. Of what it changes in boxes(), only Text6
// is carried back to a control; the other values that readControls() covers are overwritten at the
// next event.
template <class F>
void OPERATE::handle(F&& work) {
  if (showing_) return;
  readControls();
  work();
  showState();
}

void OPERATE::build() {
  menuBar_ = new QMenuBar(this);
  menuBar_->setFont(platform::makeFont("Arial", 8));
  // Parent of all fields, so their positions count from below the menu bar and not from the
  // window's top.
  client_ = new QWidget(this);
  for (const MenuEntry& e : kMenu) {
    menus_.push_back(std::make_unique<platform::MenuItem>(e.caption));
    platform::MenuItem& m = *menus_.back();
    menuBar_->addAction(m.action());
    const OperationItem item = e.item;
    // The outer lambda outlives the loop and keeps its own copy of the item. The inner one may use
    // references, as handle() runs it before returning.
    m.onClick = [this, item] { handle([&] { ops_.menuClick(item); }); };
    items_[item] = &m;
  }

  const QFont font = platform::makeFont("Arial", 9);
  // Entering the widget in fields_ is what puts its visibility under showState().
  auto place = [&](OpField f, QWidget* w, int left, int top, int width, int height) {
    w->setFont(font);
    platform::setTwipsGeometry(*w, left, top, width, height);
    fields_[f] = w;
  };
  auto label = [&](OpField f, const char* caption, int left, int top, int width, int height) {
    auto* l = new platform::Label(client_);
    l->setCaption(caption);
    place(f, l, left, top, width, height);
    return l;
  };
  // Every box makes the round through handle(), but only three have a handler in ops_; a click on
  // one of the others just brings boxes() and the window up to date.
  auto check = [&](OpField f, const char* caption, int left, int top, int width) {
    auto* c = new platform::CheckBox(client_);
    c->setCaption(caption);
    place(f, c, left, top, width, 300);
    c->onClick = [this, f] {
      handle([&] {
        if (f == OpField::Check3D2) ops_.Check3D2_Click();
        if (f == OpField::Check3D8) ops_.Check3D8_Click();
        if (f == OpField::Check3D1) ops_.Check3D1_Click();
      });
    };
    checks_[f] = c;
  };
  // Text boxes raise no event here; what is typed is picked up by readControls() at the next event
  // of another control.
  auto text = [&](OpField f, const char* initial, int left, int top, int width) {
    auto* t = new platform::TextBox(client_);
    t->setText(initial);
    place(f, t, left, top, width, 315);
    boxes_[f] = t;
  };

  // The operands: first column, sign, second column or number.
  combo1_ = new platform::ComboBox(false, client_);
  place(OpField::Combo1, combo1_, 120, 150, 3600, 330);
  combo1_->onClick = [this] { handle([&] { ops_.Combo1_Click(); }); };
  label1_ = label(OpField::Label1, "-", 3780, 120, 600, 390);
  // Has to follow label(), because place() gives every field the common font.
  label1_->setFont(platform::makeFont("Arial", 14, true));
  label1_->setAlignment(2);
  combo2_ = new platform::ComboBox(false, client_);
  place(OpField::Combo2, combo2_, 4440, 150, 3600, 330);
  combo2_->onClick = [this] { handle([&] { ops_.Combo2_Click(); }); };
  // Lies over Combo2, both starting at 4440, so ops_ has to show only one of the two at a time.
  text(OpField::Text8, "", 4440, 158, 1500);
  check(OpField::Check3D8, " ЧИСЛО", 8100, 165, 1080);

  // The result column.
  label(OpField::Label7, "столбец записи результата", 120, 630, 2500, 300);
  combo3_ = new platform::ComboBox(true, client_);
  place(OpField::Combo3, combo3_, 2640, 600, 3600, 330);
  // Makes the round of handle() by hand, with the list position added. If readControls() copied
  // it, any event of another control would overwrite boxes().Combo3 with the list's current index.
  combo3_->onClick = [this] {
    if (showing_) return;
    readControls();
    ops_.boxes().Combo3 = combo3_->ListIndex();
    ops_.Combo3_Click();
    showState();
  };
  // Typing hands over the whole text; the window itself does not touch boxes().Combo3 on this
  // path.
  combo3_->onChange = [this] { handle([&] { ops_.Combo3_KeyUp(combo3_->text()); }); };
  check(OpField::Check3D2, "пункт записи результата", 6360, 615, 2800);
  check(OpField::Check3D4, " для выборки", 120, 1050, 1800);
  check(OpField::ToPust, "только в пустые ячейки", 2040, 1050, 3000);

  // Rounding, and the number written for the selection.
  text(OpField::Text6, "0", 120, 1500, 1200);
  label(OpField::Label2, "10   1   0,1   0,01    0,001 ", 1440, 1530, 3000, 300);

  // Replacing.
  text(OpField::Text2, "", 120, 1950, 2000);
  text(OpField::Text3, "", 2240, 1950, 2000);
  label(OpField::Label8, "# - заменить все значения в столбце", 4360, 1980, 4600, 300);
  check(OpField::Check3D1, "для диапазона пунктов", 120, 2400, 2600);
  text(OpField::Text1, "0", 2840, 2393, 800);
  text(OpField::Text4, "0", 3760, 2393, 800);
  label(OpField::M10_11, "заменить в строке", 120, 2880, 2000, 300);
  text(OpField::Te10, "", 2240, 2850, 2000);
  text(OpField::Te11, "", 4360, 2850, 2000);

  // Cutting to a length.
  text(OpField::TxtDLI, "", 120, 3300, 800);
  check(OpField::Chk11posle, "удалить символы после номера ", 1040, 3307, 3600);
  check(OpField::Chk11, "удалить символы до номера ", 4760, 3307, 3600);

  command1_ = new QPushButton(QStringLiteral("ВЫПОЛНИТЬ"), client_);
  command1_->setFont(platform::makeFont("Arial", 9, true));
  platform::setTwipsGeometry(*command1_, 120, 3900, 4200, 480);
  connect(command1_, &QPushButton::clicked, this, [this] { handle([&] { ops_.Command1_Click(); }); });
  // Entered by hand, since the button does not go through place(). Command2 and the "X" are not
  // entered, so showState() never hides them.
  fields_[OpField::Command1] = command1_;
  command2_ = new QPushButton(QStringLiteral("ххх"), client_);
  command2_->setFont(font);
  platform::setTwipsGeometry(*command2_, 9840, 3900, 900, 480);
  connect(command2_, &QPushButton::clicked, this, [this] { handle([&] { ops_.Command2_Click(); }); });

  image6_ = new platform::Label(client_);
  image6_->setCaption("X");
  image6_->setAlignment(2);
  image6_->setBorder(true);
  image6_->setTransparent(false);
  platform::setBackColour(*image6_, platform::rgbNumber(236, 236, 236));
  image6_->setFont(platform::makeFont("Arial", 8, true));
  platform::setTwipsGeometry(*image6_, 10860, 3960, 360, 360);
  // Runs outside handle(), so no showState() follows on a window that is being closed.
  image6_->onClick = [this] { Unload(); };
}

void OPERATE::onLoad() {
  // The handlers of the three lists return early while this is set, so filling the lists starts no
  // operation logic.
  showing_ = true;
  // Comes before the lists are filled, so that items() is read as Form_Load() leaves it.
  ops_.Form_Load();
  for (platform::ComboBox* c : {combo1_, combo2_, combo3_}) {
    platform::Silently quiet(*c);
    c->Clear();
    // Nothing may be put before or between these items, because the list position is taken as the
    // parameter number: position 0 is the record's name and position 5 is parameter 5.
    for (const std::string& item : ops_.items()) c->AddItem(item);
    // -1 is also what OperationBoxes uses for nothing chosen. The editable list has a text of its
    // own, which is emptied separately.
    c->setListIndex(-1);
    if (c->isEditable()) c->setText("");
  }
  showing_ = false;
  showState();
}

void OPERATE::readControls() {
  OperationBoxes& b = ops_.boxes();
  b.Combo1 = combo1_->ListIndex();
  b.Combo2 = combo2_->ListIndex();
  // at() throws for a field that build() did not create with check(), so a box read here has to be
  // created there first. The same holds for textOf and text().
  auto on = [this](OpField f) { return checks_.at(f)->value() == 1; };
  b.Check3D8 = on(OpField::Check3D8);
  b.Check3D2 = on(OpField::Check3D2);
  b.Check3D4 = on(OpField::Check3D4);
  b.ToPust = on(OpField::ToPust);
  b.Check3D1 = on(OpField::Check3D1);
  b.Chk11posle = on(OpField::Chk11posle);
  b.Chk11 = on(OpField::Chk11);
  auto textOf = [this](OpField f) { return boxes_.at(f)->text(); };
  b.Text8 = textOf(OpField::Text8);
  b.Text6 = textOf(OpField::Text6);
  b.Text2 = textOf(OpField::Text2);
  b.Text3 = textOf(OpField::Text3);
  b.Text1 = textOf(OpField::Text1);
  b.Text4 = textOf(OpField::Text4);
  b.Te10 = textOf(OpField::Te10);
  b.Te11 = textOf(OpField::Te11);
  b.TxtDLI = textOf(OpField::TxtDLI);
}

void OPERATE::showState() {
  showing_ = true;
  // Each widget in fields_ is set on every call, so ops_ needs only to keep its set of shown
  // fields right.
  for (const auto& [f, w] : fields_) w->setVisible(ops_.shown(f));
  command1_->setText(QString::fromStdString(ops_.command1Caption()));
  label1_->setCaption(ops_.sign());
  // The menu items of rounding and of the selection set the box of the step or number.
  platform::TextBox& text6 = *boxes_.at(OpField::Text6);
  // Written only when it differs: a step the user typed has just been copied into boxes() by
  // readControls() and is left alone unless the handler changed it.
  if (text6.text() != ops_.boxes().Text6) text6.setText(ops_.boxes().Text6);
  showing_ = false;
}

void OPERATE::resizeEvent(QResizeEvent* event) {
  const int bar = menuBar_->sizeHint().height();
  menuBar_->setGeometry(0, 0, width(), bar);
  // The rest of the height goes to the fields. A window lower than the bar gives 0 and not a
  // negative height: 10 high with a bar of 22 would be -12.
  client_->setGeometry(0, bar, width(), std::max(0, height() - bar));
  Form::resizeEvent(event);
}

void OPERATE::refreshTable() {
  // When the table editor is not open there is nothing to refill. The cast relies on this class
  // name being registered by TEXBASE alone.
  if (platform::Form* t = registry().find(TEXBASE::ClassName)) static_cast<TEXBASE*>(t)->RefreshVisible();
}

OPERATE& openColumnOperations(model::Session& session) {
  OPERATE& w = platform::windowsOf(session).get<OPERATE>();
  w.Show();
  return w;
}

}  // namespace table
