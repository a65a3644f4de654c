#pragma once
// The program's message boxes, input prompt, file and colour dialogs over Qt, with Russian
// button captions and the system's titles and texts as they stand.

#include <QString>

#include "model/dialogs.h"

class QWidget;

namespace platform {

class QtDialogs : public model::Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

  model::Answer message(const std::string& text, model::Buttons buttons, const std::string& title,
                        model::Icon icon) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  std::optional<std::string> password(const std::string& prompt, const std::string& title) override;
  model::FileDialogResult fileDialog(const model::FileDialogRequest& request) override;
  std::optional<std::uint32_t> chooseColour(std::uint32_t initial) override;

 private:
  QWidget* parent_;
};

// A message text for display: CR, LF and CR LF all become one line break.
QString messageText(const std::string& text);
// "Базы|*.kvr|Все|*.*" as Qt's filter list: "Базы (*.kvr)", "Все (*.*)".
QStringList fileFilters(const std::string& filter);

}  // namespace platform
