#pragma once
// The base of every window: geometry in twips, caption, border style, and the system's
// sequence of Load, Resize, Activate (the first one flagged), Deactivate, QueryUnload and
// Unload. Each window class has at most one instance, kept by the Session's window
// registry and created on first use.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/form_settings.h"
#include "model/session.h"
#include "services/form_codes.h"
#include "services/placement.h"

namespace platform {

class WindowRegistry;

class Form : public QWidget {
  Q_OBJECT
 public:
  // The border styles with the system's codes.
  enum class BorderStyle {
    None = 0,
    FixedSingle = 1,
    Sizable = 2,
    FixedDialog = 3,
    FixedToolWindow = 4,
    SizableToolWindow = 5
  };

  Form(model::Session& session, std::string className);
  ~Form() override;

  const std::string& className() const { return className_; }
  model::Session& session() { return session_; }
  const model::Session& session() const { return session_; }
  WindowRegistry& registry();

  // Position and size in twips of the window's inner area (without the window manager's
  // frame), as its settings keep them; the inner drawing area in twips.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void setLeft(int twips);
  void setTop(int twips);
  void setWidth(int twips);
  void setHeight(int twips);
  int ScaleWidth() const;
  int ScaleHeight() const;

  void setCaption(const std::string& caption);
  std::string caption() const;
  // The width in pixels a window manager's title bar takes to show a caption whole: the
  // caption in the bold 8-point sans serif of the common themes, and the room of the window's
  // icon and its three buttons.
  static int titleBarWidth(const std::string& caption);
  // Keeps the window at least as wide as its caption's title bar, for a narrow window whose
  // caption names what it lists.
  void setWidthHoldsCaption(bool on);
  void setBorderStyle(BorderStyle style);
  BorderStyle borderStyle() const { return borderStyle_; }

  // Shows the window modeless: Resize on its first showing, then Activate. Showing a
  // shown window again brings it to the front and activates it.
  void Show();
  // Shows the window without bringing it forward or activating it (a window docked beside
  // another); Resize runs on its first showing as with Show, and on every resize after.
  void ShowInactive();
  void Hide();
  // Asks the registry to unload this window (QueryUnload may refuse).
  bool Unload();

  bool loaded() const { return loaded_; }
  bool active() const { return active_; }
  // Its Unload runs (it is still shown until that ends).
  bool unloading() const { return unloading_; }

  // Runs work once control is back in the event loop, if the window is still loaded then:
  // what a window queues is dropped when it unloads, and so never outlives its Session.
  void later(std::function<void()> work);

  // What the dispatcher asks of two windows before it shows them; the windows that have
  // the button or menu override it.
  virtual void prepareForCode(services::BeforeShow) {}

 protected:
  virtual void onLoad() {}
  // Called from onLoad: the window is not opened after all (its load found it may not be),
  // and whoever asked for it gets none.
  void refuseLoad() { loadRefused_ = true; }
  virtual void onActivate(bool /*first*/) {}
  virtual void onDeactivate() {}
  virtual void onResize() {}
  // false keeps the window loaded.
  virtual bool onQueryUnload(bool /*byUser*/) { return true; }
  virtual void onUnload() {}

  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class WindowRegistry;
  void activate();
  void deactivate();
  void fitToScreen();

  model::Session& session_;
  std::string className_;
  // The context of the calls queued by later(); deleted, with what it queued, on unloading.
  QObject* queued_ = nullptr;
  bool widthHoldsCaption_ = false;
  BorderStyle borderStyle_ = BorderStyle::Sizable;
  bool loaded_ = false;
  bool active_ = false;
  bool everActivated_ = false;
  bool shownOnce_ = false;
  bool unloading_ = false;
  bool loadRefused_ = false;
};

// A window as its settings file places it (LoadFormSettings, SaveFormSettings), in twips: its
// inner area, saved and restored as the same quantity, and restored on the screen.
class PlacedForm : public model::PlacedWindow {
 public:
  explicit PlacedForm(Form& form) : form_(form) {}
  double Left() const override { return form_.Left(); }
  double Top() const override { return form_.Top(); }
  double Height() const override { return form_.Height(); }
  double Width() const override { return form_.Width(); }
  void place(std::optional<double> left, double top, double height, double width) override;
  void setCaption(const std::string& caption) override { form_.setCaption(caption); }

 private:
  Form& form_;
};

// The window instances of a Session, one per class, in load order.
class WindowRegistry : public model::WindowStore {
 public:
  using Factory = std::function<std::unique_ptr<Form>(model::Session&)>;

  explicit WindowRegistry(model::Session& session) : session_(session) {}
  ~WindowRegistry() override;
  model::Session& session() { return session_; }
  WindowRegistry(const WindowRegistry&) = delete;
  WindowRegistry& operator=(const WindowRegistry&) = delete;

  // Destroys the windows without their Unload handlers, loaded or waiting for the event
  // loop to delete them (the Session's end).
  void destroyWindows() override;

  // Makes a window class known by name; the dispatcher and load() create it from here.
  void registerForm(std::string className, Factory factory);
  bool isRegistered(std::string_view className) const;
  // Every window class made known, in the order of registering.
  std::vector<std::string> registeredNames() const;

  // The loaded instance, or nullptr.
  Form* find(std::string_view className) const;
  // The instance, created and loaded when there is none; nullptr for an unknown class and
  // for a window whose load refused to open it.
  Form* load(std::string_view className);
  template <class F>
  F& get() {
    if (!isRegistered(F::ClassName)) {
      registerForm(F::ClassName, [](model::Session& s) { return std::make_unique<F>(s); });
    }
    return static_cast<F&>(*load(F::ClassName));
  }

  // Runs QueryUnload and Unload and destroys the window; false when QueryUnload refused.
  bool unload(Form& form, bool byUser = false);
  // Unloads every window in load order (none can refuse).
  void unloadAll();
  // Unloads every window but the first loaded (the main window), the most recent first;
  // each window's own unload work runs, and none can refuse. The program's end uses it.
  void unloadAllButFirst();
  // All loaded windows in load order.
  std::vector<Form*> loadedForms() const;

  // The remembered left of hidden windows (HideForm, RestoreForm).
  services::PlacementState placement;

  // Keeps an object that serves the windows (the links other subsystems reach them through)
  // as long as the windows; it goes after them.
  template <class T>
  T& keep(std::unique_ptr<T> helper) {
    T& kept = *helper;
    kept_.push_back(std::shared_ptr<void>(std::move(helper)));
    return kept;
  }

 private:
  struct Entry {
    std::string className;
    Factory factory;
  };
  // Runs the window's Unload and retires it; it cannot refuse.
  void runUnload(Form& form);
  // Takes an unloaded window out of the load order. It is deleted once control is back in the
  // event loop (it may be inside its own handler); until then it is inert: its queued calls
  // are dropped, its timers stopped and its event filters removed. Windows still waiting
  // for the event loop are deleted with the registry.
  void retire(Form& form);

  model::Session& session_;
  std::vector<std::shared_ptr<void>> kept_;  // destroyed after the windows
  std::vector<Entry> factories_;
  std::vector<std::unique_ptr<Form>> loaded_;
  std::vector<QPointer<Form>> retired_;
};

// The Session's window registry, created on first use.
WindowRegistry& windowsOf(model::Session& session);

// Shows the window a form code names (creating it when needed) and returns true; codes that
// name no window, and windows not registered, do nothing and return false.
bool ShowFormByCode(model::Session& session, int code);

}  // namespace platform
