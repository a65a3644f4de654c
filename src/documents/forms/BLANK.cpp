/*
 * Builds the summary window in code and passes what the user does there to logic_. A click, key or
 * spinner change runs a small lambda, which calls a method of logic_ or a free function that gets
 * the session and logic_. The answer comes back through the SummaryView overrides in the second
 * half, which mostly find their control by the name registered in the constructor. Those that fill
 * the list, the note or a spinner do so quietly, so that a change made by the logic is not taken
 * for one made by the user.
 */
#include "documents/forms/BLANK.h"

#include <QHeaderView>

#include "card/forms/A_A.h"
#include "documents/summary_forms.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"

namespace documents {

namespace {

// Height of the bottom panel in twips. The lowest row of controls starts at 1850 and its icons are
// 350 high, so it ends at 2200 and fits.
constexpr int kBottomHeight = 2400;

}  // namespace

// Every control gets a Qt parent here, which owns and deletes it; the members and the name table
// keep plain pointers. The names are the keys by which the logic reaches the controls, so renaming
// one here means changing each lookup too.
BLANK::BLANK(model::Session& session) : Form(session, ClassName), logic_(session, *this) {
  Form::setCaption("БЛАНК");
  auto* head = new platform::Panel(this);
  named("NAIM_bol", head);
  platform::setBackColour(*head, 0xE0E0C0u);
  platform::setTwipsGeometry(*head, 0, 0, 12000, 600);
  makeLabel(head, "L2", "", 100, 120, 9000, 400)->setFont(platform::makeFont("Arial", 12, true));
  makeLabel(head, "Lab22", "", 9300, 120, 1000, 400)->setFont(platform::makeFont("Arial", 12, true));
  named("shNAIM", new platform::Shape(head));
  platform::setTwipsGeometry(*control("shNAIM"), 0, 560, 12000, 40);
  platform::Label* close = makeLabel(this, "unld", "X", 11300, 100, 500, 400);
  close->setFont(platform::makeFont("Arial", 12, true));
  close->setToolTip("закрыть");
  // The logic handles the closing click first, while the window is still shown. The window is then
  // hidden, not unloaded.
  close->onClick = [this] {
    logic_.unld_Click();
    Hide();
  };
  // The label is a child of the window, not of head, yet it lies within head's rectangle, so it
  // must stack above it to be seen and clicked.
  close->raise();

  // The loop index is both the grid's place in grids_ and part of its name, so FGrCB(1) as a call
  // and "FGrCB(1)" as a name reach the same control. The single row is the fixed header; data rows
  // come later.
  for (int i = 0; i < 2; ++i) {
    auto* g = new platform::FlexGrid(this);
    named("FGrCB(" + std::to_string(i) + ")", g);
    g->setCols(7);
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setFont(platform::makeFont("Arial", 12));
    grids_[static_cast<std::size_t>(i)] = g;
  }

  NIZ_STA_ = new platform::Panel(this);
  named("NIZ_STA", NIZ_STA_);
  platform::setTwipsGeometry(*NIZ_STA_, 0, 6000, 12000, kBottomHeight);
  // Hovered icons get a border from their own move handler, and it is taken off when the mouse
  // reaches the bare panel. The names are the icons with hover set in the table below; one added
  // there has to be added here, or its border stays on.
  NIZ_STA_->mouse.onMouseMove = [this](int, int, double, double) {
    for (const char* n :
         {"WORD_PRINT(0)", "WORD_PRINT(1)", "WORD_BCE_PRINT(0)", "WORD_BCE_PRINT(1)", "XL_SHABL(0)", "XL_SHABL(1)"})
      label(n).setBorder(false);
  };
  makeLabel(NIZ_STA_, "Метка1", "по разделам", 100, 50, 1500, 300);
  platform::Label* all = makeLabel(NIZ_STA_, "BCE", "все данные", 1700, 50, 1300, 300);
  all->setFrameShape(QFrame::Box);
  all->onClick = [this] { logic_.BCE_Click(); };
  ListGix_ = new platform::ListBox(NIZ_STA_);
  named("ListGix", ListGix_);
  ListGix_->setFont(platform::makeFont("Arial", 10));
  platform::setTwipsGeometry(*ListGix_, 100, 400, 2900, 1400);
  ListGix_->onClick = [this] { logic_.showSection(); };

  Comment_ = new platform::TextArea(NIZ_STA_);
  named("Comment", Comment_);
  platform::setTwipsGeometry(*Comment_, 3050, 50, 8600, 1750);
  Comment_->setFont(platform::makeFont("Arial", 14));
  Comment_->keys.onKeyPress = [this](int& key) { logic_.Comment_KeyPress(key); };
  Comment_->keys.onKeyUp = [this](int&, int) { logic_.Comment_KeyUp(); };

  auto button = [this](const std::string& name, const char* caption, int left, int top, int width) {
    auto* b = new QPushButton(QString::fromUtf8(caption), NIZ_STA_);
    b->setFont(platform::makeFont("Arial", 8));
    platform::setTwipsGeometry(*b, left, top, width, 330);
    named(name, b);
    return b;
  };
  connect(button("ZagrCom", "шаблон", 100, 1850, 900), &QPushButton::clicked, this, [this] { logic_.ZagrCom_Click(); });
  connect(button("ZAPcom", "сохр шаблон", 1050, 1850, 1200), &QPushButton::clicked, this,
          [this] { logic_.ZAPcom_Click(); });
  // Starts hidden; setVisible with this name brings it back.
  control("ZAPcom")->hide();
  button("CGr3", "COPY", 2300, 1850, 700);

  auto check = [this](const std::string& name, const char* caption, int left, int width) {
    auto* b = new platform::CheckBox(NIZ_STA_);
    b->setCaption(caption);
    b->setFont(platform::makeFont("Arial", 8));
    platform::setTwipsGeometry(*b, left, 1880, width, 300);
    named(name, b);
    return b;
  };
  platform::CheckBox* nd = check("N_D", "+ н/д", 3100, 900);
  // The logic hears of the box on mouse release, not on a change of value, so a tick set from code
  // is not mistaken for the user's choice.
  nd->mouse.onMouseUp = [this, nd](int, int, double, double) { logic_.N_D_MouseUp(nd->value()); };
  platform::CheckBox* pr12 = check("Pr12", "в 2 столбца", 4050, 1300);
  pr12->mouse.onMouseUp = [this, pr12](int, int, double, double) { logic_.Pr12_MouseUp(pr12->value()); };
  makeLabel(NIZ_STA_, "sha", "", 5400, 1900, 1100, 300);
  platform::CheckBox* blank = check("BL__DOC", "BLANK", 6550, 1000);
  // Only ticking the box starts the document; taking the tick off does nothing.
  blank->mouse.onMouseUp = [this, blank](int, int, double, double) {
    if (blank->value() == 1) BL__DOC_Click(this->session(), logic_);
  };

  struct Icon {
    const char* name;
    const char* glyph;
    const char* hint;
    int left;
    bool hover;
  };
  // The WORD_SHABL and XL_SHABL pairs share the positions 10000 and 10400, so which one the user
  // sees depends on visibility and stacking. NamedControls::setVisible raises what it shows.
  const Icon icons[] = {
      {"WORD_PRINT(0)", "W", "раздел в Word", 7600, true},
      {"WORD_PRINT(1)", "W↓", "раздел в Word на печать", 8000, true},
      {"WORD_BCE_PRINT(0)", "W*", "все разделы в Word", 8400, true},
      {"WORD_BCE_PRINT(1)", "W*↓", "все разделы в Word на печать", 8800, true},
      {"SHABL(0)", "T", "раздел в таблицы Word", 9200, false},
      {"SHABL(1)", "T↓", "раздел в таблицы Word на печать", 9600, false},
      {"WORD_SHABL(0)", "#", "раздел в ячейки Word", 10000, false},
      {"WORD_SHABL(1)", "#↓", "раздел в ячейки Word на печать", 10400, false},
      {"XL_SHABL(0)", "X", "раздел в Excel", 10000, true},
      {"XL_SHABL(1)", "X↓", "раздел в Excel на печать", 10400, true},
      {"izmAnk", "⚙", "положение формы и ширина столбцов", 10850, false},
  };
  for (const Icon& i : icons) {
    platform::Label* l = makeLabel(NIZ_STA_, i.name, i.glyph, i.left, 1850, 380, 350);
    l->setFont(platform::makeFont("Arial", 10, true));
    l->setToolTip(QString::fromUtf8(i.hint));
    l->setAlignment(2);
    l->setCursor(Qt::PointingHandCursor);
    if (i.hover) {
      l->mouse.onMouseMove = [l](int, int, double, double) { l->setBorder(true); };
      l->mouse.onMouseDown = [l](int, int, double, double) { l->setFrameShadow(QFrame::Sunken); };
      l->mouse.onMouseUp = [l](int, int, double, double) { l->setFrameShadow(QFrame::Plain); };
    }
  }
  // Each document command has two labels, and k is passed on as the variant: by their hints, 1
  // also prints. It is captured by value because the loop variable is gone by the time of a click.
  for (int k = 0; k < 2; ++k) {
    const std::string e = "(" + std::to_string(k) + ")";
    label("WORD_PRINT" + e).onClick = [this, k] { WORD_PRINT_Click(this->session(), logic_, k); };
    label("WORD_BCE_PRINT" + e).onClick = [this, k] { WORD_BCE_PRINT_Click(this->session(), logic_, k); };
    label("SHABL" + e).onClick = [this, k] { SHABL_Click(this->session(), logic_, k); };
    label("WORD_SHABL" + e).onClick = [this, k] { WORD_SHABL_Click(this->session(), logic_, k); };
    label("XL_SHABL" + e).onClick = [this, k] { XL_SHABL_Click(this->session(), logic_, k); };
  }
  label("izmAnk").onClick = [this] { logic_.izmAnk_Click(); };

  // The layout panel is built hidden and lies over the area of the grids. It is created after
  // them, so it stacks above them once shown.
  auto* tex = new platform::Panel(this);
  named("PicTex", tex);
  platform::setBackColour(*tex, 0xC0FFFFu);
  tex->setBorder(true);
  platform::setTwipsGeometry(*tex, 3000, 1500, 5200, 1900);
  tex->hide();
  makeLabel(tex, "Label1", "Задайте положение формы и ширину столбцов", 100, 80, 5000, 300);
  makeLabel(tex, "Label6", "Шрифт таблицы", 100, 500, 1800, 300);
  makeLabel(tex, "Label7", "Шрифт текста", 100, 900, 1800, 300);
  makeLabel(tex, "Label8", "", 2800, 500, 600, 300);
  makeLabel(tex, "Label9", "", 2800, 900, 600, 300);
  for (const char* n : {"UpDown1", "UpDown2"}) {
    auto* sp = new platform::Spinner(tex);
    // The range is set before onChange is attached, so an adjustment of the starting value to
    // 6..40 does not reach the logic as a font change.
    sp->setRange(6, 40);
    named(n, sp);
    platform::setTwipsGeometry(*sp, 2000, std::string(n) == "UpDown1" ? 480 : 880, 700, 330);
  }
  spinner("UpDown1").onChange = [this] { logic_.UpDown1_Change(spinner("UpDown1").value()); };
  spinner("UpDown2").onChange = [this] { logic_.UpDown2_Change(spinner("UpDown2").value()); };
  auto* save = new QPushButton("сохранить и выйти", tex);
  named("Command1", save);
  platform::setTwipsGeometry(*save, 2900, 1400, 2200, 380);
  connect(save, &QPushButton::clicked, this, [this] { logic_.Command1_Click(); });
}

QWidget* BLANK::named(const std::string& name, QWidget* w) { return controls_.add(name, w); }

// Gives null for an unknown name and the window itself for its own class name.
QWidget* BLANK::control(std::string_view name) const { return controls_.find(name); }

// Creates, places and registers a label in one step. Arial 9 is just the default; callers that
// want another face set it on the returned label.
platform::Label* BLANK::makeLabel(QWidget* parent, const std::string& name, const std::string& caption, int left,
                                  int top, int width, int height) {
  auto* l = new platform::Label(parent);
  l->setCaption(caption);
  l->setFont(platform::makeFont("Arial", 9));
  platform::setTwipsGeometry(*l, left, top, width, height);
  named(name, l);
  return l;
}

// Hands the logic the card's rectangle to place this window by. The registry is only searched, so
// the card is not opened for this; without it a 12000 by 9000 rectangle at the origin stands in.
void BLANK::onLoad() {
  services::TwipsRect card{0, 0, 12000, 9000};
  if (platform::Form* a = registry().find("A_A")) card = {a->Left(), a->Top(), a->Width(), a->Height()};
  logic_.Form_Load(card);
}

void BLANK::onActivate(bool) { logic_.Form_Activate(); }
void BLANK::onDeactivate() { logic_.Form_Deactivate(); }

// Keeps the bottom panel at the lower edge with a gap of 100 twips. A window 9000 high puts it at
// 9000 - 2400 - 100 = 6500. At 3000 the result would be 500, so the floor of 700 applies and the
// panel stays below the 600 high header.
void BLANK::placeBottom() {
  const int W = Width();
  const int H = Height();
  platform::setTwipsGeometry(*NIZ_STA_, 0, std::max(700, H - kBottomHeight - 100), W, kBottomHeight);
}

void BLANK::onResize() {
  // The panel moves first, so the logic lays out the rest against its new place, not the old one.
  placeBottom();
  logic_.Form_Resize();
}

void BLANK::onUnload() { logic_.Form_Unload(); }

// ---- SummaryView ----

void BLANK::setSections(const std::vector<std::string>& items) {
  // Refilling must not count as a click on the list, which would call showSection halfway through.
  platform::Silently quiet(*ListGix_);
  ListGix_->Clear();
  for (const std::string& i : items) ListGix_->AddItem(i);
}

int BLANK::sectionIndex() const { return ListGix_->ListIndex(); }

void BLANK::setSectionIndex(int index) {
  platform::Silently quiet(*ListGix_);
  // An index outside the list means no section: with three items, -1 and 3 both clear it. Qt keeps
  // the current row apart from the selection, so both are reset.
  if (index < 0 || index >= ListGix_->ListCount()) {
    ListGix_->setCurrentRow(-1);
    ListGix_->clearSelection();
  } else {
    ListGix_->setListIndex(index);
  }
}

void BLANK::setNoteText(const std::string& text) {
  platform::Silently quiet(*Comment_);
  Comment_->setText(text);
}

void BLANK::setFontSize(std::string_view name, double points) {
  QWidget* w = control(name);
  // Unknown names are skipped, and so are sizes of zero or less, which QFont does not accept as a
  // point size.
  if (!w || points <= 0) return;
  // Changing a copy of the present font keeps its family and weight.
  QFont f = w->font();
  f.setPointSizeF(points);
  w->setFont(f);
}

// Gives 0 for an unknown name. Passed back to setFontSize, that value changes nothing.
double BLANK::fontSize(std::string_view name) const {
  const QWidget* w = control(name);
  return w ? w->font().pointSizeF() : 0;
}

void BLANK::setSpinner(std::string_view name, int value) {
  if (auto* sp = dynamic_cast<platform::Spinner*>(control(name))) {
    // Without this, writing the value would fire onChange and send the logic its own number as a
    // new user choice.
    platform::Silently quiet(*sp);
    sp->setValue(value);
  }
}

void BLANK::allowColumnResize(int grid, bool on) {
  // Fixed stops the user from dragging the column borders; code can still set the widths.
  FGrCB(grid).horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

bool BLANK::minimizedOrMaximized() const { return isMinimized() || isMaximized(); }

// Only a loaded card keeps its buffers to the record it shows; once it is closed, or while it
// shows another record than the current one (another window moved it), they are not the
// current record's.
bool BLANK::cardBuffersHold(std::int32_t record) {
  auto* card = dynamic_cast<card::A_A*>(registry().find(card::A_A::ClassName));
  return card != nullptr && card->controller().bufferRecord() == record;
}

}  // namespace documents
