/*
 * Builds the what-if calculator's window and passes each user action to whatIf_, which holds the
 * values, F and the reference. A typed key, a picked state, a chosen record and a fixed or dropped
 * reference all end in showValues, which reads the texts back from whatIf_. onLoad makes the
 * record list and one grid row per parameter; onActivate then fills the criterion, the factor list
 * and the figures into those rows, so it relies on onLoad having run first. The hint line is fed
 * separately by the event filter and the hints_ map.
 */
#include "forecast/forms/Progn.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <algorithm>

#include "model/session.h"
#include "platform/placement_ui.h"
#include "platform/units.h"

namespace forecast::forms {

namespace {

constexpr int kRowHeight = 315;
constexpr const char* kDragFormat = Progn::DragFormat;

// The reference label takes F's caption when that caption is dropped onto it.
class DropLabel : public platform::Label {
 public:
  // Qt widgets refuse drops by default; without this neither drag handler below would be called.
  explicit DropLabel(QWidget* parent) : Label(parent) { setAcceptDrops(true); }
  std::function<void()> onDragDrop;

 protected:
  // Qt delivers a drop only to a widget that accepted the drag on entry, so a foreign format is
  // turned away here already.
  void dragEnterEvent(QDragEnterEvent* e) override {
    if (e->mimeData()->hasFormat(kDragFormat)) e->acceptProposedAction();
  }
  // Only the presence of the format counts. The dragged text is not read, because the handler
  // takes the value from whatIf_.
  void dropEvent(QDropEvent* e) override {
    if (!e->mimeData()->hasFormat(kDragFormat)) return;
    e->acceptProposedAction();
    if (onDragDrop) onDragDrop();
  }
};

}  // namespace

// Positions are in twips. The form is the label's Qt parent and deletes it, so the returned
// pointer must not be deleted by the caller.
platform::Label* Progn::label(const char* name, int left, int top, int width, int height) {
  auto* l = new platform::Label(this);
  l->setObjectName(QString::fromUtf8(name));
  platform::MoveControl(*l, left, top, width, height);
  return l;
}

// Ties a hint to a widget for eventFilter. Mouse tracking is needed because Qt otherwise reports
// moves only while a button is held. The pointer is kept, not the text, so the argument must
// outlive the form, as a string literal does.
void Progn::hintOver(QWidget* w, const char* text) {
  hints_[w] = text;
  w->setMouseTracking(true);
  w->installEventFilter(this);
}

// Creates the controls in an order that matters: the value labels are first placed roughly, then
// moved under the heading's words, and the buttons are placed from the final edge of the last
// label.
Progn::Progn(model::Session& s) : Form(s, ClassName) {
  setWidth(15000);
  setHeight(9000);
  setMouseTracking(true);
  criterion_ = label("Panel3D3", 50, 100, 3000, 400);
  criterion_->setBorder(true);
  auto* header = label("Label3", 3100, 50, 6000, 300);
  header->setCaption("Прогноз (F)      Отсчет       Изменение");
  f_ = label("Panel3D2", 3100, 350, 1900, 400);
  auto* drop = new DropLabel(this);
  drop->setObjectName("Panel3D4");
  platform::MoveControl(*drop, 5100, 350, 1900, 400);
  drop->onDragDrop = [this] { Panel3D4_DragDrop(); };
  reference_ = drop;
  change_ = label("Panel3D5", 7100, 350, 1900, 400);
  for (platform::Label* l : {f_, reference_, change_}) {
    l->setBorder(true);
    l->setAlignment(2);
  }
  // Each value stands under its word of the heading.
  {
    // The offset of a word is the width of the caption text before it, measured in the heading's
    // own font and converted from pixels to twips. A changed caption must therefore still contain
    // both words searched for below.
    const QFontMetrics metrics(header->font());
    const QString caption = header->text();
    const auto at = [&](const char* word) {
      return platform::pixelsToTwips(metrics.horizontalAdvance(caption.left(caption.indexOf(QString::fromUtf8(word)))));
    };
    // With left 3100 and the words at 2000 and 4000, F stands at 3100 and the reference at 5100,
    // both 1940 wide, and the change at 7100. The 60 taken off leaves a gap between neighbours.
    const int left = platform::twipsLeft(*header), reference = at("Отсчет"), change = at("Изменение");
    const int changeWidth =
        std::max(1300, platform::pixelsToTwips(metrics.horizontalAdvance(QStringLiteral("Изменение"))) + 300);
    platform::MoveControl(*f_, left, 350, reference - 60, 400);
    platform::MoveControl(*reference_, left + reference, 350, change - reference - 60, 400);
    platform::MoveControl(*change_, left + change, 350, changeWidth, 400);
  }
  // F's caption is dragged to the reference.
  f_->mouse.onMouseDown = [this](int, int, double, double) {
    // The drag takes ownership of the mime data, and Qt disposes of the drag itself. exec returns
    // only when the drag is over, so the drop's handler runs inside this call.
    auto* drag = new QDrag(f_);
    auto* data = new QMimeData;
    data->setData(kDragFormat, f_->text().toUtf8());
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
  };
  command1_ = new QPushButton(QStringLiteral("Отсчет"), this);
  command1_->setObjectName("Command1");
  // Reads the change label's geometry, so this must stay after the labels have been moved.
  platform::MoveControl(*command1_, platform::twipsLeft(*change_) + platform::twipsWidth(*change_) + 150, 350, 1200,
                        400);
  connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  command3D2_ = new QPushButton(QStringLiteral("СПИСОК"), this);
  command3D2_->setObjectName("Command3D2");
  platform::MoveControl(*command3D2_, platform::twipsLeft(*command1_) + 1300, 350, 1200, 400);
  connect(command3D2_, &QPushButton::clicked, this, [this] { Command3D2_Click(); });
  hint_ = label("Label2", 50, 850, 12000, 300);
  grid_ = new platform::FlexGrid(this);
  grid_->setObjectName("Grid1");
  platform::MoveControl(*grid_, 50, 1250, 11500, 7000);
  grid_->keys.onKeyPress = [this](int& key) { Grid1_KeyPress(key); };
  grid_->onSelChange = [this] { Grid1_SelChange(); };
  list1_ = new platform::ListBox(this);
  list1_->setObjectName("List1");
  // Focus would make the first line current, which chooses what nobody clicked.
  list1_->setFocusPolicy(Qt::NoFocus);
  // Every record of the base is a line: lines of one height keep the long list quick.
  list1_->setUniformItemSizes(true);
  platform::MoveControl(*list1_, 11700, 1250, 3100, 7000);
  list1_->onClick = [this] { List1_Click(); };
  list2_ = new platform::ListBox(this);
  list2_->setObjectName("List2");
  // Focus would make the first line current, which chooses what nobody clicked.
  list2_->setFocusPolicy(Qt::NoFocus);
  // Lies over the top of List1, at the same left and top, and stays hidden until a grid cell with
  // a state list is selected.
  platform::MoveControl(*list2_, 11700, 1250, 3100, 1950);
  list2_->onClick = [this] { List2_Click(); };
  list2_->hide();
  list3_ = new platform::ListBox(this);
  list3_->setObjectName("List3");
  // Focus would make the first line current, which chooses what nobody clicked.
  list3_->setFocusPolicy(Qt::NoFocus);
  platform::MoveControl(*list3_, 12000, 50, 2800, 1100);
  list3_->onClick = [this] { hint_->setCaption(" Список факторов (парвметров) весовой функции"); };
  hintOver(command1_, " Кнопка фиксации значения  < Прогноз(F) >");
  hintOver(command3D2_, " ПОКАЗАТЬ <-> УБРАТЬ список операций для выбора опыта");
  hintOver(list1_, " Кнопкой мыши выберите нужную операцию");
  hintOver(f_, " Значение критерия при указанных всех значениях параметров весовой функции");
  hintOver(criterion_, " Наименование параметра, принятого за критерий в весовой функции");
  hintOver(reference_, " Фиксируемое (по кнопке) значение критерия используемое для сравнения");
  hintOver(change_, " Разность между текущим значением (Прогноз(F)) и фиксированным (Отсчет)");
}

// Shows the hint of a registered widget and leaves the line alone for others. The event goes on to
// the base class, so the widget still gets its own mouse handling.
bool Progn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
    const auto it = hints_.find(watched);
    if (it != hints_.end()) hint_->setCaption(it->second);
  }
  return Form::eventFilter(watched, event);
}

// A move that reaches the form itself puts the neutral text back in place of the last widget's
// hint.
void Progn::mouseMoveEvent(QMouseEvent* event) {
  hint_->setCaption(" Справка");
  Form::mouseMoveEvent(event);
}

void Progn::onLoad() {
  setCaption(std::string("П Р О Г Н О З  ") + " < " + " >");
  // Filling the lists picks nothing.
  platform::Silently quietList(*list1_);
  list1_->Clear();
  // The order of these names must be kept in the list: List1_Click turns a line's position into
  // the record number.
  const std::vector<std::string> names = whatIf_.load(session());
  QStringList items;
  items.reserve(static_cast<qsizetype>(names.size()));
  for (const std::string& n : names) items.append(QString::fromStdString(n));
  list1_->addItems(items);
  const model::Base& b = session().base;
  platform::Silently quiet(*grid_);
  grid_->setCols(2);
  // Row 0 is the heading, so row p belongs to parameter p throughout this form.
  grid_->setRows(b.ParamCount + 1);
  grid_->setFixedRows(1);
  grid_->setFixedCols(1);
  grid_->setColWidth(0, 3000);
  for (int p = 1; p <= b.ParamCount; ++p)
    grid_->setTextMatrix(p, 0, whatIfRowCaption(p, model::cellText(b.ParamNames(p))));
}

// The argument is ignored, so the criterion, factors and figures are read again at every
// activation, not just the first.
void Progn::onActivate(bool) {
  criterion_->setCaption(whatIf_.criterionName(session()));
  {
    platform::Silently quietList(*list3_);
    list3_->Clear();
    for (const std::string& n : whatIf_.factorNames(session())) list3_->AddItem(n);
  }
  const WhatIfFigures figures = whatIf_.FillWhatIfGrid(session());
  platform::Silently quiet(*grid_);
  // Column 0 keeps the row caption, 1 the value, 2 the range, and 3 to 10 the eight figures;
  // header 0 goes to column 3 and header 7 to column 10.
  grid_->setCols(11);
  for (int c = 1; c <= 10; ++c) {
    grid_->setFixedAlignment(c, services::GridAlign::CenterCenter);
    grid_->setColAlignment(c, services::GridAlign::CenterCenter);
    grid_->setColWidth(c, 1900);
  }
  for (int c = 0; c < 8; ++c) grid_->setTextMatrix(0, c + 3, kWhatIfHeaders[c]);
  // Both arrays are indexed by parameter number, with index 0 unused. Only the length of range is
  // tested, so factor must be at least as long.
  for (int p = 1; p < grid_->rows() && p < static_cast<int>(figures.range.size()); ++p) {
    grid_->setTextMatrix(p, 1, whatIf_.cellText(p));
    grid_->setTextMatrix(p, 2, figures.range[static_cast<std::size_t>(p)]);
    // A parameter without figures has an empty row here; its eight cells are blanked, which also
    // removes what an earlier activation wrote.
    const auto& row = figures.factor[static_cast<std::size_t>(p)];
    for (int c = 0; c < 8; ++c)
      grid_->setTextMatrix(p, c + 3, row.empty() ? std::string() : row[static_cast<std::size_t>(c)]);
  }
}

void Progn::onResize() {
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
}

// Rewrites the whole value column, not just the current cell, since one chosen record can change
// many values at once. The range and figure columns are left to onActivate.
void Progn::showValues() {
  f_->setCaption(whatIf_.fText());
  reference_->setCaption(whatIf_.referenceText());
  change_->setCaption(whatIf_.changeText());
  for (int p = 1; p < grid_->rows(); ++p) grid_->setTextMatrix(p, 1, whatIf_.cellText(p));
}

// The key is zeroed whether or not whatIf_ took it, so the grid gets no character back to handle.
void Progn::Grid1_KeyPress(int& key) {
  if (whatIf_.keyPress(session(), grid_->row(), grid_->col(), key)) showValues();
  key = 0;
}

// Shows the states offered for the selected cell, or hides the list when the cell has none. The
// list is refilled at each selection change, so its lines belong to the current row, which
// List2_Click relies on.
void Progn::Grid1_SelChange() {
  const auto list = whatIf_.stateList(session(), grid_->row(), grid_->col());
  if (!list) {
    list2_->hide();
    return;
  }
  {
    platform::Silently quietList(*list2_);
    list2_->Clear();
    for (const std::string& state : list->states) list2_->AddItem(state);
  }
  platform::MoveControl(*list2_, -1, -1, -1, list->height);
  list2_->show();
  // The list shares its place with List1 and has to be on top to be seen and clicked.
  list2_->raise();
}

void Progn::List1_Click() {
  whatIf_.chooseRecord(session(), list1_->ListIndex() + 1);
  showValues();
}

void Progn::List2_Click() {
  whatIf_.pickState(session(), grid_->row(), list2_->ListIndex());
  showValues();
}

// The argument is what distinguishes the button from the drop, which passes false.
void Progn::Command1_Click() {
  whatIf_.fixReference(true);
  showValues();
}

void Progn::Panel3D4_DragDrop() {
  whatIf_.fixReference(false);
  showValues();
}

// Toggles List1. Bringing it back also hides List2, because the two overlap; hiding it leaves
// List2 as it is.
void Progn::Command3D2_Click() {
  if (list1_->isVisible()) {
    list1_->hide();
  } else {
    list1_->show();
    list2_->hide();
  }
}

}  // namespace forecast::forms
