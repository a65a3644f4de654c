#pragma once
// Dialogs of a walk through the real windows: messages are recorded and answered with OK,
// files are chosen in Qt's own file dialog, as a user chooses them, once it is up.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/input.h"
#include "platform/qt_dialogs.h"
#include "support/recording_dialogs.h"

namespace display_test {

// A path given in the file dialog's name box and Enter. The path is put into the box whole
// (typed key by key, the box's completer would take the keys while it lists the folders).
inline void chooseInDialog(QFileDialog& d, const QString& name) {
  auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  edit->setFocus();
  edit->setText(name);
  testing_support::type(*edit, Qt::Key_Return, QStringLiteral("\r"));
}

struct RealFileDialogs : testing_support::RecordingDialogs {
  platform::QtDialogs qt;
  // What the user does in the file dialog once it is up (nothing: it stays open).
  std::function<void(QFileDialog&)> onFileDialog;

  model::FileDialogResult fileDialog(const model::FileDialogRequest& request) override {
    fileRequests.push_back(request);
    // The answer runs once the modal dialog is up.
    auto answer = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> again = answer;
    *answer = [this, again] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QLineEdit* edit = d ? d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
      if (edit == nullptr || !edit->isVisible()) {
        if (auto next = again.lock()) QTimer::singleShot(30, *next);
        return;
      }
      if (onFileDialog) onFileDialog(*d);
    };
    QTimer::singleShot(30, *answer);
    return qt.fileDialog(request);
  }
};

}  // namespace display_test
