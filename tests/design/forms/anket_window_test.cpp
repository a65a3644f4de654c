// The questionnaire editor, the reserves window and the leading-parameters window,
// offscreen: the settings gate in front of every opening, the list and the menu of states
// as the window shows them, the reserves typed and saved.

#include "design/forms/ANKET.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "../design_base.h"
#include "design/forms/ANKstart.h"
#include "services/card_state.h"
#include "settings/forms/TEXsave.h"
#include "design/forms/KR_KA.h"
#include "design/leading_parameters.h"
#include "model/password_hash.h"
#include "platform/input.h"
#include "shell/forms/window_catalogue.h"

namespace {

// With VORTELA_SCREENSHOTS set to a folder, the window is saved there as a picture.
void saveShot(QWidget& w, const std::string& name) {
  const char* folder = std::getenv("VORTELA_SCREENSHOTS");
  if (folder == nullptr) return;
  QApplication::processEvents();
  w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

struct DesignWindows : ::testing::Test {
  design_test::MemoryBase m{design_test::questionnaire(6, 24, 10, 6, 5)};
  model::Session& s = m.session;
  platform::WindowRegistry& windows = platform::windowsOf(s);
  DesignWindows() {
    shell::registerWindows(windows);
    s.windowOptions.AnketHintOff = 1;
  }
  ~DesignWindows() override {
    windows.unloadAll();
    QApplication::processEvents();
  }
};

TEST_F(DesignWindows, TheSettingsPasswordGuardsTheEditorsWhereverTheyAreOpenedFrom) {
  s.header.SettingsPassword = model::PasswordHashText("ключ");
  // By its form code (the main window, the settings window) and by its class name (the
  // table window's menu and icon, the card's settings menu): refused, nothing loaded.
  m.dialogs.inputs = {std::nullopt, std::string("не тот"), std::nullopt};
  EXPECT_FALSE(platform::ShowFormByCode(s, 3));
  EXPECT_EQ(windows.find("ANKET"), nullptr);
  EXPECT_EQ(windows.load("ANKET"), nullptr);
  EXPECT_EQ(windows.load("KR_KA"), nullptr);
  EXPECT_EQ(windows.find("KR_KA"), nullptr);
  EXPECT_EQ(m.dialogs.texts(), (std::vector<std::string>{"Пароль на настройки", "Пароль на настройки",
                                                         "Неверный пароль", "Пароль на настройки"}));
  EXPECT_EQ(s.cardState.AnketOpen, 0);

  m.dialogs.inputs = {std::string("ключ"), std::string("ключ")};
  EXPECT_TRUE(platform::ShowFormByCode(s, 3));
  EXPECT_NE(windows.find("ANKET"), nullptr);
  EXPECT_EQ(s.cardState.AnketOpen, 1);
  EXPECT_NE(windows.load("KR_KA"), nullptr);
  // Without a settings password they open at once.
  s.header.SettingsPassword.clear();
  windows.unloadAll();
  QApplication::processEvents();
  m.dialogs.shown.clear();
  EXPECT_NE(windows.load("KR_KA"), nullptr);
  EXPECT_TRUE(m.dialogs.shown.empty());
}

TEST_F(DesignWindows, TheEditorShowsTheListAndTheMenuOfTheFocusedQualityParameter) {
  m.b().ParamFullNames(1) = design_test::txt("Первый параметр полностью");
  m.b().DefaultStates(3) = 2;
  m.b().CarryOverFlags(2) = 1;
  ASSERT_TRUE(platform::ShowFormByCode(s, 3));
  auto& w = static_cast<design::ANKET&>(*windows.find("ANKET"));
  EXPECT_EQ(w.caption(), "Анкетный редактор параметров");
  EXPECT_EQ(w.T10(1).text(), "Пар1");
  EXPECT_EQ(w.T10(20).text(), "Пар20");
  EXPECT_TRUE(w.panel("Kont22").isVisibleTo(&w));

  w.editor().T10_Click(3);
  w.render();
  w.editor().T11_Click(2);
  w.render();
  EXPECT_EQ(w.T11(1).text(), "С3.1");
  EXPECT_EQ(w.T11(5).text(), "С3.5");
  EXPECT_FALSE(w.T11(7).isVisibleTo(&w));
  EXPECT_TRUE(w.panel("T111K").isVisibleTo(&w));
  EXPECT_EQ(w.label("UMvib").caption(), "С3.2");
  EXPECT_EQ(w.label("naim4").caption(), "");
  EXPECT_EQ(w.label("LPara").caption(), "3.  Пар3");
  saveShot(w, "ANKET-quality-menu");

  // Typing a name through the box reaches the base; a static number hides the menu.
  w.T10(4).setFocus();
  w.editor().T10_Click(4);
  w.render();
  EXPECT_FALSE(w.panel("Kont22").isVisibleTo(&w));
  w.T10(4).setText("Масса");
  EXPECT_EQ(m.b().ParamNames(4).textView(), "Масса");
}

// Names typed on an X11 display with the US and Russian layouts: a parameter's name and a
// state's name reach the base as typed.
TEST_F(DesignWindows, TypedRussianLatinAndDigitsNameTheParametersAndStates) {
  ASSERT_TRUE(platform::ShowFormByCode(s, 3));
  auto& w = static_cast<design::ANKET&>(*windows.find("ANKET"));
  const char* const names[] = {"Смирнова Ольга", "ночью", "Ёлка Latin 2024"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    w.T10(4).setFocus();
    w.editor().T10_Click(4);
    w.render();
    w.T10(4).selectAll();
    testing_support::typeOnX11(w.T10(4), QString::fromUtf8(name));
    EXPECT_EQ(m.b().ParamNames(4).textView(), name);
  }
  w.editor().T10_Click(3);
  w.render();
  w.editor().T11_Click(2);
  w.render();
  w.T11(2).setFocus();
  w.T11(2).selectAll();
  testing_support::typeOnX11(w.T11(2), QStringLiteral("Норма Ё 2"));
  EXPECT_EQ(m.b().StateNames(3, 2).textView(), "Норма Ё 2");
}

TEST_F(DesignWindows, TheReservesWindowShowsTheCountsAndTakesTypedReserves) {
  auto* w = static_cast<design::KR_KA*>(windows.load("KR_KA"));
  ASSERT_NE(w, nullptr);
  w->Show();
  EXPECT_EQ(w->caption(), "СВОБОДНЫЙ РЕЗЕРВ");
  EXPECT_EQ(w->label("LabKA").caption(), "24");
  EXPECT_EQ(w->label("LabKR_").caption(), "6");
  EXPECT_EQ(w->Text22().text(), "10");
  saveShot(*w, "KR_KA");
  w->ImSave_Click();
  QApplication::processEvents();
  EXPECT_EQ(windows.find("KR_KA"), nullptr);
}

TEST_F(DesignWindows, AddingTheLeadingParametersClosesAndOffersTheSave) {
  auto* w = static_cast<design::ANKstart*>(windows.load("ANKstart"));
  ASSERT_NE(w, nullptr);
  w->Show();
  saveShot(*w, "ANKstart");
  m.dialogs.answers = {model::Answer::Ok};
  w->CAnk_Click();
  EXPECT_EQ(m.b().ParamNames(1).textView(), "ID_№");
  EXPECT_EQ(m.b().ParamCount, 26);
  EXPECT_EQ(m.dialogs.texts(), std::vector<std::string>{design::kSaveAfterAddText});
  // The save-changes dialog, not a question in its place.
  platform::Form* save = windows.find("TEXsave");
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(save->isVisible());
  QApplication::processEvents();
  EXPECT_EQ(windows.find("ANKstart"), nullptr);
}

TEST_F(DesignWindows, ClosingTheEditorAfterAChangeShowsTheSaveChangesDialog) {
  ASSERT_TRUE(platform::ShowFormByCode(s, 3));
  auto& w = static_cast<design::ANKET&>(*windows.find("ANKET"));
  w.Unload();
  EXPECT_EQ(windows.find("TEXsave"), nullptr) << "nothing changed, nothing offered";
  ASSERT_TRUE(platform::ShowFormByCode(s, 3));
  auto& again = static_cast<design::ANKET&>(*windows.find("ANKET"));
  again.T10(4).setFocus();
  again.editor().T10_Click(4);
  again.render();
  again.T10(4).setText("Масса");
  ASSERT_EQ(m.b().ParamNames(4).textView(), "Масса");
  again.Unload();
  platform::Form* save = windows.find("TEXsave");
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(save->isVisible());
  EXPECT_TRUE(m.dialogs.shown.empty());
}

TEST_F(DesignWindows, TheLeadingParametersChangeOnlyPastTheSettingsPassword) {
  s.header.SettingsPassword = model::PasswordHashText("ключ");
  // The window shows what the card needs; its commands ask.
  auto* w = static_cast<design::ANKstart*>(windows.load("ANKstart"));
  ASSERT_NE(w, nullptr);
  w->Show();
  EXPECT_TRUE(m.dialogs.shown.empty());
  m.dialogs.inputs = {std::nullopt, std::string("не тот")};
  w->CAnk_Click();
  w->CKorr_Click();
  EXPECT_EQ(m.dialogs.texts(),
            (std::vector<std::string>{"Пароль на настройки", "Пароль на настройки", "Неверный пароль"}));
  EXPECT_EQ(m.b().ParamCount, 24);
  EXPECT_EQ(m.b().ParamNames(1).textView(), "Пар1");
  EXPECT_EQ(m.b().ParamTypes(1), model::ParamType::Quality);
  EXPECT_EQ(m.b().ParamTypes(2), model::ParamType::Number);
  EXPECT_EQ(s.header.CardFormEnabled, 0);
  EXPECT_EQ(windows.find("A_A"), nullptr);
  EXPECT_NE(windows.find("ANKstart"), nullptr);

  m.dialogs.shown.clear();
  m.dialogs.inputs = {std::string("ключ")};
  m.dialogs.answers = {model::Answer::Ok, model::Answer::No};
  w->CAnk_Click();
  EXPECT_EQ(m.b().ParamNames(1).textView(), "ID_№");
  EXPECT_EQ(m.b().ParamCount, 26);
  ASSERT_FALSE(m.dialogs.shown.empty());
  EXPECT_EQ(m.dialogs.shown[0].text, "Пароль на настройки");
}

// The card the user asked for opens once the save-changes dialog of the add is answered: its
// cross keeps the change unsaved, and the card shows the base with its ID and date.
TEST_F(DesignWindows, TheCardOpensOnceTheSaveChangesDialogOfTheAddIsAnswered) {
  // The main window's end asks nothing about the change left unsaved.
  struct NoQuestionAtTheEnd {
    model::Session& s;
    ~NoQuestionAtTheEnd() { s.storage.BaseOpenForSave = model::Cell::number(0); }
  } end{s};
  s.loadFlags.BaseOpened = 1;
  ASSERT_NE(windows.load("A_KVERON"), nullptr);
  auto* w = static_cast<design::ANKstart*>(windows.load("ANKstart"));
  ASSERT_NE(w, nullptr);
  w->Show();
  m.dialogs.answers = {model::Answer::Ok};
  w->CAnk_Click();
  auto* save = static_cast<settings::TEXsave*>(windows.find("TEXsave"));
  ASSERT_NE(save, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(windows.find("A_A"), nullptr) << "not before the dialog is answered";
  save->UnlA_A_Click();
  for (int i = 0; i < 5 && windows.find("A_A") == nullptr; ++i) {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  platform::Form* card = windows.find("A_A");
  ASSERT_NE(card, nullptr) << "the card did not open after the dialog";
  EXPECT_TRUE(card->isVisible());
}

}  // namespace
