// What the user reads in the program's Qt dialogs is Russian under any locale: the file lists'
// type, size and date columns, and the title of a message that has none of its own.
#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFile>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "platform/qt_dialogs.h"
#include "support/temp_dir.h"

namespace qt_dialog_texts {

// Runs work on the modal dialog that ask shows, once it is up, then closes the dialog.
void onModalDialog(const std::function<void()>& ask, const std::function<void(QWidget&)>& work) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible()) return;
    poll.stop();
    seen = true;
    work(*dialog);
    if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
  });
  poll.start();
  ask();
  EXPECT_TRUE(seen) << "no dialog was shown";
}

// The row of name under the folder the dialog's list shows, once the list has read it.
QModelIndex listedRow(QFileDialog& d, const QString& folder, const QString& name) {
  QAbstractProxyModel* list = d.proxyModel();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 60000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    const auto* files = d.findChild<QFileSystemModel*>();
    if (files == nullptr || list == nullptr) continue;
    const QModelIndex source = files->index(folder + "/" + name);
    if (!source.isValid()) continue;
    const QModelIndex shown = list->mapFromSource(source);
    if (shown.isValid() && !list->data(shown.siblingAtColumn(3)).toString().isEmpty()) return shown;
  }
  return {};
}

TEST(QtDialogTexts, TheFileListsNameFoldersSizesAndDatesInRussian) {
  testing_support::TempDir dir;
  const QString folder = QString::fromStdString(dir.file("Данные"));
  std::filesystem::create_directories(std::filesystem::u8path(folder.toStdString() + "/Архив"));
  QFile base(folder + "/clinic.kvr");
  ASSERT_TRUE(base.open(QIODevice::WriteOnly));
  base.write(QByteArray(2048, 'x'));
  base.close();

  platform::QtDialogs dialogs;
  const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  onModalDialog(
      [&] {
        dialogs.fileDialog({false, "Открыть базу", "Базы|*.kvr", 1, {}, folder.toStdString()});
      },
      [&](QWidget& w) {
        auto* d = qobject_cast<QFileDialog*>(&w);
        ASSERT_NE(d, nullptr);
        const QModelIndex archive = listedRow(*d, folder, QStringLiteral("Архив"));
        ASSERT_TRUE(archive.isValid()) << "the folder is not listed";
        EXPECT_EQ(archive.siblingAtColumn(2).data().toString(), QStringLiteral("Папка"));
        const QModelIndex file = listedRow(*d, folder, QStringLiteral("clinic.kvr"));
        ASSERT_TRUE(file.isValid()) << "the base is not listed";
        for (int column : {1, 3}) {
          const QString text = file.siblingAtColumn(column).data().toString();
          EXPECT_FALSE(text.isEmpty()) << column;
          EXPECT_FALSE(text.contains(latin)) << column << ": " << text.toStdString();
        }
        EXPECT_EQ(file.siblingAtColumn(2).data().toString(), QStringLiteral("файл kvr"));
        // The headers are Qt's own, in its Russian translation.
        for (int column = 0; column < 4; ++column) {
          const QString header = d->proxyModel()->headerData(column, Qt::Horizontal).toString();
          EXPECT_FALSE(header.contains(latin)) << header.toStdString();
        }
      });
}

TEST(QtDialogTexts, AMessageWithoutATitleBearsTheProgramsCaption) {
  platform::QtDialogs dialogs;
  for (const auto& [title, shown] : {std::pair{std::string(), QStringLiteral("VORTELA")},
                                     std::pair{std::string("СОХРАНЕНИЕ"), QStringLiteral("СОХРАНЕНИЕ")}}) {
    QString seen;
    onModalDialog([&] { dialogs.message("База не загружена", model::Buttons::Ok, title, model::Icon::None); },
                  [&](QWidget& w) { seen = w.windowTitle(); });
    EXPECT_EQ(seen, shown);
    onModalDialog([&] { dialogs.input("Имя параметра", title, {}); }, [&](QWidget& w) { seen = w.windowTitle(); });
    EXPECT_EQ(seen, shown);
  }
}

}  // namespace qt_dialog_texts
