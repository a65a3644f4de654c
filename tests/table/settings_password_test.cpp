// The table editor's design commands behind the base's settings password: each refused, with
// nothing of the base changed, while the password is not given, and run once it is; the
// password given once holds for the window's later commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fake_surface.h"
#include "model/password_hash.h"
#include "services/structure_editing.h"
#include "table/table_editor.h"
#include "table_base.h"

namespace {

using table::Control;
using table::TableEditor;
using table_test::num;
using table_test::txt;

// The prompt as the recorded dialogs hold it. The tests tell a refusal by finding this text and
// nothing else.
constexpr const char* kPrompt = "Пароль на настройки";

// One table window over a base of ten records and ten parameters with two spare slots,
// parameter p of record r holding p * 100 + r (parameter 1 is a quality, 3 a text).
struct Window {
  table_test::TableBase t{10, 10, 100, 2};
  table_test::FakeSurface ui;
  table_test::RecordingNeighbours neighbours;
  // Built on the three members above and declared last, so it is destroyed before them.
  std::unique_ptr<TableEditor> editor;

  Window() {
    for (int p = 1; p <= 10; ++p)
      for (int r = 1; r <= 10; ++r) b().ValueTable(p, r) = num(p * 100 + r);
    // Parameter 1 is written again with 1 to 5, so that its values are numbers of states: record 4
    // gets 5, record 5 gets 1.
    for (int r = 1; r <= 10; ++r) b().ValueTable(1, r) = num(r % 5 + 1);
    editor = std::make_unique<TableEditor>(s(), ui, neighbours);
    editor->Form_Load();
    editor->Form_Resize();
    editor->Form_Activate();
    editor->CN0_Click();
    // The header holds a hash, so the tests type the plain word and change the password by storing
    // the hash of another. It is set after the window is open, and the commands run by the tests
    // are the first to meet it.
    s().header.SettingsPassword = model::PasswordHashText("ключ");
  }
  model::Session& s() { return t.session; }
  model::Base& b() { return t.base(); }
  std::string name(int p) { return model::cellText(b().ParamNames(p)); }
  std::string value(int p, int r) { return model::cellText(b().ValueTable(p, r)); }
  // Clicking the column's heading marks it, which is how the column commands below learn what to
  // work on.
  void mark(int column) { editor->La01_Click(column); }
  // Looks for the whole text of a dialog, so leading spaces and punctuation in the expected text
  // count.
  bool saw(const std::string& text) const {
    const auto shown = t.dialogs.texts();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }

  // What a command could change: the counts, the parameters, the menus, the values and the
  // condition matrix of the base, and the change mark.
  std::string fingerprint() {
    const model::Base& base = b();
    // The change mark is part of the text, so a refused command that altered no value but left the
    // base marked as edited would still be caught.
    std::string out = std::to_string(base.ParamCount) + "/" + std::to_string(base.RecordCount) + "/" +
                      std::to_string(s().storage.TableStructureEdited) + "\n";
    // Starts at slot 0, the record names, and goes on to the capacity, so a write into a spare
    // slot beyond ParamCount shows as well.
    for (int p = 0; p <= base.ParamCapacity; ++p) {
      out += name(p) + "|" + std::to_string(base.ParamTypes(p)) + "|";
      for (int k = 1; k <= base.MenuRowCount; ++k) out += model::cellText(base.StateNames(p, k)) + ";";
      for (int r = 1; r <= base.RecordCount; ++r) out += value(p, r) + ";";
      // The condition matrix takes the state first and the parameter second, the reverse of
      // StateNames. Slots outside its bounds are passed over.
      for (int k = 1; k <= base.MenuRowCount; ++k)
        if (base.ConditionMatrix.inBounds(k, p)) out += model::cellText(base.ConditionMatrix(k, p)) + ";";
      out += "\n";
    }
    return out;
  }
};

// Every design command of the window: what it needs first, what it does, and how to see it done.
struct Command {
  // The test calls prepare once and run twice, first refused and then allowed, so a refused run
  // has to leave what prepare set up. The check in done must be false after prepare, or it would
  // prove nothing.
  const char* name;
  std::function<void(Window&)> prepare;
  std::function<void(Window&)> run;
  std::function<bool(Window&)> done;
};

// The list is built once, on the first call. Its functions capture nothing and work on the window
// they are handed, so no state passes from one command to another.
const std::vector<Command>& commands() {
  static const std::vector<Command> all = {
      {"Image24 enters the questionnaire mode", [](Window&) {}, [](Window& w) { w.editor->Image24_Click(); },
       [](Window& w) {
         return w.editor->mode() == table::TableMode::Questionnaire && w.ui.visible(Control::PicRedAnk);
       }},
      {"VsSt inserts a column", [](Window& w) { w.mark(1); }, [](Window& w) { w.editor->VsSt_Click(); },
       [](Window& w) { return w.b().ParamCount == 11; }},
      {"OpSt opens the column deletion", [](Window& w) { w.mark(4); }, [](Window& w) { w.editor->OpSt_Click(); },
       [](Window& w) { return w.ui.visible(Control::SSPanel2); }},
      {"Command4 deletes columns",
       [](Window& w) {
         // Both ends are included: columns 3, 4 and 5 go, and 7 of the 10 remain.
         w.ui.texts[Control::Text5] = "3";
         w.ui.texts[Control::Text6] = "5";
       },
       [](Window& w) { w.editor->Command4_Click(); }, [](Window& w) { return w.b().ParamCount == 7; }},
      {"K_T opens the copy panel", [](Window& w) { w.mark(2); }, [](Window& w) { w.editor->K_T_Click(); },
       [](Window& w) { return w.ui.visible(Control::CopPan); }},
      {"VpCop writes the copied column",
       [](Window& w) {
         // The copy is taken directly through the service, which leaves only the pasting to the
         // command. Parameter 2's name turning up in slot 5 shows that it ran.
         w.s().serviceState.CopyParamParts[1] = 1;
         w.s().serviceState.CopyParamParts[3] = 1;
         services::CopyParameter(w.s(), 2);
         w.mark(5);
       },
       [](Window& w) { w.editor->VpCop_Click(); }, [](Window& w) { return w.name(5) == "Пар2"; }},
      {"UdStr opens the row deletion", [](Window&) {}, [](Window& w) { w.editor->UdStr_Click(); },
       [](Window& w) { return w.ui.visible(Control::SSPanel5); }},
      {"Komanda1 deletes rows",
       [](Window& w) {
         // From 3 to 3 is a single row, which leaves 9 of the 10 records. The two answers are for
         // the dialogs this deletion raises.
         w.ui.texts[Control::Tekst1] = "3";
         w.ui.texts[Control::Tekst2] = "3";
         w.t.dialogs.answers = {model::Answer::Yes, model::Answer::Cancel};
       },
       [](Window& w) { w.editor->Komanda1_Click(); }, [](Window& w) { return w.b().RecordCount == 9; }},
      {"DobSt opens the reserve panel", [](Window&) {}, [](Window& w) { w.editor->DobSt_Click(); },
       [](Window& w) { return w.ui.visible(Control::SSPanel6); }},
      {"Komanda2 reads the reserve", [](Window& w) { w.ui.texts[Control::Tekst14] = "много"; },
       [](Window& w) { w.editor->Komanda2_Click(); }, [](Window& w) { return w.saw(table::kReserveText); }},
      {"UKA asks to install a questionnaire", [](Window& w) { w.t.dialogs.answers = {model::Answer::Cancel}; },
       [](Window& w) { w.editor->UKA_Click(); },
       [](Window& w) { return w.saw(" Установить анкету из WORD взятую по команде <COPY>или<КОПИЯ>"); }},
      {"PerD opens the row-data panel", [](Window&) {}, [](Window& w) { w.editor->PerD_Click(); },
       [](Window& w) { return w.ui.visible(Control::Panel3D4); }},
      {"Command9 writes cells into a row",
       [](Window& w) {
         // Parameter 6 of record 2 starts as 602, so finding that cell empty shows that the
         // command wrote to it.
         w.ui.texts[Control::Text8] = "2";
         w.ui.texts[Control::Text9] = "5";
         w.ui.texts[Control::Text10] = "5";
         w.ui.texts[Control::Text11] = "6";
       },
       [](Window& w) { w.editor->Command9_Click(); }, [](Window& w) { return w.value(6, 2).empty(); }},
      {"UpStr sorts the rows by name",
       [](Window& w) {
         w.b().ValueTable(0, 1) = txt("Яков");
         w.b().ValueTable(0, 3) = txt("Анна");
       },
       [](Window& w) { w.editor->UpStr_Click(); },
       [](Window& w) { return model::cellText(w.b().ValueTable(0, 1)) == "Анна"; }},
      {"UpStPar sorts the rows by a parameter",
       [](Window& w) {
         // This sort takes its parameter from the grid's current column, not from a marked
         // heading. The 999 exceeds the other values, 202 to 210, so it has to end in row 10.
         w.ui.grids[Control::Grid1].setCol(2);
         w.b().ValueTable(2, 1) = num(999);
       },
       [](Window& w) { w.editor->UpStPar_Click(); }, [](Window& w) { return w.value(2, 10) == "999"; }},
      {"Uti1 removes line breaks", [](Window& w) { w.b().ValueTable(3, 1) = txt("а\rб"); },
       [](Window& w) { w.editor->Uti1_Click(); }, [](Window& w) { return w.value(3, 1) == "а б"; }},
      {"PomPovt marks repeated names", [](Window& w) { w.b().ValueTable(0, 2) = txt("Запись 1"); },
       [](Window& w) { w.editor->PomPovt_Click(); },
       [](Window& w) { return model::cellText(w.b().ValueTable(0, 1)) == "+Запись 1"; }},
      {"RppF opens the decomposition", [](Window& w) { w.mark(1); }, [](Window& w) { w.editor->RppF_Click(); },
       [](Window& w) { return w.ui.visible(Control::Panel4); }},
      {"List2 allows the chosen states", [](Window& w) { w.mark(1); },
       [](Window& w) {
         // Opening the decomposition asks for the password too. When it is refused the list may
         // have no entries, hence the check before one is chosen; index 3 counts from zero and
         // stands for state 4 in the condition matrix.
         w.editor->RppF_Click();
         if (!w.ui.listChosen[Control::List2].empty()) w.ui.listChosen[Control::List2][3] = true;
         w.editor->List2_Click();
       },
       [](Window& w) { return model::cellText(w.b().ConditionMatrix(4, 1)) == "2"; }},
      {"RAZLO decomposes the states",
       [](Window& w) {
         // All five states of parameter 1 are given the value 2 in the matrix, the same value that
         // List2 writes for an allowed state. The decomposition then takes the count from 10
         // parameters to 12.
         for (int k = 1; k <= 5; ++k) w.b().ConditionMatrix(k, 1) = num(2);
         w.mark(1);
       },
       [](Window& w) {
         // Two commands behind the password in a row: refused, each may ask for itself, while in
         // the second run the word typed for the first also serves the other.
         w.editor->RppF_Click();
         w.editor->RAZLO_Click();
       },
       [](Window& w) { return w.b().ParamCount == 12; }},
      {"NNastr opens the reserves window", [](Window&) {}, [](Window& w) { w.editor->NNastr_Click(); },
       [](Window& w) { return !w.neighbours.log.empty() && w.neighbours.log.back() == "KR_KA"; }},
      {"Dob_Forex opens the dated import", [](Window&) {}, [](Window& w) { w.editor->Dob_Forex_Click(); },
       [](Window& w) { return w.ui.visible(Control::Pic_Forex); }},
      {"Lab77 appends the dated parameters",
       [](Window& w) {
         // The first two records are named with the dates of the clipboard's rows. Vipo_Click
         // belongs to the preparation, so only the appending by Lab77_Click is judged, by the
         // count going from 10 to 12.
         for (int r = 1; r <= 2; ++r) w.b().ValueTable(0, r) = txt(r == 1 ? "01.02.23" : "02.02.23");
         w.ui.clipboard = "Дата\tЦена\r\n01.02.23\t1,5\r\n02.02.23\t2\r\n";
         w.ui.texts[Control::ColSt] = "2";
         w.ui.texts[Control::Tnazv] = "Курсы";
         w.editor->Vipo_Click();
       },
       [](Window& w) { w.editor->Lab77_Click(); }, [](Window& w) { return w.b().ParamCount == 12; }},
      {"HI makes a column a number column", [](Window& w) { w.mark(1); }, [](Window& w) { w.editor->HI_Click(); },
       [](Window& w) { return w.b().ParamTypes(1) == model::ParamType::Number; }},
      {"LMenuCT converts from the column panel", [](Window& w) { w.mark(3); },
       [](Window& w) { w.editor->LMenuCT_Click(0); },
       [](Window& w) { return w.b().ParamTypes(3) == model::ParamType::Number; }},
  };
  return all;
}

TEST(TableSettingsPassword, EveryDesignCommandIsRefusedWithoutThePasswordAndRunsWithIt) {
  for (const Command& c : commands()) {
    SCOPED_TRACE(c.name);
    // Each command gets a window of its own, because a password given once would open all later
    // commands of the same window.
    Window w;
    c.prepare(w);
    w.t.dialogs.shown.clear();
    // The state is taken after prepare, so its own changes to the base, the panels and the log are
    // not blamed on the refused command.
    const std::string before = w.fingerprint();
    const auto panels = w.ui.shown;
    const auto opened = w.neighbours.log;
    // Kept so that the second run starts with the same answers, whatever the first may have used
    // up.
    const std::vector<model::Answer> answers(w.t.dialogs.answers.begin(), w.t.dialogs.answers.end());
    // An input of nullopt is a prompt closed without a word. There are two because some entries
    // click two commands that ask.
    w.t.dialogs.inputs = {std::nullopt, std::nullopt};
    c.run(w);
    // Refused: the prompt alone, nothing changed, no panel or window opened.
    const std::vector<std::string> prompts(w.t.dialogs.shown.size(), kPrompt);
    // Needed beside the next check: with no dialog at all both lists would be empty and equal, and
    // a command that never asked would pass as refused.
    EXPECT_FALSE(w.t.dialogs.shown.empty());
    EXPECT_EQ(w.t.dialogs.texts(), prompts);
    EXPECT_EQ(w.fingerprint(), before);
    EXPECT_EQ(w.ui.shown, panels);
    EXPECT_EQ(w.neighbours.log, opened);
    // Shows that the result is not there already, so that finding it after the second run means
    // something.
    EXPECT_FALSE(c.done(w));

    w.t.dialogs.shown.clear();
    w.t.dialogs.answers.assign(answers.begin(), answers.end());
    // One word for the whole run: a command that asked a second time would find no input waiting.
    w.t.dialogs.inputs = {std::string("ключ")};
    c.run(w);
    EXPECT_TRUE(c.done(w));
    const std::vector<std::string> asked = w.t.dialogs.texts();
    // Only the first dialog has to be the prompt, since a command may go on to ask or report
    // things of its own.
    EXPECT_TRUE(!asked.empty() && asked.front() == kPrompt);
  }
}

TEST(TableSettingsPassword, GivenOnceItHoldsForTheWindowUntilThePasswordChanges) {
  Window w;
  // The first click uses up the wrong word and ends with the message, without asking again; the
  // right one waits for the second click.
  w.t.dialogs.inputs = {std::string("не тот"), std::string("ключ")};
  w.editor->DobSt_Click();
  EXPECT_EQ(w.t.dialogs.texts(), (std::vector<std::string>{kPrompt, "Неверный пароль"}));
  EXPECT_FALSE(w.ui.visible(Control::SSPanel6));
  w.editor->DobSt_Click();
  EXPECT_TRUE(w.ui.visible(Control::SSPanel6));
  // The later commands of the window do not ask again.
  w.t.dialogs.shown.clear();
  w.editor->UdStr_Click();
  // Two clicks enter the questionnaire mode and leave it again, so the window is back in the data
  // mode. The empty dialog list below shows that neither click asked.
  w.editor->Image24_Click();
  w.editor->Image24_Click();
  EXPECT_TRUE(w.ui.visible(Control::SSPanel5));
  EXPECT_EQ(w.editor->mode(), table::TableMode::Data);
  EXPECT_TRUE(w.t.dialogs.shown.empty());
  // Another settings password is asked for again.
  w.s().header.SettingsPassword = model::PasswordHashText("другой");
  w.t.dialogs.inputs = {std::nullopt};
  w.editor->PerD_Click();
  // A prompt closed without a word ends the command silently, with no message about a wrong
  // password.
  EXPECT_EQ(w.t.dialogs.texts(), std::vector<std::string>{kPrompt});
  EXPECT_FALSE(w.ui.visible(Control::Panel3D4));
  // A base without a settings password asks nothing.
  w.s().header.SettingsPassword.clear();
  w.t.dialogs.shown.clear();
  // The same click that was refused a moment ago now opens its panel, with no input queued.
  w.editor->PerD_Click();
  EXPECT_TRUE(w.ui.visible(Control::Panel3D4));
  EXPECT_TRUE(w.t.dialogs.shown.empty());
  // A second table window asks for itself.
  w.s().header.SettingsPassword = model::PasswordHashText("ключ");
  table_test::FakeSurface ui2;
  table_test::RecordingNeighbours neighbours2;
  // The second window shares the session, and the password is again the one the first window
  // accepted. The prompt therefore shows that the acceptance belongs to the window and not to the
  // base.
  TableEditor second(w.s(), ui2, neighbours2);
  second.Form_Load();
  w.t.dialogs.inputs = {std::nullopt};
  second.DobSt_Click();
  EXPECT_EQ(w.t.dialogs.texts(), std::vector<std::string>{kPrompt});
  EXPECT_FALSE(ui2.visible(Control::SSPanel6));
}

}  // namespace
