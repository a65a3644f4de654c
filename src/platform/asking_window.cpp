#include "platform/asking_window.h"

#include <QApplication>
#include <QWindow>

#include "platform/form.h"

namespace platform {

namespace {

bool canAsk(const QWidget* w, const QWidget* except) {
  if (w == nullptr || w == except || !w->isVisible()) return false;
  if (const auto* form = qobject_cast<const Form*>(w)) return form->loaded() && !form->unloading();
  return true;
}

}  // namespace

QWidget* askingWindow(const WindowRegistry& windows, const QWidget* except) {
  if (QWidget* modal = QApplication::activeModalWidget(); canAsk(modal, except)) return modal;
  if (QWidget* active = QApplication::activeWindow(); canAsk(active, except)) return active;
  // A window of the program stays active for it while a message or another program has the
  // focus; failing that, the window loaded last lies over the others.
  const std::vector<Form*> forms = windows.loadedForms();
  for (Form* f : forms) {
    if (f->active() && canAsk(f, except)) return f;
  }
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if (canAsk(*it, except)) return *it;
  }
  return nullptr;
}

void makeTransientFor(QWidget& dialog, QWidget* asker) {
  if (asker == nullptr) return;
  QWidget* parent = asker->window();
  if (parent == &dialog) return;
  dialog.winId();
  parent->winId();
  if (QWindow* own = dialog.windowHandle()) own->setTransientParent(parent->windowHandle());
}

void ShowAsDialog(Form& dialog) {
  // The link is made while the dialog is hidden: the window manager reads it when the window
  // is mapped.
  if (!dialog.isVisible()) makeTransientFor(dialog, askingWindow(dialog.registry(), &dialog));
  dialog.Show();
}

}  // namespace platform
