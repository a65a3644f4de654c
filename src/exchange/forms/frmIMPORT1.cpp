/*
 * Builds the import window's widgets and joins them to TableImport, which holds the logic of the
 * steps. Clicks are passed to import_, which answers through the nested View, and View turns its
 * calls into work on widgets and windows. The clipboard source and the view must exist before
 * import_, and the widgets before the window loads; onLoad then ticks the two header boxes and
 * starts the logic. The workbook panel is a second way in: its button hands a file name and a cell
 * range to the same import_.
 */
#include "exchange/forms/frmIMPORT1.h"

#include <QLocale>

#include "exchange/workbook_source.h"
#include "model/file_dialog.h"
#include "platform/control_events.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"

namespace exchange {

namespace {
constexpr std::uint32_t kBarColour = 0xC00000;  // &HBBGGRR: dark blue
}

// As a nested class it reaches the window's private widgets, so import_ needs no knowledge of
// them. It is made before build() and keeps only the reference; the widget pointers are read when
// a method is called, not earlier.
class frmIMPORT1::View : public ImportView {
 public:
  explicit View(frmIMPORT1& w) : w_(w) {}
  services::Grid& grid() override { return *w_.grid4_; }
  void setHint(const std::string& text) override { w_.label7_->setCaption(text); }
  void setNextStep(const std::string& text) override { w_.m44_->setCaption(text); }
  void showGrid(bool on) override { w_.grid4_->setVisible(on); }
  void showStepPanel(bool on) override { w_.panel_->setVisible(on); }
  void showCheckBoxes(bool on) override {
    w_.check3d1_->setVisible(on);
    w_.check3d4_->setVisible(on);
  }
  void showProgress(bool on) override {
    w_.pproc_->setVisible(on);
    if (on) w_.pproc_->raise();
  }
  void setProgress(int twips) override {
    // The value is held within 0..kProgressFull, so the bar stays inside its panel. Multiplying
    // before the integer division matters: halfway gives about 2300 of 4600 twips, while dividing
    // first would give 0 until the very end.
    platform::MoveControl(*w_.procc_, 120, 420, std::clamp(twips, 0, kProgressFull) * 4600 / kProgressFull, 240);
  }
  void setBusy(bool on) override {
    // The cursor object lives exactly as long as the busy state. A second call with true replaces
    // it rather than stacking another, and false with none set does nothing.
    if (on) w_.busy_.emplace();
    else w_.busy_.reset();
  }
  void showWorkbookPanel(bool on) override {
    w_.iimpp_->setVisible(on);
    // The workbook is a source of step 1 only.
    if (!on) w_.m19_->setVisible(false);
  }
  // Closed once the button's handler is done.
  void closeWindow() override {
    w_.later([form = &w_] { form->Unload(); });
  }
  void closeNewBaseWindow() override {
    platform::WindowRegistry& windows = platform::windowsOf(w_.session());
    if (platform::Form* f = windows.find("NEW_BASE")) windows.unload(*f);
  }

 private:
  frmIMPORT1& w_;
};

// Members are built in the header's order: systemClipboard_, clipboard_, view_, import_. Moving
// import_ up would hand it objects not yet made. The widget pointers come after it and are filled
// by build(), so the view is of no use until the constructor's body has run.
frmIMPORT1::frmIMPORT1(model::Session& session)
    : Form(session, ClassName),
      clipboard_(std::make_unique<platform::ClipboardSource>(&systemClipboard_)),
      view_(std::make_unique<View>(*this)),
      import_(session, *view_, *clipboard_) {
  import_.LocaleDates = shortDateForm(QLocale::system().dateFormat(QLocale::ShortFormat).toStdString());
  setCaption(kImportCaption);
  build();
  platform::setTwipsGeometry(*this, 600, 600, 14400, 8700);
}

frmIMPORT1::~frmIMPORT1() = default;

void frmIMPORT1::setClipboard(const services::TextClipboard* clipboard) {
  // Null brings back the system clipboard. Only the source's target changes, so import_ keeps the
  // object it was given. Ownership stays outside: the same call also receives the address of a
  // member.
  clipboard_->set(clipboard ? clipboard : &systemClipboard_);
}

// Each widget gets this window or one of its panels as its Qt parent, which deletes it, so the raw
// pointers are never freed here. A panel must be made before its children; the workbook part comes
// last because m19_ sits in panel_.
void frmIMPORT1::build() {
  label7_ = new platform::Label(this);
  label7_->setCaption(kReadHint);
  label7_->setFont(platform::makeFont("Arial", 10, true));
  label7_->setWordWrap(true);
  platform::setTwipsGeometry(*label7_, 120, 60, 9000, 600);

  m99_ = new platform::Label(this);
  m99_->setCaption(
      "Если Вы уже сделали копию таблицы данных по команде <COPY>  в других приложениях WINDOWS (Excel, Access, "
      "Work и т.п.) нажмите кнопку ДАЛЕЕ");
  m99_->setFont(platform::makeFont("Arial", 9));
  m99_->setWordWrap(true);
  platform::setTwipsGeometry(*m99_, 9300, 60, 4980, 900);

  grid4_ = new platform::FlexGrid(this);
  grid4_->setFont(platform::makeFont("Arial", 9));
  platform::setTwipsGeometry(*grid4_, 120, 720, 9000, 7800);
  grid4_->setVisible(false);
  // A negative mouseCol() means the click has no column under the mouse; the grid's current column
  // is used then.
  grid4_->onClick = [this] { import_.Grid4_Click(grid4_->mouseCol() >= 0 ? grid4_->mouseCol() : grid4_->col()); };

  panel_ = new platform::Panel(this);
  panel_->setBorder(true);
  platform::setTwipsGeometry(*panel_, 9300, 1080, 4980, 2700);
  command8_ = new QPushButton(QStringLiteral("далее"), panel_);
  command8_->setFont(platform::makeFont("Arial", 10, true));
  platform::setTwipsGeometry(*command8_, 90, 90, 1500, 480);
  connect(command8_, &QPushButton::clicked, this, [this] { import_.Command8_Click(); });
  m44_ = new platform::Label(panel_);
  m44_->setCaption(kStepRead);
  m44_->setFont(platform::makeFont("Arial", 9, true));
  m44_->setWordWrap(true);
  platform::setTwipsGeometry(*m44_, 1680, 90, 2800, 480);
  image6_ = new platform::Label(panel_);
  image6_->setCaption("✕");
  image6_->setFont(platform::makeFont("Arial", 12, true));
  image6_->setCursor(Qt::PointingHandCursor);
  platform::setTwipsGeometry(*image6_, 4560, 60, 330, 330);
  // Unloading waits until this handler has returned, because the clicked label is itself a child
  // of the window being unloaded.
  image6_->onClick = [this] { later([this] { Unload(); }); };
  check3d1_ = new platform::CheckBox(panel_);
  check3d1_->setCaption("1-я строка - наименования параметров (факторов)");
  check3d4_ = new platform::CheckBox(panel_);
  check3d4_->setCaption("1-й столбец - наименования операций ( опытов )");
  for (platform::CheckBox* c : {check3d1_, check3d4_}) {
    c->setFont(platform::makeFont("Arial", 8));
    c->setVisible(false);
  }
  platform::setTwipsGeometry(*check3d1_, 90, 720, 4800, 480);
  platform::setTwipsGeometry(*check3d4_, 90, 1260, 4800, 480);
  check3d1_->onClick = [this] { import_.Check3D1_Click(check3d1_->value() == 1); };
  check3d4_->onClick = [this] { import_.Check3D4_Click(check3d4_->value() == 1); };

  pproc_ = new platform::Panel(this);
  pproc_->setBorder(true);
  platform::setTwipsGeometry(*pproc_, 9300, 3900, 4980, 780);
  m67_ = new platform::Label(pproc_);
  m67_->setCaption("Идет процесс  . . .");
  m67_->setFont(platform::makeFont("Arial", 9, true));
  platform::setTwipsGeometry(*m67_, 120, 60, 4600, 300);
  procc_ = new platform::Panel(pproc_);
  // The bar is a plain panel whose width is the progress. Qt needs auto-fill to paint its
  // background colour. It starts at width 0, with the same left, top and height that setProgress
  // uses.
  procc_->setAutoFillBackground(true);
  platform::setBackColour(*procc_, kBarColour);
  platform::setTwipsGeometry(*procc_, 120, 420, 0, 240);
  pproc_->setVisible(false);

  buildWorkbookPanel();
}

void frmIMPORT1::buildWorkbookPanel() {
  iimpp_ = new platform::Panel(this);
  iimpp_->setBorder(true);
  platform::setTwipsGeometry(*iimpp_, 9300, 4800, 4980, 3600);
  iimpp_->setVisible(false);
  auto caption = [this](const char* text, int top, bool bold = false) {
    auto* l = new platform::Label(iimpp_);
    l->setCaption(text);
    l->setFont(platform::makeFont("Arial", bold ? 10 : 8, bold));
    platform::setTwipsGeometry(*l, 120, top, 4700, 300);
  };
  caption("Импорт данных из таблицы Excel", 60, true);
  caption("Укажите файл Excel", 420);
  text9_ = new platform::TextBox(iimpp_);
  platform::setTwipsGeometry(*text9_, 120, 720, 4100, 330);
  cmd3_ = new QPushButton(QStringLiteral("..."), iimpp_);
  platform::setTwipsGeometry(*cmd3_, 4300, 720, 540, 330);
  connect(cmd3_, &QPushButton::clicked, this, [this] {
    const model::FileDialogResult chosen =
        model::FileDialog(session(), model::kOpenFileDialog, text9_->text(), "", kWorkbookFilter, kWorkbookFilterIndex);
    // An empty path means that no file was chosen; the name already in the field stays.
    if (!chosen.path.empty()) text9_->setText(chosen.path);
  });
  caption("Укажите диапазон для строк", 1200);
  caption("Укажите диапазон для столбцов", 1980);
  auto box = [this](const char* text, int left, int top) {
    auto* b = new platform::TextBox(iimpp_);
    b->setText(text);
    platform::setTwipsGeometry(*b, left, top, 1200, 330);
    return b;
  };
  // The first pair of boxes bounds the rows and the second the columns, both starting as 1 to 2.
  tstr1_ = box("1", 120, 1500);
  tstr2_ = box("2", 1440, 1500);
  tstb1_ = box("1", 120, 2280);
  tstb2_ = box("2", 1440, 2280);
  imppt_ = new QPushButton(QStringLiteral("далее"), iimpp_);
  imppt_->setFont(platform::makeFont("Arial", 10, true));
  platform::setTwipsGeometry(*imppt_, 120, 2880, 1500, 480);
  // The five fields are read at the moment of the click and passed on as text; nothing is checked
  // here.
  connect(imppt_, &QPushButton::clicked, this, [this] {
    importWorkbookBlock(session(), import_, text9_->text(), tstr1_->text(), tstr2_->text(), tstb1_->text(),
                        tstb2_->text());
  });
  // The label that shows the workbook panel.
  m19_ = new platform::Label(panel_);
  m19_->setCaption("Импорт данных из таблицы Excel");
  m19_->setFont(platform::makeFont("Arial", 9, false, true));
  m19_->setBorderOnHover(true);
  m19_->setCursor(Qt::PointingHandCursor);
  platform::setTwipsGeometry(*m19_, 90, 2280, 4800, 300);
  // This shows the panel directly, without telling import_, which learns of the workbook only when
  // its button is pressed.
  m19_->onClick = [this] {
    iimpp_->setVisible(true);
    iimpp_->raise();
  };
}

void frmIMPORT1::onLoad() {
  {
    // The click handlers are already connected by build(). The guards keep these ticks from
    // reaching import_ ahead of Form_Load, and the inner scope releases them before it runs.
    platform::Silently q1(*check3d1_), q4(*check3d4_);
    check3d1_->setValue(1);
    check3d4_->setValue(1);
  }
  import_.Form_Load();
}

}  // namespace exchange
