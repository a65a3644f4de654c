#pragma once
// The window a dialog is shown for. A dialog is transient for it, so that the window manager
// keeps the dialog above it and gives it the focus: a dialog left without one can come up
// behind the window that asked, where the user cannot see it.

class QWidget;

namespace platform {

class Form;
class WindowRegistry;

// The dialog or window active now, else the program's window that was last active, else the
// last loaded window still shown; a window whose Unload runs (and so goes away), and except,
// are never chosen. nullptr when the program shows no window.
QWidget* askingWindow(const WindowRegistry& windows, const QWidget* except = nullptr);

// Makes the dialog transient for the window, before it is shown (nothing when either is
// missing or they are one).
void makeTransientFor(QWidget& dialog, QWidget* asker);

// Shows a window of the program as a dialog of the window that asks for it: transient for
// that window, above it and active.
void ShowAsDialog(Form& dialog);

}  // namespace platform
