// The selection windows' frame: the common controls, the exports, the window's events.
#include "selection/forms/selection_form.h"

#include <QEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "model/file_ops.h"
#include "platform/colours.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "selection/evaluation.h"
#include "services/structure_save.h"
#include "settings/forms/TEXsave.h"
#include "shell/forms/A_VIDEO.h"

namespace selection::forms {
namespace {

// Passes a control's focus changes to a handler (true = gained).
class FocusWatch : public QObject {
 public:
  // The watched control becomes the parent, so Qt deletes the watcher together with it and nobody
  // else has to keep a pointer. The handler must not be empty, as it is called without a check.
  FocusWatch(QWidget& watched, std::function<void(bool)> onFocus) : QObject(&watched), onFocus_(std::move(onFocus)) {
    watched.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) onFocus_(e->type() == QEvent::FocusIn);
    // False lets the event go on to the control, which still handles its focus as usual.
    return false;
  }

 private:
  std::function<void(bool)> onFocus_;
};

}  // namespace

std::string SelectionForm::backgroundPath(const model::Session& s) {
  return s.paths().programFolderSlash() + "vortela.jpg";
}

void SelectionForm::watchFocus(QWidget& watched, std::function<void(bool)> onFocus) {
  new FocusWatch(watched, std::move(onFocus));
}

// The window's geometry and state as the window state needs them.
class SelectionForm::Frame : public SelectionFrame {
 public:
  // Keeps a reference to the form, so a Frame must not outlive it; the form owns its Frame through
  // frame_.
  explicit Frame(SelectionForm& form) : form_(form), placed_(form) {}
  // The Form:: prefix picks the base class's member even if SelectionForm has one of the same
  // name.
  double Left() const override { return form_.Form::Left(); }
  double Top() const override { return form_.Form::Top(); }
  double Height() const override { return form_.Form::Height(); }
  double Width() const override { return form_.Form::Width(); }
  void place(std::optional<double> left, double top, double height, double width) override {
    placed_.place(left, top, height, width);
  }
  void setCaption(const std::string& caption) override { form_.setCaption(caption); }
  bool minimized() const override { return form_.isMinimized(); }
  bool maximized() const override { return form_.isMaximized(); }
  // The cast drops the fraction: 9000.7 becomes 9000.
  void setWidth(double width) override { form_.Form::setWidth(static_cast<int>(width)); }
  int listDesignFontSize() const override { return 8; }
  bool backgroundExists() const override { return model::fileExists(backgroundPath(form_.session())); }

 private:
  SelectionForm& form_;
  platform::PlacedForm placed_;
};

SelectionForm::SelectionForm(model::Session& session, std::string className, WindowKind kind)
    : Form(session, std::move(className)), kind_(kind) {
  // The order matters: window_ is built on *frame_, and the controls built below have handlers
  // that call window_.
  frame_ = std::make_unique<Frame>(*this);
  window_ = std::make_unique<SelectionWindow>(session, kind, *frame_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  body_ = new QWidget(this);
  layout->addWidget(body_);
  platform::setTwipsGeometry(*this, 600, 600, 15000, 9000);
  // onResize restarts this timer each time, so dragging a border writes the settings once, 300 ms
  // after the last resize, and not at every step.
  settle_.setSingleShot(true);
  settle_.setInterval(300);
  connect(&settle_, &QTimer::timeout, this, [this] { window_->flushSettings(); });
  buildCommon();
  if (kind_ == WindowKind::Main) buildMain();
  else buildOld();
  buildStatePanel();
  buildDecompositionPanel();
  if (kind_ == WindowKind::Old) buildComparisonFrame();
  buildMenus();
  // Default hooks for the export: open a sheet at the path, and show the finished file with the
  // system's default program. setExportHooks replaces both together.
  openSheet_ = [](const std::string& path) { return services::openXlsxSheet(path); };
  showFile_ = [](const std::string& path) {
    platform::ProcessRunner runner;
    return runner.openWithDefault(QString::fromStdString(path));
  };
}

void SelectionForm::setExportHooks(SheetOpener open, FileShower show) {
  openSheet_ = std::move(open);
  showFile_ = std::move(show);
}

void SelectionForm::Command1_Click() {
  {
    // The inner block ends the busy cursor before a message box can appear.
    platform::BusyCursor busy;
    const std::string text = SelectionClipboardText(session());
    clipboard_.clear();
    clipboard_.setText(text);
  }
  // The copy is already on the clipboard by now; a text here only tells the user what fell short.
  const std::string shortfall = clipboardShortfallText(session());
  if (!shortfall.empty()) session().dialogs().message(shortfall);
}

void SelectionForm::VEXL_Click() {
  std::optional<platform::BusyCursor> busy;
  // Only the older window shows the busy cursor here; the optional keeps it until the export
  // returns.
  if (kind_ == WindowKind::Old) busy.emplace();
  ExportSelectionSheet(session(), openSheet_, showFile_);
}

// Reacts to ShowThenExportMenu alone, and does nothing in a window that has no such menu.
void SelectionForm::prepareForCode(services::BeforeShow before) {
  // The form code makes the menu EXPORT visible in the bar; it never drops the menu down.
  if (before == services::BeforeShow::ShowThenExportMenu && subExp_) subExp_->setVisible(true);
}

// Defined in this file because Frame is a complete type here, which std::unique_ptr needs in order
// to delete one.
SelectionForm::~SelectionForm() = default;

void SelectionForm::LVIDE_Click() { shell::A_VIDEO::openAtPanel(session(), 2); }

platform::Label* SelectionForm::label(QWidget* parent, const std::string& caption, int left, int top, int width,
                                      int height) {
  return placedLabel(parent, caption, left, top, width, height);
}

// The parent owns the label, so callers may drop the pointer. Every label starts in Arial 8, and
// callers wanting another font set it afterwards.
platform::Label* placedLabel(QWidget* parent, const std::string& caption, int left, int top, int width, int height) {
  auto* l = new platform::Label(parent);
  l->setCaption(caption);
  l->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*l, left, top, width, height);
  return l;
}

// Handlers that change window_ go through here so that apply follows each change; a call made
// straight to window_ has to be followed by its own apply if the controls are to show the result.
void SelectionForm::run(const std::function<void()>& command) {
  command();
  apply();
}

// ---- building ----

void SelectionForm::buildCommon() {
  // Created first among the children of body_, so Qt stacks the later controls above the picture.
  fon_ = new platform::ImageBox(body_);
  fon_->setStretch(true);
  fon_->hide();

  label10_ = label(body_, "", 0, 0, 3400, 300);
  label10_->setFont(platform::makeFont("Arial", 10, true));
  vibo_ = new QPushButton("ВЫБРАТЬ", body_);
  vibo_->setFont(platform::makeFont("Arial", 10, true));
  platform::setTwipsGeometry(*vibo_, 0, 0, 1800, 450);
  connect(vibo_, &QPushButton::clicked, this, [this] { VIBO_Click(); });

  command1_ = new QPushButton(body_);
  command1_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  command1_->setToolTip("Копия таблицы выборки");
  platform::setTwipsGeometry(*command1_, kind_ == WindowKind::Main ? 1300 : 200, kind_ == WindowKind::Main ? 0 : 7800,
                             450, 450);
  connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  vexl_ = new QPushButton(kind_ == WindowKind::Main ? "в Excel" : "выборку в Excel", body_);
  vexl_->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*vexl_, kind_ == WindowKind::Main ? 1300 + 500 : 700, kind_ == WindowKind::Main ? 0 : 7820,
                             kind_ == WindowKind::Main ? 900 : 1500, 400);
  connect(vexl_, &QPushButton::clicked, this, [this] { VEXL_Click(); });

  vScroll1_ = new platform::ScrollBar(Qt::Vertical, body_);
  platform::setTwipsGeometry(*vScroll1_, 0, 0, 255, 4000);
  vScroll1_->onChange = [this] { run([this] { window_->VScroll1_Change(vScroll1_->value()); }); };
  // Goes straight to window_ without run, so a focus change alone does not cause an apply.
  watchFocus(*vScroll1_, [this](bool in) { window_->setScrollBarFocused(in); });

  ssCheck1_ = new platform::CheckBox(body_);
  ssCheck1_->mouse.onMouseUp = [this](int, int, double, double) {
    run([this] { window_->SSCheck1_MouseUp(ssCheck1_->value()); });
  };

  grid3_ = new platform::FlexGrid(body_);
  grid3_->hide();

  piDt_ = new platform::Panel(body_);
  piDt_->setBorder(true);
  platform::setBackColour(*piDt_, platform::SystemColour::ButtonFace);
  platform::setTwipsGeometry(*piDt_, 0, 0, 4200, 3600);
  dVIB_ = new platform::Calendar(piDt_);
  platform::setTwipsGeometry(*dVIB_, 60, 60, 3800, 2800);
  connect(dVIB_, &QCalendarWidget::clicked, this, [this](const QDate& date) {
    run([this, date] {
      // Comes before the view is read, so the cell looked up below is the one in force after this
      // call.
      window_->calendarMouseUp();
      const auto& cal = window_->view().calendar;
      std::string high;
      // Cells count from 1, and the calendar's cell may lie outside those created; the text then
      // stays empty. It is copied before calendarPick, which may change the view that cal refers
      // to.
      if (cal.cell >= 1 && cal.cell <= createdCells()) high = cellControls(cal.cell).Text2->text();
      window_->calendarPick(platform::dayNumberOf(date), high);
    });
  });
  platform::Label* x = label(piDt_, "X", 3900, 60, 250, 250);
  x->setAlignment(2);
  x->setBorder(true);
  x->onClick = [this] { run([this] { window_->La77_Click(); }); };
  platform::Label* hint =
      label(piDt_,
            kind_ == WindowKind::Main ? "Можно наберать дату через пробел   день мес год"
                                      : "Задайте дату или наберите в окне через пробел   день мес год",
            60, 2900, 4000, 600);
  hint->setWordWrap(true);
  piDt_->hide();
}

// ---- the window's events ----

void SelectionForm::VIBO_Click() {
  // The exclusion window's list belongs to the previous selection, so it is unloaded before the
  // new one runs. If the registry has no such window, nothing happens.
  if (kind_ == WindowKind::Old)
    if (platform::Form* exclusion = registry().find("ISKL")) exclusion->Unload();
  {
    // The busy cursor covers the selection itself and is gone before apply updates the controls.
    platform::BusyCursor busy;
    window_->VIBO_Click();
  }
  apply();
}

void SelectionForm::onLoad() {
  // payments_ may be null, so it is checked before use.
  if (payments_) payments_->setVisible(session().windowOptions.ShowPayments != 0);
  window_->load();
  apply();
}

void SelectionForm::onResize() {
  if (kind_ == WindowKind::Old && !isMinimized() && !isMaximized()) platform::setTwipsWidth(*texKach_, 5025);
  window_->resize();
  apply();
  // Starting a running timer begins its 300 ms again.
  settle_.start();
}

void SelectionForm::onActivate(bool) {
  window_->activate();
  apply();
  // Focus moves after apply, once the controls are up to date, and in the older window only.
  if (kind_ == WindowKind::Old && window_->view().focusVIBO) vibo_->setFocus();
}

void SelectionForm::onDeactivate() {
  window_->deactivate();
  apply();
}

void SelectionForm::onUnload() {
  // Stopped first, so that a pending flush cannot fire after the window state has been unloaded.
  // The save is offered last, and only if the menus were changed here and the structure really
  // differs.
  settle_.stop();
  window_->unload();
  if (menusChanged_ && services::structureChanged(session())) settings::TEXsave::offer(session());
}

// Lets other windows, such as ISKL, run the main window's selection without holding a pointer to
// it. An existing window is used first, then a newly loaded one, and failing both the bare
// command.
void WindowSelectionRunner::VIBO_Click() {
  platform::WindowRegistry& windows = platform::windowsOf(session_);
  platform::Form* form = windows.find(kMainKey);
  // Loaded but never shown: the window lays itself out and stays unseen.
  if (!form) form = windows.load(kMainKey);
  // The cast of a null form is null too, so a failed load and a form of another type both reach
  // the fallback below. The return keeps the selection from running twice.
  if (auto* selection = dynamic_cast<SelectionForm*>(form)) {
    selection->VIBO_Click();
    return;
  }
  // Without the window (not registered), the selection still runs.
  runSelectionCommand(session_);
}

}  // namespace selection::forms
