/*
 * Checks what a session does when no one can answer its dialogs: SilentDialogs declines each
 * question it could agree to and gives no typed input. The first test asks the dialog object
 * directly. The second goes through a session built without wiring any dialogs, where the declined
 * question stops a save before a file appears.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base_fixture.h"
#include "model/base_copies.h"
#include "model/dialogs.h"
#include "model/session.h"
#include "support/temp_dir.h"

using namespace model;

TEST(SilentDialogs, GiveTheSafeAnswer) {
  SilentDialogs d;
  // Cancel wins wherever it is offered, also over No; Ok is returned only when it is the sole
  // button.
  const std::pair<Buttons, Answer> cases[] = {{Buttons::Ok, Answer::Ok},
                                              {Buttons::OkCancel, Answer::Cancel},
                                              {Buttons::YesNo, Answer::No},
                                              {Buttons::YesNoCancel, Answer::Cancel},
                                              {Buttons::RetryCancel, Answer::Cancel}};
  for (const auto& [buttons, answer] : cases)
    EXPECT_EQ(d.message("?", buttons, "", Icon::Question), answer) << static_cast<int>(buttons);
  // The offered default is not taken as an answer: the caller gets no value at all.
  EXPECT_FALSE(d.input("?", "", "default").has_value());
}

TEST(SilentDialogs, ASessionWhoseDialogsWereNeverWiredSavesNothingItWouldAskAbout) {
  testing_support::TempDir dir;
  Session s{Paths(dir.path().string())};
  base_fixture::allocate(s, 2, 1, 1);
  s.base.ValueTable(0, 1) = base_fixture::txt("Запись");
  s.storage.paths.BasePathNoExt = dir.file("clinic");
  s.storage.paths.BasePath = dir.file("clinic.kvr");
  s.storage.paths.BaseFolder = s.storage.paths.BackupFolder = dir.path().string();
  EXPECT_FALSE(SaveAfterDelete(s));  // "save the changes?" is not answered OK for the user
  EXPECT_FALSE(std::filesystem::exists(dir.file("clinic.kvr")));
}
