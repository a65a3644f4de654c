/*
 * Checks who may see, close and edit a record, and how logins and passwords change that. The lock
 * rule is first tried alone, as a table of inputs and expected decisions; the other tests drive
 * whole workstations. There writeUsersBase has to run before station(), because a station loads
 * its card from that base as it is made. The tests call the card's handlers directly and read the
 * outcome from the last rendered panel, the session, the journal or the recorded dialogs. Two
 * stations in a test share the base and its journal, while the logged-in user and the edit mode
 * belong to each session.
 */
#include <gtest/gtest.h>

#include "services/card_state.h"
#include "users_fixture.h"

using namespace users_test;
using design::LockDecision;
using design::LockInputs;

namespace {

TEST(LockDecision, CoversOnlyAClosedRecordOfAnotherUserWithAPasswordOrTheRefusingModeThatHidesData) {
  struct Case {
    const char* what;
    // In order: whether users are set up, record closed, the record's user, the logged-in user,
    // whether the record's user has a password, the edit mode, and whether that mode hides data.
    // So {true, true, 1, 2, true, 0, false} is a closed record of user 1 seen by user 2, which
    // must be covered.
    LockInputs in;
    // An empty value is an expectation too: an optional without a value equals only another one
    // without a value, so {} demands that the decision leaves that part of the panel alone. It
    // does not mean that the result is ignored.
    std::optional<bool> open, closed, cover, panel;
  } cases[] = {
      {"no users: nothing changes", {false, true, 1, 0, true, 0, false}, {}, {}, {}, {}},
      {"no users, refusing mode hiding data", {false, false, 0, 0, false, 2, true}, {}, {}, true, {}},
      {"record without user, closed", {true, true, 0, 0, false, 0, false}, false, true, false, false},
      {"user without password, closed", {true, true, 2, 0, false, 0, false}, false, true, false, false},
      {"own record, closed", {true, true, 1, 1, true, 0, false}, false, true, false, false},
      {"own record, open", {true, false, 1, 1, true, 0, false}, true, false, false, false},
      {"another's record, closed", {true, true, 1, 2, true, 0, false}, false, false, true, {}},
      {"nobody logged in, closed", {true, true, 1, 0, true, 0, false}, false, false, true, {}},
      {"another's record, open", {true, false, 1, 0, true, 0, false}, false, false, false, false},
      {"own open record in the refusing mode hiding data",
       {true, false, 1, 1, true, 2, true},
       true,
       false,
       true,
       false},
      {"refusing mode without hiding data", {true, false, 0, 0, false, 2, false}, true, false, false, false},
  };
  for (const Case& c : cases) {
    const LockDecision d = design::lockDecision(c.in);
    EXPECT_EQ(d.lockOpen, c.open) << c.what;
    EXPECT_EQ(d.lockClosed, c.closed) << c.what;
    EXPECT_EQ(d.cover, c.cover) << c.what;
    EXPECT_EQ(d.usersPanel, c.panel) << c.what;
  }
}

struct Locks : UsersBaseTest {};

TEST_F(Locks, TheToggleClosesAndOpensWithOneJournalLineEachThatTheOtherWorkstationReads) {
  // Neither user has a password, so both stations may toggle the lock without a login.
  writeUsersBase("", "");
  auto a = station();
  auto b = station();
  // The record numbers in the journal lines and value tables below rely on the card opening at
  // record 12.
  ASSERT_EQ(a->s().work.CurrentRecord, 12);
  // Record 12 belongs to user 1, who has no password: everybody may close it.
  EXPECT_TRUE(a->panel().lockOpen);
  EXPECT_FALSE(a->panel().lockClosed);

  a->users->Fio_ZAKR_Click();
  // The line ends in the state written, 1 for closed and 2 for open, which is also what the value
  // table holds afterwards. The journal is compared whole, so a second line for the same click
  // would fail here.
  EXPECT_EQ(journal(), "12,6,1\r\n");
  EXPECT_EQ(a->w->b().ValueTable(kLock, 12).asNumber(), 1);
  EXPECT_EQ(a->w->b().StoreBuffer(kLock).asNumber(), 1);
  EXPECT_TRUE(a->panel().lockClosed);
  EXPECT_FALSE(a->panel().lockOpen);
  EXPECT_FALSE(a->panel().cover);  // a user without password is never covered

  // Station b has a value table of its own, so the closing made at station a has to reach it
  // through this reading of the changes.
  b->w->card->IZM_Schit();
  EXPECT_EQ(b->w->b().ValueTable(kLock, 12).asNumber(), 1);

  a->users->FioM_ZAKR_Click();
  EXPECT_EQ(journal(), "12,6,1\r\n12,6,2\r\n");
  EXPECT_TRUE(a->panel().lockOpen);
  b->w->card->IZM_Schit();
  EXPECT_EQ(b->w->b().ValueTable(kLock, 12).asNumber(), 2);
}

TEST_F(Locks, TheToggleWorksInTheRefusingModeAndAClosedRecordIsCoveredForOthersUntilItsUserLogsIn) {
  writeUsersBase("один", "два", "режим");
  auto a = station();
  // The first argument is the key and the second the whole text of the box after it, so one call
  // can stand for a password typed to its end.
  a->users->TIIII_KeyUp(0, "один");
  ASSERT_EQ(a->s().cardState.CurrentUser, 1);
  EXPECT_TRUE(a->userLabel.shown);
  EXPECT_EQ(a->panel().userName, "муж");
  a->users->TELEF_Click();
  ASSERT_EQ(a->s().work.EditRightsMode, 2);
  // The lock is no edit of the record: the refusing mode lets it through.
  a->users->Fio_ZAKR_Click();
  EXPECT_EQ(journal(), "12,6,1\r\n");
  EXPECT_FALSE(a->panel().cover);

  auto b = station();
  // Nobody is logged in at b and user 1 has a password, so the closed record is covered. Station
  // a's refusing mode plays no part: it belongs to a's session, and this base does not hide data
  // in that mode.
  EXPECT_TRUE(b->panel().cover);
  EXPECT_FALSE(b->panel().lockOpen);
  EXPECT_FALSE(b->panel().lockClosed);
  // Another user's login does not open it; its own user's does.
  b->users->TIIII_KeyUp(0, "два");
  EXPECT_EQ(b->s().cardState.CurrentUser, 2);
  EXPECT_TRUE(b->panel().cover);
  b->users->TIIII_KeyUp(0, "один");
  EXPECT_EQ(b->s().cardState.CurrentUser, 1);
  EXPECT_FALSE(b->panel().cover);
  EXPECT_TRUE(b->panel().lockClosed);
  // The logout covers it again.
  b->s().cardState.CurrentUser = 0;
  // Setting CurrentUser by hand bypasses the login box, so the panel has to be refreshed
  // explicitly before the cover can be checked.
  b->users->VISIII();
  EXPECT_TRUE(b->panel().cover);
  // A record of user 2 that is open is not covered.
  b->moveTo(11);
  // User 2 has a password and nobody is logged in, yet the cover stays off: being another user's
  // record is not enough, it must be closed as well.
  EXPECT_FALSE(b->panel().cover);
}

struct Rights : UsersBaseTest {};

TEST_F(Rights, TheRefusingModeHidingDataCoversEveryRecordUntilTheCompletingKeyOfTheModePassword) {
  // The users get no passwords, so a cover in this test can come only from the refusing mode
  // together with the final 1, which makes it hide data.
  writeUsersBase("", "", "ключ", "", 1);
  auto a = station();
  EXPECT_TRUE(a->panel().telefShown);
  EXPECT_FALSE(a->panel().cover);
  a->users->TELEF_Click();
  EXPECT_EQ(a->s().work.EditRightsMode, 2);
  EXPECT_TRUE(a->panel().agentShown);
  EXPECT_FALSE(a->panel().telefShown);
  EXPECT_TRUE(a->panel().modePasswordShown);
  EXPECT_EQ(a->panel().focus, design::UsersFocus::PARO);
  EXPECT_TRUE(a->panel().cover);
  // The cover is worked out again for the record moved to, so it must survive the move.
  a->moveTo(5);
  EXPECT_TRUE(a->panel().cover);

  // The agent icon only gives the box the focus while a mode password is set.
  a->users->AGENT_Click();
  EXPECT_EQ(a->s().work.EditRightsMode, 2);
  // Typed character by character: the box holds the text before each key.
  a->users->PARO_KeyPress("", "к");
  a->users->PARO_KeyPress("к", "л");
  a->users->PARO_KeyPress("кл", "ю");
  EXPECT_EQ(a->s().work.EditRightsMode, 2);
  EXPECT_TRUE(a->panel().cover);
  EXPECT_EQ(a->panel().modePasswordText, "клю");
  // The handler gets the text before the key and the key itself; together they give the full
  // password, "клю" + "ч" = "ключ". The mode ends at this key, without Enter.
  a->users->PARO_KeyPress("клю", "ч");
  EXPECT_EQ(a->s().work.EditRightsMode, 0);
  EXPECT_FALSE(a->panel().cover);
  EXPECT_FALSE(a->panel().modePasswordShown);
  EXPECT_TRUE(a->panel().modePasswordText.empty());
  EXPECT_TRUE(a->panel().telefShown);
  EXPECT_EQ(a->panel().focus, design::UsersFocus::HScroll1);
  // A wrong password said nothing.
  EXPECT_TRUE(a->w->dialogs.shown.empty());
}

TEST_F(Rights, TheRefusingModeOutlivesTheCardUntilTheModePasswordIsTyped) {
  writeUsersBase("", "", "ключ");
  auto a = station();
  a->users->TELEF_Click();
  // Closing destroys the card and its users' logic, and showing builds new ones over the same
  // session. The mode must therefore be restored from the session, not from the old objects.
  a->closeCard();
  a->showCard();
  EXPECT_EQ(a->s().work.EditRightsMode, 2);
  EXPECT_TRUE(a->panel().agentShown);
  EXPECT_FALSE(a->panel().telefShown);
  // An edit is refused.
  a->w->type(4, num(99));
  EXPECT_EQ(a->w->card->commitEdit(), card::CommitOutcome::Refused);
  a->users->AGENT_Click();
  // One call is enough, since the text already in the box is passed along with the key.
  a->users->PARO_KeyPress("клю", "ч");
  EXPECT_EQ(a->s().work.EditRightsMode, 0);
  a->closeCard();
  a->showCard();
  EXPECT_EQ(a->s().work.EditRightsMode, 0);
  EXPECT_TRUE(a->panel().telefShown);
}

TEST_F(Rights, WithoutAModePasswordTheSwitchIsHiddenAndTheAgentReturnsToTheDefaultMode) {
  writeUsersBase("", "");
  auto a = station();
  EXPECT_FALSE(a->panel().telefShown);
  a->users->TELEF_Click();
  EXPECT_FALSE(a->panel().modePasswordShown);
  // With no mode password to ask for, the icon itself ends the mode; with one set, the same click
  // only moves the focus to the box.
  a->users->AGENT_Click();
  EXPECT_EQ(a->s().work.EditRightsMode, 0);
  EXPECT_EQ(a->s().cardState.RefusingModeHeld, 0);
}

struct Login : UsersBaseTest {};

TEST_F(Login, TheFirstMatchingUserLogsInAndAnyOtherTextLogsOutWithoutAWord) {
  // Both users share a password on purpose, so the result depends on the order in which they are
  // tried.
  writeUsersBase("общий", "общий");
  auto a = station();
  a->users->PicIIII_Click();
  EXPECT_TRUE(a->panel().usersPanelShown);
  EXPECT_EQ(a->panel().focus, design::UsersFocus::TIIII);
  a->users->TIIII_KeyUp(0, "общи");
  EXPECT_EQ(a->s().cardState.CurrentUser, 0);
  EXPECT_EQ(a->s().cardState.UserLoggedIn, 0);
  EXPECT_EQ(a->panel().userName, "Пол не задан");
  EXPECT_FALSE(a->userLabel.shown);
  a->users->TIIII_KeyUp(0, "общий");
  EXPECT_EQ(a->s().cardState.CurrentUser, 1);  // the lower state wins
  EXPECT_EQ(a->s().cardState.UserLoggedIn, 1);
  EXPECT_TRUE(a->panel().loginText.empty());
  EXPECT_FALSE(a->panel().usersPanelShown);
  EXPECT_TRUE(a->userLabel.shown);
  // A logged-in user does not stay logged in while other text is typed: a single text that matches
  // nobody ends the login.
  a->users->TIIII_KeyUp(0, "x");
  EXPECT_EQ(a->s().cardState.CurrentUser, 0);
  EXPECT_EQ(a->s().cardState.UserLoggedIn, 0);
  EXPECT_FALSE(a->userLabel.shown);
  EXPECT_TRUE(a->w->dialogs.shown.empty());
}

TEST_F(Login, FiveGivenUpTextsInARowMakeTheBoxWaitFiveSeconds) {
  writeUsersBase("пароль", "");
  auto a = station();
  model::LocalDateTime now = card_test::kNow;
  // The clock reads the local variable by reference, so raising now.second below moves the
  // session's time without any real waiting.
  a->s().setClock([&now] { return now; });
  // Typing on is no failed login; Enter or erasing gives one up.
  for (int i = 0; i < 5; ++i) {
    a->users->TIIII_KeyUp(0, "н");
    a->users->TIIII_KeyUp(0, "не");
    // Of the four keys in a round only this one counts as a failure, so five rounds make exactly
    // five.
    a->users->TIIII_KeyUp(8, "н");  // erased: one failed login
    a->users->TIIII_KeyUp(8, "");   // the same text given up further
  }
  a->users->TIIII_KeyUp(0, "пароль");
  EXPECT_EQ(a->s().cardState.CurrentUser, 0);  // waiting
  now.second += 4;
  a->users->TIIII_KeyUp(0, "пароль");
  EXPECT_EQ(a->s().cardState.CurrentUser, 0);
  // Six seconds after the last failure the right password works, though it was tried at 0 and 4
  // seconds. Those tries do not prolong the wait; a restart at 4 would have lasted until 9.
  now.second += 2;
  a->users->TIIII_KeyUp(0, "пароль");
  EXPECT_EQ(a->s().cardState.CurrentUser, 1);
}

struct Passwords : UsersBaseTest {};

TEST_F(Passwords, AWrongOldPasswordIsToldAtEveryKeyAndTheRightOneLetsTheNewOneBeSavedInTheBase) {
  writeUsersBase("старый", "");
  auto a = station();
  a->users->VIIII_Click(1);
  EXPECT_TRUE(a->panel().oldPasswordShown);
  EXPECT_TRUE(a->panel().newPasswordShown);
  EXPECT_EQ(a->panel().focus, design::UsersFocus::PPAR);
  a->users->Stari_Change("стары");
  // The old password is checked at each key of the new one, so two keys give two messages.
  a->users->PPAR_KeyUp("н");
  a->users->PPAR_KeyUp("но");
  EXPECT_EQ(a->w->dialogs.texts(), (std::vector<std::string>{"неверный старый пароль", "неверный старый пароль"}));
  EXPECT_FALSE(a->panel().saveShown);
  a->users->SiprlNEW_Click();  // hidden: nothing is saved
  a->users->Stari_Change("старый");
  a->users->PPAR_KeyUp("новый");
  EXPECT_TRUE(a->panel().saveShown);
  a->w->dialogs.shown.clear();
  a->users->SiprlNEW_Click();
  EXPECT_EQ(a->w->dialogs.texts(), std::vector<std::string>{"муж - пароль принят - сохраните пароль"});
  EXPECT_EQ(a->panel().usersPanelHeight, 850);
  const std::string stored = model::cellText(a->w->b().UserPasswords(1));
  // What goes into the base is the hashed form, not the typed text.
  EXPECT_TRUE(model::isPasswordHashText(stored));
  EXPECT_TRUE(a->s().cardState.PendingPassword.empty());

  // The base file holds it: another workstation logs in with the new one only.
  auto b = station();
  b->users->TIIII_KeyUp(0, "старый");
  EXPECT_EQ(b->s().cardState.CurrentUser, 0);
  b->users->TIIII_KeyUp(0, "новый");
  EXPECT_EQ(b->s().cardState.CurrentUser, 1);
}

TEST_F(Passwords, AFirstPasswordNeedsTheSettingsPasswordAndNoTwoUsersShareOne) {
  writeUsersBase("занят", "", "", "админ");
  auto a = station();
  // User 0 (no user) cannot get a password.
  a->users->VIIII_Click(0);
  EXPECT_FALSE(a->panel().newPasswordShown);
  a->users->VIIII_Click(2);
  EXPECT_FALSE(a->panel().oldPasswordShown);
  a->users->PPAR_KeyUp("занят");
  // The save button appears although user 1 already has this password; the duplicate is refused
  // only when saving.
  EXPECT_TRUE(a->panel().saveShown);
  // The answers are used up in order: the first save meets a cancelled prompt, the second the
  // right settings password, and so gets as far as the duplicate check.
  a->w->dialogs.inputs = {std::nullopt, std::string("админ")};
  a->users->SiprlNEW_Click();  // the settings password refused: nothing saved
  EXPECT_TRUE(a->w->b().UserPasswords(2).isEmpty());
  a->users->SiprlNEW_Click();  // the password of user 1 is not taken over
  EXPECT_TRUE(a->w->b().UserPasswords(2).isEmpty());
  EXPECT_EQ(a->w->dialogs.shown.back().text, "Такой пароль уже есть у другого пользователя - задайте другой пароль");
  a->users->PPAR_KeyUp("свой");
  a->w->dialogs.inputs = {std::string("админ")};
  a->users->SiprlNEW_Click();
  EXPECT_TRUE(model::passwordMatches(model::cellText(a->w->b().UserPasswords(2)), "свой"));
}

TEST_F(Passwords, WithoutASettingsPasswordAUserWithoutOneGetsOneUnasked) {
  writeUsersBase("", "");
  auto a = station();
  a->users->VIIII_Click(1);
  a->users->PPAR_KeyUp("новый");
  a->users->SiprlNEW_Click();
  EXPECT_EQ(a->w->dialogs.texts(), std::vector<std::string>{"муж - пароль принят - сохраните пароль"});
  EXPECT_TRUE(model::passwordMatches(model::cellText(a->w->b().UserPasswords(1)), "новый"));
}

TEST_F(Passwords, ABaseThatCannotBeWrittenIsToldAndThePasswordIsNotReportedAccepted) {
  writeUsersBase("", "");
  auto a = station();
  // The folders do not exist, so the write fails, while the base already loaded lets the steps
  // before it run normally.
  a->s().storage.paths.BasePath = dir.file("нет/такой/папки/base.kvr");
  a->users->VIIII_Click(2);
  a->users->PPAR_KeyUp("новый");
  a->users->SiprlNEW_Click();
  // The whole list is compared, so an acceptance message next to the error would fail the test.
  EXPECT_EQ(a->w->dialogs.texts(), std::vector<std::string>{"ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"});
}

}  // namespace
