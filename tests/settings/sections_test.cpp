// The controls of the general, protection, payment and export sections and of the strip:
// each setting kept where its row says and read back from there by another session, and
// the rules of their changes.

#include <gmock/gmock.h>
#include <unistd.h>

#include "model/base_companions.h"
#include "model/form_settings.h"
#include "model/journal.h"
#include "model/password_hash.h"
#include "settings/settings_controls.h"
#include "section_fixture.h"

namespace {

using section_test::SharedBase;
using settings::Kept;

// shared is declared before the workstation, so the session is destroyed while the folder object
// still exists. SetUp ends with an ASSERT on the record count: if the base did not open, the test
// body is not run on an empty session.
struct Sections : ::testing::Test {
  SharedBase shared;
  std::unique_ptr<section_test::Workstation> a;
  void SetUp() override {
    shared.write(section_test::settingsBase({"Анна", "Борис", "Вера"}));
    a = shared.open();
    ASSERT_EQ(a->b().RecordCount, 3);
  }
  model::Session& s() { return a->s(); }
  std::vector<std::string> texts() const { return a->dialogs.texts(); }
};

// What a second session reads back from where the setting is kept.
std::unique_ptr<section_test::Workstation> readBack(SharedBase& shared, model::Session& s, Kept kept) {
  // Only settings kept in the base need a save here. For the other places nothing is written by
  // this helper, so they read back correctly only when the setter has stored them itself.
  if (kept == Kept::Base) {
    s.storage.LastRecordToSave = s.base.RecordCount;
    EXPECT_TRUE(model::SaveDatabase(s, s.storage.paths.BasePath, 1));
  }
  // Opened as workstation 0, the same number as the first session in these tests, so both use one
  // program folder. The Workstation constructor only opens the base; program and form settings are
  // therefore loaded by the calls below, wherever the setting is kept.
  auto b = shared.open();
  model::LoadProgramSettings(b->s());
  model::LoadProgramIni(b->s());
  model::LoadFormSettings(b->s(), "A_KVERON", nullptr, 0);
  model::LoadFormSettings(b->s(), "NASTR_NAUKA", nullptr, 0);
  return b;
}

// Each row fills one of check, text and list, and the first one filled, in that order, picks the
// setter and the comparison: "ListLok" has check -1 and no text, so it goes through setList with
// 1. The session is not reset between rows, so a later row runs on top of the settings made by the
// earlier ones, and the checks after the loop rely on those values.
TEST_F(Sections, EverySettingIsKeptWhereItsRowSaysAndReadBackFromThere) {
  struct Case {
    const char* name;
    int check;  // -1: a text or list
    const char* text;
    int list;
  } cases[] = {
      {"ChNoMenu", 1, nullptr, -1},
      {"ChPuti", 1, nullptr, -1},
      {"Tex7", -1, "kvb", -1},
      {"TNom_k", -1, "12.6", -1},
      {"TO1file2", -1, "//srv/base", -1},
      {"ChCopFix", 1, nullptr, -1},
      {"ChVklOpl", 1, nullptr, -1},
      {"Text2", -1, "37", -1},
      {"Text3", -1, "250", -1},
      {"CKodik", 1, nullptr, -1},
      {"ListLok", -1, nullptr, 1},
      {"SkrDT", 1, nullptr, -1},
      {"Cvideo", -1, nullptr, 5},
      {"Vkl_Opl_k", 1, nullptr, -1},
      {"List_Vid", -1, nullptr, 3},
      {"TJ1opl", -1, "4", -1},
      {"ChVKL_XLS", 1, nullptr, -1},
      {"ChOTKL_VORTELA2", 1, nullptr, -1},
      {"ChVKLjsonE", 1, nullptr, -1},
      {"ChVKLjsonP", 1, nullptr, -1},
      {"CVKL_Gis", 1, nullptr, -1},
      {"TPre_File", -1, "  ОТД ", -1},
      {"TO1file3", -1, "/json", -1},
      {"TO1file4", -1, "/xls", -1},
      {"TVortela", -1, "/arch", -1},
      {"Text1", -1, "5", -1},
      {"ChOtklRed", 1, nullptr, -1},
      {"ChImpExp", 1, nullptr, -1},
      {"ChOtklTabl", 1, nullptr, -1},
      {"Fheit", 1, nullptr, -1},
      {"ABTO_IST9", 1, nullptr, -1},
      {"NUM_IST_DEN", 1, nullptr, -1},
      {"AVTO_DATA9", 1, nullptr, -1},
      {"AVPodst", 1, nullptr, -1},
      {"CZagl", 1, nullptr, -1},
      {"Nisto", 1, nullptr, -1},
      {"Spi_dni", 1, nullptr, -1},
      {"ChAvtoRazd", 1, nullptr, -1},
      {"TTavtoRazd", -1, "/", -1},
      {"NN_AvtoRazd", -1, "2,5", -1},
      {"TxtDEL", -1, "44", -1},
      {"LRedakt", -1, nullptr, 1},
      {"Ch_A2", 1, nullptr, -1},
      {"ChVis_O1", 1, nullptr, -1},
      {"Tnomprot", -1, "4", -1},
  };
  for (const Case& c : cases) {
    // The row says where the control's setting is kept, which decides whether readBack saves the
    // base. An unknown name ends the test here, before the row is dereferenced.
    const settings::ControlRow* row = settings::settingsControlRow(c.name);
    ASSERT_NE(row, nullptr) << c.name;
    if (c.check >= 0) {
      settings::setCheck(s(), c.name, c.check);
    } else if (c.text) {
      settings::setText(s(), c.name, c.text);
    } else {
      settings::setList(s(), c.name, c.list);
    }
    auto b = readBack(shared, s(), row->kept);
    if (c.check >= 0) {
      EXPECT_EQ(settings::checkValue(b->s(), c.name), c.check) << c.name;
    } else if (c.list >= 0) {
      EXPECT_EQ(settings::listIndex(b->s(), c.name), c.list) << c.name;
    } else {
      // Compared with what the first session shows, not with the typed text, since a box may
      // change what it takes: "12.6" is kept as 13.
      EXPECT_EQ(settings::textValue(b->s(), c.name), settings::textValue(s(), c.name)) << c.name;
    }
  }
  // The texts as they were taken: the number boxes round half to even, the prefix loses its
  // blanks.
  EXPECT_EQ(s().programSettings.ComputerNumber, 13);
  // "2,5" was typed with a decimal comma. It lies halfway between 2 and 3 and goes to the even 2,
  // while "12.6" above simply goes to the nearer 13.
  EXPECT_EQ(s().baseSettings.AutoSeparatorPos, 2);
  EXPECT_EQ(s().baseSettings.DepartmentPrefix, "ОТД");
  EXPECT_EQ(model::numericValue(s().base.ParamReserve), 37);
  // Sections 6 and 7 share their two switches.
  EXPECT_EQ(settings::checkValue(s(), "ChOTKL_VORTELA"), 1);
  // Neither ChOTKL_VORTELA nor ChAvto is in the table: they read 1 only because ChOTKL_VORTELA2
  // and ChAvtoRazd were checked. In the same way Txtbl2 shows the text given to TVortela.
  EXPECT_EQ(settings::checkValue(s(), "ChAvto"), 1);
  EXPECT_EQ(settings::textValue(s(), "Txtbl2"), "/arch");
}

// The two header passwords go in through setText, the base password through its own function,
// which returns the refusal to show. All three are then compared by passwordMatches in a second
// session, since the stored text is a hash and cannot be compared with the digits directly.
TEST_F(Sections, PasswordsAreKeptHashedShowNothingAndAreAskedForAtTheNextOpening) {
  settings::setText(s(), "BOXP0", "4321");
  settings::setText(s(), "BOXP", "55");
  EXPECT_TRUE(model::isPasswordHashText(s().header.SettingsPassword));
  EXPECT_EQ(settings::textValue(s(), "BOXP0"), "");
  EXPECT_EQ(settings::setBasePasswordFromBox(s(), "05"), "");
  // The opening inside readBack ends its wait with nothing typed, yet the stored hashes are in the
  // session by then and can be checked.
  auto b = readBack(shared, s(), Kept::Base);
  EXPECT_TRUE(model::passwordMatches(b->s().header.SettingsPassword, "4321"));
  EXPECT_TRUE(model::passwordMatches(b->s().header.ModePassword, "55"));
  // The base password "05" opens to "5"; B opening the base is asked for it.
  EXPECT_FALSE(b->s().baseSettings.BasePasswordCode.empty());
  EXPECT_TRUE(model::passwordMatches(b->s().baseSettings.BasePasswordCode, "5"));
  EXPECT_EQ(b->s().loadFlags.PasswordTyped, 0) << "the opening waited for the password";
}

// Leading zeros do not count and reading stops at the first character that is no digit, so
// "0012abc" opens to "12". "00" has nothing left after its zeros and gets the same refusal as
// "ab". Seven digits are still taken, eight are too long. The lone "7" leaves no password, while
// "05" sets "5".
TEST_F(Sections, TheBasePasswordBoxTakesOneToSevenSignificantDigits) {
  struct Case {
    const char* text;
    const char* refusal;
    const char* opens;  // nullptr: no password
  } cases[] = {
      {"7", "", nullptr},
      {"05", "", "5"},
      {"1234567", "", "1234567"},
      {"12345678", settings::kBasePasswordTooLong, nullptr},
      {"00", settings::kBasePasswordDigits, nullptr},
      {"ab", settings::kBasePasswordDigits, nullptr},
      {"0012abc", "", "12"},
  };
  for (const Case& c : cases) {
    // Cleared for each row, or the row "12345678" would still find the password set by "1234567"
    // and fail its check for none.
    s().baseSettings.BasePasswordCode.clear();
    EXPECT_EQ(settings::setBasePasswordFromBox(s(), c.text), c.refusal) << c.text;
    if (c.opens) EXPECT_TRUE(model::passwordMatches(s().baseSettings.BasePasswordCode, c.opens)) << c.text;
    else EXPECT_TRUE(s().baseSettings.BasePasswordCode.empty()) << c.text;
  }
  // A refused text leaves the password there was.
  settings::setBasePasswordFromBox(s(), "99");
  settings::setBasePasswordFromBox(s(), "123456789");
  EXPECT_TRUE(model::passwordMatches(s().baseSettings.BasePasswordCode, "99"));
}

// The steps run on one session and build on each other, so their order matters: recorded dialogs
// and the changed flag are reset just before the steps that count them.
TEST_F(Sections, TheSwitchesWithRulesOfTheirOwn) {
  // Checking OtklAll checks the icons switch and auto-load and loads into the card.
  settings::setCheck(s(), "OtklAll", 1);
  EXPECT_EQ(settings::checkValue(s(), "ChOtklRed"), 1);
  EXPECT_EQ(settings::checkValue(s(), "AVTOzag"), 1);
  EXPECT_EQ(settings::listIndex(s(), "Combo1"), 1);
  // Unchecking does not undo what checking did: both switches stay on.
  settings::setCheck(s(), "OtklAll", 0);
  EXPECT_EQ(settings::checkValue(s(), "ChOtklRed"), 1);
  EXPECT_EQ(settings::checkValue(s(), "AVTOzag"), 1);

  // Automatic payment needs the payment-type parameter.
  settings::setList(s(), "List_Vid", 0);
  // Refused while List_Vid is 0: the switch reads back as 0 and the user is told why. The same
  // call holds once List_Vid names parameter 3.
  settings::setCheck(s(), "AVTO_opla", 1);
  EXPECT_EQ(settings::checkValue(s(), "AVTO_opla"), 0);
  EXPECT_THAT(texts(), ::testing::Contains("Не указан пункт ВИД ОПЛАТЫ"));
  settings::setList(s(), "List_Vid", 3);
  settings::setCheck(s(), "AVTO_opla", 1);
  EXPECT_EQ(settings::checkValue(s(), "AVTO_opla"), 1);

  // The JSON icon without a folder: told, the setting kept.
  a->dialogs.shown.clear();
  // setCheck returns a set of bits. The setting is stored, but the JsonIcon bit stays clear, so a
  // caller that looked only at the result would miss that the setting changed.
  const unsigned e = settings::setCheck(s(), "ChExK", 1);
  EXPECT_EQ(s().baseSettings.ShowJsonIcon, 1);
  EXPECT_EQ(e & settings::JsonIcon, 0u);
  EXPECT_EQ(texts().size(), 1u);

  // The base path on the main window's caption.
  s().storage.paths.BasePath = "/d/clinic.kvr";
  // Checked, the caption leaves the path out; unchecked, the path comes back from BasePath, which
  // is why that is set first.
  settings::setCheck(s(), "ChPuti", 1);
  EXPECT_EQ(s().windowOptions.MainCaption, "(ACTIVE)    ");
  settings::setCheck(s(), "ChPuti", 0);
  EXPECT_EQ(s().windowOptions.MainCaption, "(ACTIVE)        /d/clinic.kvr");

  // A view-lock parameter beyond the parameters shows no choice and becomes -1.
  s().baseSettings.ViewLockColumn = 9;
  // The base has 5 parameters, so column 9 points at none. prepareFill corrects the stored setting
  // itself, not just what the list shows.
  settings::prepareFill(s());
  EXPECT_EQ(s().baseSettings.ViewLockColumn, -1);
  EXPECT_EQ(settings::listIndex(s(), "Cvideo"), -1);

  // The strip's base switches mark the base as changed.
  s().storage.SettingsChanged = 0;
  settings::setCheck(s(), "ChImpExp", 1);
  EXPECT_EQ(s().storage.SettingsChanged, 1);
}

// "12" is taken first so that there is a known value to keep; neither 40000 nor -99999 may replace
// it. An empty box is different: it is not refused but overwrites the 12 with 0.
TEST_F(Sections, ANumberOutsideItsSettingsRangeLeavesTheSettingAsItIs) {
  for (const char* name : {"TNom_k", "TJ1opl", "Text1", "NN_AvtoRazd", "TxtDEL", "Tnomprot"}) {
    settings::setText(s(), name, "12");
    settings::setText(s(), name, "40000");
    settings::setText(s(), name, "-99999");
    EXPECT_EQ(settings::textValue(s(), name), "12") << name;
    settings::setText(s(), name, "");
    EXPECT_EQ(settings::textValue(s(), name), "0") << name << ": an empty box reads as 0";
  }
  // The two numbers are the lowest and highest value allowed. Digits before the first letter are
  // used, halves go to the even neighbour (2.5 to 2, 3.5 to 4), and 101, above the limit of 100,
  // gives no number.
  EXPECT_EQ(settings::boxNumber("12abc", -5, 100), 12);
  EXPECT_EQ(settings::boxNumber("2.6", -5, 100), 3);
  EXPECT_EQ(settings::boxNumber("2.5", -5, 100), 2);
  EXPECT_EQ(settings::boxNumber("3.5", -5, 100), 4);
  EXPECT_FALSE(settings::boxNumber("101", -5, 100));
}

// The list shows the states of the chosen quality parameter, and an item is selected when that
// user has a password. Only state 2 gets one at first, hence false, true, false.
TEST_F(Sections, TheUsersListShowsWhoHasAPasswordAndThePasswordsAreRemoved) {
  model::Base& b = s().base;
  b.StateCounts(3) = 3;
  b.UserPasswords(2) = model::Cell::text(model::PasswordHashText("1"));
  // A default state is set beforehand so that the reset to 0 by chooseUsersParameter can be seen.
  s().base.DefaultStates(3) = 2;
  EXPECT_TRUE(settings::chooseUsersParameter(s(), 3));
  EXPECT_EQ(s().base.DefaultStates(3), 0);
  settings::UserList l = settings::userList(s());
  EXPECT_TRUE(l.shown);
  EXPECT_THAT(l.items, ::testing::ElementsAre("1. Иванов", "2. Петров", "3. Сидоров"));
  EXPECT_THAT(l.selected, ::testing::ElementsAre(false, true, false));
  // The list index counts from 0 and UserPasswords from 1, so index 1 is "2. Петров".
  settings::removeUserPassword(s(), 1);
  EXPECT_THAT(texts(), ::testing::Contains("У Д А Л Ё Н  П А Р О Л Ь   для  <   2. Петров    >"));
  EXPECT_THAT(settings::userList(s()).selected, ::testing::ElementsAre(false, false, false));
  // Users 1 and 3 get a password and user 2 has none, so the removal has to go on past a user
  // without one.
  b.UserPasswords(1) = model::Cell::text("x");
  b.UserPasswords(3) = model::Cell::text("y");
  settings::removeAllUserPasswords(s());
  EXPECT_THAT(settings::userList(s()).selected, ::testing::ElementsAre(false, false, false));

  // A parameter that is no quality parameter: told, and the users' parameter stays.
  a->dialogs.shown.clear();
  // Parameter 4 is a number. The choice returns false before ResponsibleColumn changes, so it
  // still holds the 3 chosen above.
  EXPECT_FALSE(settings::chooseUsersParameter(s(), 4));
  EXPECT_EQ(s().baseSettings.ResponsibleColumn, 3);
  EXPECT_THAT(texts(), ::testing::ElementsAre("Задавать только качественный параметр СПИСКА"));
}

TEST_F(Sections, TheLoadTargetIsSavedAtOnceAndTheOthersSeeIt) {
  a->dialogs.shown.clear();
  // The test makes no save of its own: setList has to write the base, or the session opened next
  // would not read 2.
  settings::setList(s(), "Combo1", 2);
  EXPECT_THAT(texts(), ::testing::ElementsAre("OK - СОХРАНЕНО УСПЕШНО !"));
  auto b = shared.open();
  EXPECT_EQ(b->s().baseSettings.LoadTarget, 2);
  // After a structure edit the save empties the journal (mode 1).
  ASSERT_TRUE(model::AppendChange(s(), "1,4,77"));
  // With a line in the journal and this flag raised, the next save has to do both: lower the flag
  // and leave the journal at zero bytes.
  s().storage.TableStructureEdited = 1;
  settings::setList(s(), "Combo1", 1);
  EXPECT_EQ(s().storage.TableStructureEdited, 0);
  EXPECT_EQ(std::filesystem::file_size(model::changeJournalPath(s())), 0u);
  // A failing save says so instead.
  std::filesystem::permissions(shared.folder.folder,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  a->dialogs.shown.clear();
  settings::setList(s(), "Combo1", 0);
  // Write permission is given back before the checks, so that the folder can be written and
  // removed again whatever they find.
  std::filesystem::permissions(shared.folder.folder, std::filesystem::perms::owner_all);
  // Permission bits do not stop root, for whom the save can succeed, so the error text is expected
  // only of other users.
  if (::geteuid() != 0) {
    EXPECT_THAT(texts(), ::testing::Contains("ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"));
  }
}

// Goes through the ways out in turn (cancelled, read-only, no copies folder) and checks that
// records remain before the one run that clears them. Each attempt sets its own answer for the
// question.
TEST_F(Sections, ClearingAllDataAsksRefusesReadOnlyAndCopiesTheBaseFirst) {
  // Only the path is made here. The folder itself is created further down, so the third attempt
  // meets a missing one.
  const std::string copies = shared.folder.dir.file("copies");
  s().storage.paths.BackupFolder = copies;
  // Cancelled: nothing.
  a->dialogs.answers = {model::Answer::Cancel};
  EXPECT_FALSE(settings::ClearAllData(s()));
  EXPECT_EQ(texts().at(0),
            "Очистить ВСЕ записи базы " + s().storage.paths.BasePath + "? Параметры и настройки останутся");
  // Read-only: refused.
  s().work.EditRightsMode = 2;
  a->dialogs.answers = {model::Answer::Ok};
  EXPECT_FALSE(settings::ClearAllData(s()));
  EXPECT_EQ(s().base.RecordCount, 3);
  s().work.EditRightsMode = 0;
  // No copies folder: no copy, nothing cleared.
  a->dialogs.answers = {model::Answer::Ok};
  EXPECT_FALSE(settings::ClearAllData(s()));
  EXPECT_EQ(s().base.RecordCount, 3);
  EXPECT_FALSE(s().quitRequested());
  // With it: the copy, then no records, parameters and settings kept, and the end.
  std::filesystem::create_directories(copies);
  // A line is journaled first; without it an empty journal after the clearing would prove nothing.
  ASSERT_TRUE(model::AppendChange(s(), "2,4,5"));
  a->dialogs.answers = {model::Answer::Ok};
  a->dialogs.shown.clear();
  ASSERT_TRUE(settings::ClearAllData(s()));
  EXPECT_EQ(texts().back(), settings::kDataClearedText);
  EXPECT_TRUE(s().quitRequested());
  bool copied = false;
  // The result is gathered over all entries because a directory is listed in no fixed order and
  // may hold other files beside the copy.
  for (const auto& e : std::filesystem::directory_iterator(copies)) copied |= e.path().extension() == ".kvr";
  EXPECT_TRUE(copied);
  EXPECT_EQ(std::filesystem::file_size(model::changeJournalPath(s())), 0u);
  // Read again from disk by a new session, which shows that the file was cleared and not just the
  // memory, and that parameters and state names are still in it.
  auto b = shared.open();
  EXPECT_EQ(b->b().RecordCount, 0);
  EXPECT_EQ(b->b().ParamCount, 5);
  EXPECT_EQ(model::cellText(b->b().StateNames(3, 2)), "Петров");
}

}  // namespace
