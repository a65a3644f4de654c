#include "platform/form.h"

#include <algorithm>
#include <cmath>

#include <QCloseEvent>
#include <QEvent>
#include <QFontMetrics>

#include "platform/control_events.h"
#include "platform/controls.h"
#include "platform/true_place.h"
#include "platform/units.h"

namespace platform {

Form::Form(model::Session& session, std::string className)
    : QWidget(nullptr), session_(session), className_(std::move(className)) {
  setObjectName(QString::fromStdString(className_));
  keepTruePlace(*this);
}

Form::~Form() = default;

WindowRegistry& Form::registry() { return windowsOf(session_); }

int Form::Left() const { return twipsLeft(*this); }
int Form::Top() const { return twipsTop(*this); }
int Form::Width() const { return twipsWidth(*this); }
int Form::Height() const { return twipsHeight(*this); }
void Form::setLeft(int t) { setTwipsLeft(*this, t); }
void Form::setTop(int t) { setTwipsTop(*this, t); }
void Form::setWidth(int t) { setTwipsWidth(*this, t); }
void Form::setHeight(int t) { setTwipsHeight(*this, t); }
void PlacedForm::place(std::optional<double> left, double top, double height, double width) {
  const auto pixels = [](double twips) { return twipsToPixels(static_cast<int>(std::lround(twips))); };
  const QRect inner(left ? pixels(*left) : form_.geometry().x(), pixels(top), std::max(0, pixels(width)),
                    std::max(0, pixels(height)));
  // A place kept from another screen, or from a larger one, would hide the window or its
  // title bar: it comes back whole on this one (a window left where the code hides it keeps
  // its left).
  QRect kept = keptOnScreen(form_, inner);
  if (!left) kept.moveLeft(inner.left());
  form_.setGeometry(kept);
}

int Form::ScaleWidth() const { return pixelsToTwips(width()); }
int Form::ScaleHeight() const { return pixelsToTwips(height()); }

void Form::setCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
  if (widthHoldsCaption_) setMinimumWidth(titleBarWidth(caption));
}

int Form::titleBarWidth(const std::string& caption) {
  constexpr int kIconAndButtons = 110;
  // The window manager sets its title at 96 dots an inch, whatever the screen tells Qt.
  QFont title(QStringLiteral("Sans"));
  title.setBold(true);
  title.setPixelSize(11);
  // (Its renderer sets the text a little wider than Qt measures it.)
  const int text = QFontMetrics(title).horizontalAdvance(QString::fromStdString(caption));
  return text + text / 20 + kIconAndButtons;
}

void Form::setWidthHoldsCaption(bool on) {
  widthHoldsCaption_ = on;
  setMinimumWidth(on ? titleBarWidth(caption()) : 0);
}
std::string Form::caption() const { return windowTitle().toStdString(); }

void Form::setBorderStyle(BorderStyle style) {
  borderStyle_ = style;
  Qt::WindowFlags f = Qt::Window;
  switch (style) {
    case BorderStyle::None: f |= Qt::FramelessWindowHint; break;
    case BorderStyle::FixedSingle:
    case BorderStyle::FixedDialog:
      f |= Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint;
      break;
    case BorderStyle::Sizable: break;
    case BorderStyle::FixedToolWindow:
    case BorderStyle::SizableToolWindow: f |= Qt::Tool; break;
  }
  const bool wasVisible = isVisible();
  setWindowFlags(f);
  if (wasVisible) show();
}

void Form::fitToScreen() {
  // A window designed larger than this screen, or placed where the screen cuts it, is laid
  // out to the screen, its frame on it.
  if (isMaximized()) return;
  if (const QRect fit = fittedToScreen(*this, geometry()); fit != geometry()) setGeometry(fit);
}

void Form::Show() {
  const bool first = !shownOnce_;
  if (!isVisible()) fitToScreen();
  show();
  raise();
  activateWindow();
  shownOnce_ = true;
  if (first) {
    // Resize runs before the first activation, as the window gets its size on screen.
    onResize();
  }
  activate();
}

void Form::ShowInactive() {
  const bool first = !shownOnce_;
  if (!isVisible()) fitToScreen();
  show();
  shownOnce_ = true;
  if (first) onResize();
}

void Form::Hide() {
  deactivate();
  hide();
}

bool Form::Unload() { return registry().unload(*this); }

void Form::later(std::function<void()> work) {
  if (!loaded_ || unloading_) return;
  if (queued_ == nullptr) queued_ = new QObject(this);
  QMetaObject::invokeMethod(queued_, std::move(work), Qt::QueuedConnection);
}

void Form::activate() {
  if (active_) return;
  // Only one window is active: the one that was loses it first.
  for (Form* other : registry().loadedForms()) {
    if (other != this && other->active_) other->deactivate();
  }
  active_ = true;
  const bool first = !everActivated_;
  everActivated_ = true;
  onActivate(first);
}

void Form::deactivate() {
  if (!active_) return;
  active_ = false;
  onDeactivate();
}

void Form::changeEvent(QEvent* event) {
  // A window is left only for another of the program's windows (whose activation deactivates
  // it): message boxes, dialogs and other applications taking the focus leave it active.
  if (event->type() == QEvent::ActivationChange && loaded_ && !unloading_ && isActiveWindow()) {
    // The first window the program shows is framed after it was placed.
    keepTitleBarVisible(*this);
    activate();
  }
  QWidget::changeEvent(event);
}

void Form::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (loaded_ && shownOnce_ && !unloading_) onResize();
}

void Form::closeEvent(QCloseEvent* event) {
  // The user closing the window unloads it, unless QueryUnload refuses.
  event->ignore();
  if (unloading_) return;
  registry().unload(*this, true);
}

WindowRegistry::~WindowRegistry() { destroyWindows(); }

void WindowRegistry::destroyWindows() {
  // Nothing of a window outlives its Session: the unloaded windows still waiting for the
  // event loop go now, and so does what they queued.
  for (QPointer<Form>& f : retired_) delete f.data();
  retired_.clear();
  // Windows still loaded go without their Unload handlers, which may refer to state that is
  // already gone; the most recently loaded first, as a window may reach those loaded before it.
  for (auto& f : loaded_) f->unloading_ = true;
  while (!loaded_.empty()) {
    std::unique_ptr<Form> last = std::move(loaded_.back());
    loaded_.pop_back();
    last.reset();
  }
}

void WindowRegistry::registerForm(std::string className, Factory factory) {
  for (auto& e : factories_) {
    if (e.className == className) {
      e.factory = std::move(factory);
      return;
    }
  }
  factories_.push_back({std::move(className), std::move(factory)});
}

bool WindowRegistry::isRegistered(std::string_view className) const {
  for (const auto& e : factories_) {
    if (e.className == className) return true;
  }
  return false;
}

std::vector<std::string> WindowRegistry::registeredNames() const {
  std::vector<std::string> names;
  names.reserve(factories_.size());
  for (const auto& e : factories_) names.push_back(e.className);
  return names;
}

Form* WindowRegistry::find(std::string_view className) const {
  for (const auto& f : loaded_) {
    if (f->className() == className) return f.get();
  }
  return nullptr;
}

Form* WindowRegistry::load(std::string_view className) {
  if (Form* f = find(className)) return f;
  for (const auto& e : factories_) {
    if (e.className != className) continue;
    loaded_.push_back(e.factory(session_));
    Form* form = loaded_.back().get();
    form->loaded_ = true;
    form->onLoad();
    if (form->loadRefused_) {
      form->unloading_ = true;
      retire(*form);
      return nullptr;
    }
    return form;
  }
  return nullptr;
}

bool WindowRegistry::unload(Form& form, bool byUser) {
  if (form.unloading_) return true;
  if (!form.onQueryUnload(byUser)) return false;
  runUnload(form);
  return true;
}

void WindowRegistry::runUnload(Form& form) {
  // A window whose Unload is under way (and ends the program from there) is only taken out.
  if (!form.unloading_) {
    form.unloading_ = true;
    form.deactivate();
    form.onUnload();
  }
  retire(form);
}

void WindowRegistry::retire(Form& form) {
  // Its load or Unload may have loaded or unloaded other windows: it is looked up again.
  const auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& f) { return f.get() == &form; });
  if (it == loaded_.end()) return;
  it->release();
  loaded_.erase(it);
  form.loaded_ = false;
  form.hide();
  delete form.queued_;
  form.queued_ = nullptr;
  for (Timer* timer : form.findChildren<Timer*>()) timer->setEnabled(false);
  for (QObject* watched : form.findChildren<QObject*>()) watched->removeEventFilter(&form);
  std::erase_if(retired_, [](const QPointer<Form>& f) { return f.isNull(); });
  retired_.emplace_back(&form);
  form.deleteLater();
}

void WindowRegistry::unloadAll() {
  while (!loaded_.empty()) runUnload(*loaded_.front());
}

void WindowRegistry::unloadAllButFirst() {
  while (loaded_.size() > 1) runUnload(*loaded_.back());
}

std::vector<Form*> WindowRegistry::loadedForms() const {
  std::vector<Form*> out;
  out.reserve(loaded_.size());
  for (const auto& f : loaded_) out.push_back(f.get());
  return out;
}

WindowRegistry& windowsOf(model::Session& session) {
  if (!session.windows) {
    auto registry = std::make_unique<WindowRegistry>(session);
    WindowRegistry* windows = registry.get();
    session.windows = std::move(registry);
    // The program's end unloads the windows through the Session.
    session.setUnloadFormsHandler([windows] { windows->unloadAllButFirst(); });
  }
  return static_cast<WindowRegistry&>(*session.windows);
}

bool ShowFormByCode(model::Session& session, int code) {
  // Code 0 names no window: the program folder comes from the Session's paths and does not
  // change while the program runs.
  const auto name = services::formNameForCode(code);
  if (!name) return false;
  WindowRegistry& windows = windowsOf(session);
  Form* form = windows.load(*name);
  if (form == nullptr) return false;  // a window not built into this program
  const auto before = services::beforeShowForCode(code);
  if (before == services::BeforeShow::ShowThenExportMenu) form->Show();
  form->prepareForCode(before);
  form->Show();
  return true;
}

}  // namespace platform
