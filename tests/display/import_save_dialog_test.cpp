// A table copied from a spreadsheet becomes a base under the name the user types into the
// real save dialog, Russian letters and a space included, on the Russian keyboard layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>

#include "display_fixture.h"
#include "exchange/forms/NEW_BASE.h"
#include "exchange/forms/frmIMPORT1.h"
#include "model/base.h"
#include "platform/input.h"
#include "platform/qt_dialogs.h"

namespace {

// Messages are recorded as the other tests do; files are chosen in Qt's own dialog.
struct RealFileDialog : testing_support::RecordingDialogs {
  platform::QtDialogs qt;
  model::FileDialogResult fileDialog(const model::FileDialogRequest& request) override {
    fileRequests.push_back(request);
    return qt.fileDialog(request);
  }
};

struct ImportSaveDialog : display_test::ProgramOnDisplay {
  RealFileDialog realDialogs;
  void SetUp() override {
    programDialogs = &realDialogs;
    ProgramOnDisplay::SetUp();
  }
  template <class F>
  F* find() {
    return static_cast<F*>(windows().find(F::ClassName));
  }
};

void clickOn(QWidget& w) { testing_support::click(w, w.rect().center()); }

TEST_F(ImportSaveDialog, TheNewBaseTakesTheNameTypedIntoTheSaveDialog) {
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  QApplication::clipboard()->setText(QStringLiteral("ФИО\tвес\r\nАнна\t61,5\r\nБорис\t80\r\n"));
  display_test::runPendingEvents();

  ASSERT_TRUE(platform::ShowFormByCode(session(), 37));
  auto* nb = find<exchange::NEW_BASE>();
  ASSERT_NE(nb, nullptr);
  clickOn(nb->B_Exl());
  ASSERT_TRUE(display_test::waitFor([&] {
    return find<exchange::frmIMPORT1>() != nullptr && find<exchange::frmIMPORT1>()->isVisible();
  })) << "no import window";
  auto* im = find<exchange::frmIMPORT1>();
  settle(*im);
  clickOn(im->Command8());
  clickOn(im->Command8());
  ASSERT_EQ(im->import().ImportStep(), 2);

  // The save dialog opens modally on the next click; the user types the name over the
  // proposed one and presses Enter.
  std::string folderShown;
  bool typed = false;
  std::function<void()> answer = [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QLineEdit* edit = d ? d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (edit == nullptr || !edit->isVisible()) {
      QTimer::singleShot(50, answer);
      return;
    }
    folderShown = d->directory().absolutePath().toStdString();
    edit->setFocus();
    edit->selectAll();
    testing_support::typeOnX11(*edit, QStringLiteral("Новая база.kvr"));
    EXPECT_EQ(edit->text(), QStringLiteral("Новая база.kvr"));
    testing_support::type(*edit, Qt::Key_Return, QStringLiteral("\r"));
    typed = true;
  };
  QTimer::singleShot(50, answer);
  clickOn(im->Command8());
  display_test::waitFor([&] { return typed && find<exchange::frmIMPORT1>() == nullptr; });

  ASSERT_TRUE(typed) << "no save dialog was shown";
  ASSERT_EQ(realDialogs.fileRequests.size(), 1u);
  EXPECT_TRUE(realDialogs.fileRequests[0].save);
  EXPECT_EQ(folderShown, std::filesystem::path(basePath).parent_path().string());
  const std::string made = folderShown + "/Новая база.kvr";
  EXPECT_EQ(session().storage.paths.BasePath, made);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(made)));
  EXPECT_EQ(session().base.RecordCount, 2);
  EXPECT_EQ(session().base.ParamNames(1).textView(), "вес");
  EXPECT_EQ(session().base.ValueTable(1, 1).asNumber(), 61.5);
  EXPECT_EQ(session().base.ValueTable(0, 2).textView(), "Борис");
  EXPECT_EQ(find<exchange::frmIMPORT1>(), nullptr);
}

}  // namespace
