/*
 * Puts questions to the user in modal Qt dialogs and turns the outcome into the model's answers.
 * Apart from the colour question, which uses Qt's ready function, each one takes the same path:
 * make creates the dialog under the window asker finds, Owned holds it, and run shows it. That
 * window may be destroyed while the dialog is open and takes the dialog with it. So after run a
 * dialog may be read only once it is known to be alive.
 */
#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "platform/colours.h"

namespace platform {

namespace {

// A dialog made for one question: deleted after it, unless the window it was shown for took
// it along first.
template <class D>
struct Owned {
  // Becomes null when Qt deletes the dialog along with its parent, so the destructor does not
  // delete it twice.
  QPointer<D> dialog;
  explicit Owned(D* d) : dialog(d) {}
  ~Owned() { delete dialog.data(); }
  // A copy would delete the dialog while the other holder still uses it.
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  D* operator->() const { return dialog.data(); }
  D& operator*() const { return *dialog; }
  bool alive() const { return !dialog.isNull(); }
};

// The file lists' columns in Russian, whatever the user's locale: Qt's own translation has
// no word for a folder, and its sizes and dates follow the system's locale.
class RussianFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Replaces only the displayed text of the size, type and date columns; other roles and columns
  // pass through unchanged.
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid()) return QIdentityProxyModel::data(index, role);
    // The file model knows only its own indexes, so the proxy's index must be mapped before it is
    // asked.
    const QModelIndex source = mapToSource(index);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    switch (index.column()) {
      case 1:
        if (files->isDir(source)) break;
        // One decimal in steps of 1024: 1536 bytes are shown as 1,5 kilobytes.
        return russian.formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
      case 2: {
        if (files->isDir(source)) return QStringLiteral("Папка");
        // Only the part after the last dot counts, so "a.tar.gz" is shown as "файл gz".
        const QString suffix = files->fileInfo(source).suffix();
        return suffix.isEmpty() ? QStringLiteral("файл") : QStringLiteral("файл ") + suffix;
      }
      case 3: return russian.toString(files->lastModified(source), QLocale::ShortFormat);
      default: break;
    }
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

QString messageText(const std::string& text) {
  QString s = QString::fromStdString(text);
  // The pair goes first; otherwise its CR would become a second line break.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

QString dialogTitle(const std::string& title) {
  return QString::fromStdString(title.empty() ? std::string(kMessageCaption) : title);
}

// Takes the parts two at a time, so a caption left without patterns at the end is dropped. Qt
// wants spaces between patterns: "Фото|*.bmp;*.jpg" becomes "Фото (*.bmp *.jpg)".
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

// A modal window comes before the active one because it blocks the others, and a dialog should
// stand over the window that has the input. The result may be null, which makes a dialog without a
// parent.
QWidget* QtDialogs::asker() const {
  if (parent_ != nullptr) return parent_;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return askingWindow_ ? askingWindow_() : nullptr;
}

template <class D, class... A>
D* QtDialogs::make(A&&... args) const {
  // A child of the window that asks: Qt makes it transient for that window, so the window
  // manager keeps it above it.
  return new D(asker(), std::forward<A>(args)...);
}

bool QtDialogs::run(QDialog& dialog) const {
  QPointer<QDialog> shown(&dialog);
  // Brought forward and given the focus once it is mapped, as a dialog the user asked for.
  QTimer::singleShot(0, &dialog, [shown] {
    if (!shown) return;
    shown->raise();
    shown->activateWindow();
  });
  const int result = dialog.exec();
  // The pointer is tested as well as the result, because callers read the dialog's fields after
  // true.
  return shown && result == QDialog::Accepted;
}

model::Answer QtDialogs::message(const std::string& text, model::Buttons buttons, const std::string& title,
                                 model::Icon icon) {
  Owned<QMessageBox> box(make<QMessageBox>());
  box->setWindowTitle(dialogTitle(title));
  box->setText(messageText(text));
  switch (icon) {
    case model::Icon::Information: box->setIcon(QMessageBox::Information); break;
    case model::Icon::Question: box->setIcon(QMessageBox::Question); break;
    case model::Icon::Warning: box->setIcon(QMessageBox::Warning); break;
    case model::Icon::Stop: box->setIcon(QMessageBox::Critical); break;
    case model::Icon::None: break;
  }
  struct Choice {
    QPushButton* button;
    model::Answer answer;
  };
  // The order of adding matters: the first button is the default and the last gives the answer for
  // closing the box. A YesNo box that is closed answers No. Each case must add at least one
  // button, as front and back need one.
  std::vector<Choice> choices;
  auto add = [&](const char* caption, QMessageBox::ButtonRole role, model::Answer a) {
    choices.push_back({box->addButton(QString::fromUtf8(caption), role), a});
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
  box->setDefaultButton(choices.front().button);
  // Closing the box counts as its last button (Cancel where there is one).
  box->setEscapeButton(choices.back().button);
  // The result is ignored: with buttons of one's own, the clicked button tells the answer, not the
  // code exec returns.
  run(*box);
  // The buttons were destroyed with the box, so only the stored answer may be used here.
  if (!box.alive()) return choices.back().answer;
  for (const auto& c : choices) {
    if (box->clickedButton() == c.button) return c.answer;
  }
  return choices.back().answer;
}

std::optional<std::string> QtDialogs::input(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) {
  Owned<QInputDialog> d(make<QInputDialog>());
  d->setWindowTitle(dialogTitle(title));
  d->setLabelText(messageText(prompt));
  d->setTextValue(QString::fromStdString(defaultText));
  d->setOkButtonText(QStringLiteral("ОК"));
  d->setCancelButtonText(QStringLiteral("Отмена"));
  // No value means cancelled; an empty text that was accepted comes back as an empty string.
  if (!run(*d)) return std::nullopt;
  return d->textValue().toStdString();
}

// Works as input does, but hides the typed characters and starts with an empty field.
std::optional<std::string> QtDialogs::password(const std::string& prompt, const std::string& title) {
  Owned<QInputDialog> d(make<QInputDialog>());
  d->setWindowTitle(dialogTitle(title));
  d->setLabelText(messageText(prompt));
  d->setTextEchoMode(QLineEdit::Password);
  d->setOkButtonText(QStringLiteral("ОК"));
  d->setCancelButtonText(QStringLiteral("Отмена"));
  if (!run(*d)) return std::nullopt;
  return d->textValue().toStdString();
}

model::FileDialogResult QtDialogs::fileDialog(const model::FileDialogRequest& r) {
  Owned<QFileDialog> d(make<QFileDialog>(QString::fromStdString(r.title), QString::fromStdString(r.initialFolder)));
  // The proxy model for the Russian columns works only in Qt's own dialog, not in the desktop's.
  d->setOption(QFileDialog::DontUseNativeDialog);
  // The dialog does not take over a proxy model, so the dialog is made its parent to have it
  // deleted too.
  d->setProxyModel(new RussianFileColumns(&*d));
  d->setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving may name a file that does not exist yet; opening needs one that does.
  d->setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = fileFilters(r.filter);
  if (!filters.isEmpty()) {
    d->setNameFilters(filters);
    // The request counts filters from 1. Of three filters, index 0 selects the first and index 9
    // the third.
    const int i = std::clamp(r.filterIndex, 1, static_cast<int>(filters.size())) - 1;
    d->selectNameFilter(filters[i]);
  }
  if (!r.fileName.empty()) d->selectFile(QString::fromStdString(r.fileName));
  d->setLabelText(QFileDialog::Accept, r.save ? QStringLiteral("Сохранить") : QStringLiteral("Открыть"));
  d->setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
  // A cancelled dialog returns this as it stands: an empty path and the filter index that was
  // asked for.
  model::FileDialogResult result{{}, r.filterIndex};
  if (!run(*d) || d->selectedFiles().isEmpty()) return result;
  result.path = d->selectedFiles().front().toStdString();
  // Converted back to counting from 1; a filter not found in the list leaves the requested index.
  const auto chosen = filters.indexOf(d->selectedNameFilter());
  if (chosen >= 0) result.filterIndex = static_cast<int>(chosen) + 1;
  return result;
}

std::optional<std::uint32_t> QtDialogs::chooseColour(std::uint32_t initial) {
  const QColor c = QColorDialog::getColor(toQColor(initial), asker());
  // Qt reports a cancelled choice as an invalid colour.
  if (!c.isValid()) return std::nullopt;
  return fromQColor(c);
}

}  // namespace platform
