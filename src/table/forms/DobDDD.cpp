/*
 * Builds the window that appends a copied table and joins its controls to append_. User events go
 * straight into append_, and its answers come back through the nested View, which works on the
 * window's widgets. append_ is constructed from the view and the clipboard source, so both members
 * have to be declared before it. The constructor builds the widgets; onLoad() then sets the two
 * check boxes and only after that starts append_.
 */
#include "table/forms/DobDDD.h"

#include "platform/fonts.h"

namespace table {

// Holds the window rather than its widgets, because it is constructed before build() has created
// them; each call looks the pointer up afresh. No call may therefore reach it before build() has
// run.
class DobDDD::View : public AppendView {
 public:
  explicit View(DobDDD& w) : w_(w) {}
  services::Grid& grid() override { return *w_.grid4_; }
  void setGridHighlight(bool on) override {
    w_.grid4_->setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
  }
  void setHint(const std::string& text) override { w_.label7_->setCaption(text); }
  void showGrid(bool on) override { w_.grid4_->setVisible(on); }
  void showPanel(bool on) override { w_.panel_->setVisible(on); }
  // The busy cursor lasts as long as the object in busy_. Switching off when it is not on does
  // nothing.
  void setBusy(bool on) override {
    if (on) w_.busy_.emplace();
    else w_.busy_.reset();
  }
  void setParameterList(const std::vector<std::string>& lines) override {
    // Kept quiet so that clearing and refilling the list does not pass for a click on a line.
    platform::Silently quiet(*w_.ankdop_);
    w_.ankdop_->Clear();
    for (const std::string& line : lines) w_.ankdop_->AddItem(line);
  }
  // Closed once the opening's handler is done: the window may still be loading.
  void closeWindow() override {
    w_.later([form = &w_] { form->Unload(); });
  }

 private:
  DobDDD& w_;
};

DobDDD::DobDDD(model::Session& session)
    : Form(session, ClassName),
      clipboard_(std::make_unique<platform::ClipboardSource>(&systemClipboard_)),
      view_(std::make_unique<View>(*this)),
      append_(session, *view_, *clipboard_) {
  setCaption(" добавить данные");
  build();
  platform::setTwipsGeometry(*this, 600, 600, 13800, 8400);
}

DobDDD::~DobDDD() = default;

// Null brings back the system's clipboard. append_ was given the ClipboardSource and not a
// clipboard, so the one behind it can be exchanged after construction.
void DobDDD::setClipboard(const services::TextClipboard* clipboard) {
  clipboard_->set(clipboard ? clipboard : &systemClipboard_);
}

// The widgets belong to their Qt parents, the window or the panel, so the raw pointers are never
// deleted here. The right column starts at 8840, which is the grid's left 120 plus its width 8600
// plus a gap of 120, and its last button ends level with the grid: 7580 + 570 = 450 + 7700. A
// change of the grid's size has to move both.
void DobDDD::build() {
  const QFont font = platform::makeFont("Arial", 9);
  label7_ = new platform::Label(this);
  label7_->setCaption("Считать данные из буфера");
  label7_->setFont(platform::makeFont("Arial", 10, true));
  platform::setTwipsGeometry(*label7_, 120, 60, 13400, 330);

  grid4_ = new platform::FlexGrid(this);
  grid4_->setFont(font);
  platform::setTwipsGeometry(*grid4_, 120, 450, 8600, 7700);
  grid4_->onClick = [this] { append_.Grid4_Click(); };
  grid4_->keys.onKeyDown = [this](int& code, int) { append_.Grid4_KeyDown(code); };

  panel_ = new platform::Panel(this);
  panel_->setBorder(true);
  platform::setTwipsGeometry(*panel_, 8840, 450, 4840, 1900);
  check3d1_ = new platform::CheckBox(panel_);
  check3d1_->setCaption("1-я строка - наименования параметров (факторов)");
  check3d4_ = new platform::CheckBox(panel_);
  check3d4_->setCaption("1-й столбец - наименования операций ( опытов )");
  for (platform::CheckBox* c : {check3d1_, check3d4_}) c->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*check3d1_, 90, 90, 4660, 540);
  platform::setTwipsGeometry(*check3d4_, 90, 660, 4660, 540);
  // Only the value 1 reaches append_ as checked.
  check3d1_->onClick = [this] { append_.Check3D1_Click(check3d1_->value() == 1); };
  check3d4_->onClick = [this] { append_.Check3D4_Click(check3d4_->value() == 1); };
  command8_ = new QPushButton(QStringLiteral("далее"), panel_);
  command8_->setFont(platform::makeFont("Arial", 9, true));
  platform::setTwipsGeometry(*command8_, 90, 1290, 4660, 480);
  connect(command8_, &QPushButton::clicked, this, [this] { append_.Command8_Click(); });

  ankdop_ = new platform::ListBox(this);
  ankdop_->setFont(font);
  platform::setTwipsGeometry(*ankdop_, 8840, 2460, 4840, 5000);
  ankdop_->onClick = [this] {
    const int line = ankdop_->ListIndex();
    // -1 means that no line is chosen, the state in which this handler itself leaves the list.
    if (line < 0) return;
    append_.ANKDOP_Click(line);
    // The same line may map the next column too.
    platform::Silently quiet(*ankdop_);
    ankdop_->setListIndex(-1);
  };

  doba_ = new QPushButton(QStringLiteral("ДОПИСАТЬ  В  БАЗУ"), this);
  doba_->setFont(platform::makeFont("Arial", 9, true));
  platform::setTwipsGeometry(*doba_, 8840, 7580, 4840, 570);
  connect(doba_, &QPushButton::clicked, this, [this] { append_.DOBA_Click(); });
}

void DobDDD::onLoad() {
  // The layout at opening is that of both boxes checked.
  {
    // Without the quiet, setting the boxes would run their click handlers before Form_Load().
    platform::Silently q1(*check3d1_), q4(*check3d4_);
    check3d1_->setValue(1);
    check3d4_->setValue(1);
  }
  append_.Form_Load();
}

// The window stays with the session's window registry; the caller gets only a reference and must
// not delete it.
DobDDD& openClipboardAppend(model::Session& session) {
  DobDDD& w = platform::windowsOf(session).get<DobDDD>();
  w.Show();
  return w;
}

}  // namespace table
