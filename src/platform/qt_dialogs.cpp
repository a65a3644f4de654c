#include "platform/qt_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "platform/colours.h"

namespace platform {

QString messageText(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

QStringList fileFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return out;
}

model::Answer QtDialogs::message(const std::string& text, model::Buttons buttons,
                                 const std::string& title, model::Icon icon) {
  QMessageBox box(parent_);
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(messageText(text));
  switch (icon) {
    case model::Icon::Information: box.setIcon(QMessageBox::Information); break;
    case model::Icon::Question: box.setIcon(QMessageBox::Question); break;
    case model::Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case model::Icon::Stop: box.setIcon(QMessageBox::Critical); break;
    case model::Icon::None: break;
  }
  struct Choice {
    QPushButton* button;
    model::Answer answer;
  };
  std::vector<Choice> choices;
  auto add = [&](const char* caption, QMessageBox::ButtonRole role, model::Answer a) {
    choices.push_back({box.addButton(QString::fromUtf8(caption), role), a});
  };
  switch (buttons) {
    case model::Buttons::Ok: add("ОК", QMessageBox::AcceptRole, model::Answer::Ok); break;
    case model::Buttons::OkCancel:
      add("ОК", QMessageBox::AcceptRole, model::Answer::Ok);
      add("Отмена", QMessageBox::RejectRole, model::Answer::Cancel);
      break;
    case model::Buttons::YesNo:
      add("Да", QMessageBox::YesRole, model::Answer::Yes);
      add("Нет", QMessageBox::NoRole, model::Answer::No);
      break;
    case model::Buttons::YesNoCancel:
      add("Да", QMessageBox::YesRole, model::Answer::Yes);
      add("Нет", QMessageBox::NoRole, model::Answer::No);
      add("Отмена", QMessageBox::RejectRole, model::Answer::Cancel);
      break;
    case model::Buttons::RetryCancel:
      add("Повтор", QMessageBox::AcceptRole, model::Answer::Retry);
      add("Отмена", QMessageBox::RejectRole, model::Answer::Cancel);
      break;
  }
  box.setDefaultButton(choices.front().button);
  // Closing the box counts as its last button (Cancel where there is one).
  box.setEscapeButton(choices.back().button);
  box.exec();
  for (const auto& c : choices) {
    if (box.clickedButton() == c.button) return c.answer;
  }
  return choices.back().answer;
}

std::optional<std::string> QtDialogs::input(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) {
  QInputDialog d(parent_);
  d.setWindowTitle(QString::fromStdString(title));
  d.setLabelText(messageText(prompt));
  d.setTextValue(QString::fromStdString(defaultText));
  d.setOkButtonText(QStringLiteral("ОК"));
  d.setCancelButtonText(QStringLiteral("Отмена"));
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.textValue().toStdString();
}

std::optional<std::string> QtDialogs::password(const std::string& prompt, const std::string& title) {
  QInputDialog d(parent_);
  d.setWindowTitle(QString::fromStdString(title));
  d.setLabelText(messageText(prompt));
  d.setTextEchoMode(QLineEdit::Password);
  d.setOkButtonText(QStringLiteral("ОК"));
  d.setCancelButtonText(QStringLiteral("Отмена"));
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.textValue().toStdString();
}

model::FileDialogResult QtDialogs::fileDialog(const model::FileDialogRequest& r) {
  QFileDialog d(parent_, QString::fromStdString(r.title), QString::fromStdString(r.initialFolder));
  d.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = fileFilters(r.filter);
  if (!filters.isEmpty()) {
    d.setNameFilters(filters);
    const int i = std::clamp(r.filterIndex, 1, static_cast<int>(filters.size())) - 1;
    d.selectNameFilter(filters[i]);
  }
  if (!r.fileName.empty()) d.selectFile(QString::fromStdString(r.fileName));
  d.setLabelText(QFileDialog::Accept, r.save ? QStringLiteral("Сохранить") : QStringLiteral("Открыть"));
  d.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
  model::FileDialogResult result{{}, r.filterIndex};
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return result;
  result.path = d.selectedFiles().front().toStdString();
  const auto chosen = filters.indexOf(d.selectedNameFilter());
  if (chosen >= 0) result.filterIndex = static_cast<int>(chosen) + 1;
  return result;
}

std::optional<std::uint32_t> QtDialogs::chooseColour(std::uint32_t initial) {
  const QColor c = QColorDialog::getColor(toQColor(initial), parent_);
  if (!c.isValid()) return std::nullopt;
  return fromQColor(c);
}

}  // namespace platform
