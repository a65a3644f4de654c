// The password prompt and the save-changes dialog as windows, offscreen: what they show short
// and extended, which windows close with the dialog, the dialog modal and awaited while the
// program ends, and the prompt's typing. With VORTELA_SCREENSHOTS naming a folder, each is
// saved there as a picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <cerrno>

#include "../settings_fixture.h"
#include "model/base_copies.h"
#include "model/password_hash.h"
#include "services/structure_save.h"
#include "settings/forms/PATROL.h"
#include "settings/forms/TEXsave.h"
#include "support/window_test.h"

namespace {

using namespace settings_test;

using testing_support::screenshot;

// A window that stands for the card or the card design window.
class StandIn : public platform::Form {
 public:
  // The name comes from the caller, so this one class can stand for both windows.
  StandIn(model::Session& s, const char* name) : Form(s, name) {}
};

struct SettingsWindows : SettingsTest {
  std::unique_ptr<Workstation> w;
  platform::WindowRegistry* windows = nullptr;
  void SetUp() override {
    SettingsTest::SetUp();
    w = opened();
    windows = &platform::windowsOf(*w->s);
    windows->registerForm("PATROL", [](model::Session& s) { return std::make_unique<settings::PATROL>(s); });
    windows->registerForm("TEXsave", [](model::Session& s) { return std::make_unique<settings::TEXsave>(s); });
    // The lambda copies the name, because the factory runs long after this loop variable is gone.
    for (const char* name : {"A_A", "NASTR07"})
      windows->registerForm(name, [name](model::Session& s) { return std::make_unique<StandIn>(s, name); });
  }
  void TearDown() override {
    windows->unloadAll();
    // Deletions put off to the event loop are carried out here, while the session is still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  settings::TEXsave& openDialog() {
    windows->load("A_A")->Show();
    windows->load("NASTR07")->Show();
    EXPECT_TRUE(settings::TEXsave::open(*w->s, false));
    return *static_cast<settings::TEXsave*>(windows->find("TEXsave"));
  }
  // Forms may close by a deferred deletion, which processEvents alone does not carry out outside a
  // running event loop; hence the second call. Tests call this before asking the registry whether
  // a window is gone.
  void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(SettingsWindows, PlusShowsExactlyTheNineExtendedControlsAndMinusHidesThem) {
  settings::TEXsave& d = openDialog();
  EXPECT_EQ(d.caption(), settings::kSaveChangesCaption);
  std::vector<QWidget*> always{&d.SOXP(0), &d.Cplas(), &d.La1(), &d.UnlA_A()};
  std::vector<QWidget*> extended{&d.SOXP(1),      &d.SOXP(3), &d.SOXP(4), &d.Ck1(),   &d.Command1(),
                                 &d.UDAL_PUNKT(), &d.La2(),   &d.Shd1(),  &d.Label1()};
  const auto expectShown = [&](bool on) {
    for (QWidget* c : always) EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    for (QWidget* c : extended) EXPECT_EQ(c->isVisible(), on) << c->objectName().toStdString();
  };
  expectShown(false);
  EXPECT_EQ(d.SOXP(0).text().toStdString(), "SAVE");
  EXPECT_EQ(d.Cplas().text().toStdString(), "+");
  screenshot(d, "TEXsave");
  // Kept so that "-" can be checked to restore exactly this height, not merely a smaller one.
  const int shortHeight = d.Height();
  d.Cplas().click();
  expectShown(true);
  EXPECT_EQ(d.Cplas().text().toStdString(), "-");
  EXPECT_GT(d.Height(), shortHeight);
  EXPECT_EQ(d.Ck1().text().toStdString(),
            std::string(settings::kNoBackupCaption) + " в папку - " + w->s->storage.paths.BackupFolder);
  EXPECT_EQ(d.Ck1().isChecked(), w->s->baseSettings.NoSaveBackup == 1);
  // Every control of the extended part lies inside the window.
  for (QWidget* c : extended) EXPECT_LE(c->geometry().bottom(), d.height()) << c->objectName().toStdString();
  screenshot(d, "TEXsave_extended");
  d.Cplas().click();
  expectShown(false);
  EXPECT_EQ(d.Height(), shortHeight);
}

TEST_F(SettingsWindows, ClosingWithTheCrossLeavesTheCardOpenAndAnyChoiceClosesItAndTheDesignWindow) {
  settings::TEXsave& d = openDialog();
  d.UnlA_A().onClick();
  settle();
  EXPECT_EQ(windows->find("TEXsave"), nullptr);
  EXPECT_NE(windows->find("A_A"), nullptr);
  EXPECT_NE(windows->find("NASTR07"), nullptr);

  settings::TEXsave& again = openDialog();
  again.Cplas().click();
  // SOXP(4) belongs to the extended part, so the dialog is extended first, as a user would have to
  // do.
  again.SOXP(4).click();
  settle();
  EXPECT_EQ(windows->find("TEXsave"), nullptr);
  EXPECT_EQ(windows->find("A_A"), nullptr);
  EXPECT_EQ(windows->find("NASTR07"), nullptr);

  // A failed save keeps the dialog and the card.
  settings::TEXsave& third = openDialog();
  // Stands in for the write and fails as a full disk does, with -1 and ENOSPC, so the failure
  // needs no full disk. It stays in place for the rest of the test.
  w->s->storage.saveOptions.writeChunk = [](int, const char*, std::size_t) -> long {
    errno = ENOSPC;
    return -1;
  };
  third.SOXP(0).click();
  settle();
  EXPECT_NE(windows->find("TEXsave"), nullptr);
  EXPECT_NE(windows->find("A_A"), nullptr);
  EXPECT_EQ(w->texts().back(), model::kBaseWriteErrorText);
}

TEST_F(SettingsWindows, WhileTheProgramEndsTheDialogIsModalAndAwaited) {
  w->b().ParamNames(1) = txt("Итого");
  // The renamed parameter is marked as a structure change, so the offer has something to save; the
  // mark must be gone once the save is done.
  services::markStructureChanged(*w->s);
  w->s->shellState.exiting = true;
  bool modal = false;
  // offer() returns only after a choice, so the look at the dialog and the click are queued
  // beforehand and run inside its wait. Made after the call, they would never be reached.
  QTimer::singleShot(0, [&] {
    auto* d = static_cast<settings::TEXsave*>(windows->find("TEXsave"));
    ASSERT_NE(d, nullptr);
    modal = d->windowModality() == Qt::ApplicationModal && d->isVisible();
    d->SOXP(0).click();
  });
  settings::TEXsave::offer(*w->s);
  // Back only once the choice was made: the base is saved.
  EXPECT_TRUE(modal);
  // Read back from the file, since the name in memory was changed before any save.
  EXPECT_EQ(onDisk()->base.ParamNames(1).textView(), "Итого");
  EXPECT_FALSE(services::structureChanged(*w->s));
  // No question in place of the window.
  EXPECT_EQ(w->texts(), std::vector<std::string>{model::kReloadEverywhereText});
}

TEST_F(SettingsWindows, ThePromptHidesTheTypingAndClosesOnTheRightNumber) {
  w->s->baseSettings.BasePasswordCode = model::PasswordHashText("12");
  w->s->formats.decimalSeparator = ',';
  auto* p = static_cast<settings::PATROL*>(windows->load("PATROL"));
  ASSERT_NE(p, nullptr);
  p->Show();
  EXPECT_EQ(p->caption(), "clinic");
  EXPECT_EQ(p->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(p->TPAROL().echoMode(), QLineEdit::Password);
  p->setSecondsLeft(6.94);
  EXPECT_EQ(p->Mtime().caption(), "6,9");
  // Setting the text counts as a change of the box, so the prompt judges it without any key being
  // sent.
  p->TPAROL().setText("1");
  screenshot(*p, "PATROL");
  p->TPAROL().setText("13");
  EXPECT_EQ(w->s->loadFlags.PasswordTyped, 0);
  // The third change is accepted: the leading zeros drop out and 12 is left.
  p->TPAROL().setText("0012");
  EXPECT_EQ(w->s->loadFlags.PasswordTyped, 1);
  settle();
  EXPECT_EQ(windows->find("PATROL"), nullptr);

  // A new prompt counts again from 0; its eighth change ends the wait and closes it.
  p = static_cast<settings::PATROL*>(windows->load("PATROL"));
  p->Show();
  EXPECT_EQ(w->s->loadFlags.PasswordTyped, 0);
  // Seven wrong texts, from "9" to seven nines, leave the prompt open. Had the three changes of
  // the first prompt been carried over, the fifth text here would already have ended it.
  for (int i = 1; i <= 7; ++i) p->TPAROL().setText(std::string(static_cast<std::size_t>(i), '9'));
  EXPECT_NE(windows->find("PATROL"), nullptr);
  EXPECT_FALSE(w->s->loadFlags.passwordWaitEnded);
  // Going back to a single "9" counts as one more change, the eighth, although the text is
  // shorter.
  p->TPAROL().setText("9");
  EXPECT_TRUE(w->s->loadFlags.passwordWaitEnded);
  settle();
  EXPECT_EQ(windows->find("PATROL"), nullptr);
}

}  // namespace
