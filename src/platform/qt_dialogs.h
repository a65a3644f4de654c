#pragma once
// The program's message boxes, input prompt, file and colour dialogs over Qt, with Russian
// button captions and the system's titles and texts as they stand. Each is transient for the
// window that asks and comes up active above it; a message without a title of its own bears
// the program's caption.

#include <QString>
#include <functional>

#include "model/dialogs.h"

class QDialog;
class QWidget;

namespace platform {

// The title of the program's messages that have none of their own: under a window manager a
// title bar always shows one.
inline constexpr const char* kMessageCaption = "VORTELA";

class QtDialogs : public model::Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

  // Finds the window that asks when no parent was given and no window of the program is
  // active (the program's window registry knows the one the user works in).
  void setAskingWindow(std::function<QWidget*()> finder) { askingWindow_ = std::move(finder); }

  model::Answer message(const std::string& text, model::Buttons buttons, const std::string& title,
                        model::Icon icon) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  std::optional<std::string> password(const std::string& prompt, const std::string& title) override;
  model::FileDialogResult fileDialog(const model::FileDialogRequest& request) override;
  std::optional<std::uint32_t> chooseColour(std::uint32_t initial) override;

 private:
  QWidget* asker() const;
  // Runs the dialog modally over the window that asks; false when it was not accepted, or
  // went with that window.
  bool run(QDialog& dialog) const;
  template <class D, class... A>
  D* make(A&&... args) const;

  QWidget* parent_;
  std::function<QWidget*()> askingWindow_;
};

// A message text for display: CR, LF and CR LF all become one line break.
QString messageText(const std::string& text);
// A dialog's title: the one given, or the program's caption.
QString dialogTitle(const std::string& title);
// "Базы|*.kvr|Все|*.*" as Qt's filter list: "Базы (*.kvr)", "Все (*.*)".
QStringList fileFilters(const std::string& filter);

}  // namespace platform
