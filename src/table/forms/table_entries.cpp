#include "table/forms/table_entries.h"

#include "platform/form.h"
#include "services/settings_gate.h"
#include "table/forms/TEXBASE.h"

namespace table {

namespace {

constexpr int kTableFormCode = 45;
constexpr const char* kQuestionnaireHint =
    "ВКЛЮЧАЮ ТАБЛИЧНЫЙ РЕДАКТОР АНКЕТЫ ДАННЫХ\r\r - редактор ячеек вызывается по < ENTER > или упрощенный "
    "редактор подпунктов непосредственно в ячейке\r\rсм. меню < столбцы >";

TEXBASE* tableWindow(model::Session& s) {
  return dynamic_cast<TEXBASE*>(platform::windowsOf(s).load(TEXBASE::ClassName));
}

}  // namespace

void openTableQuestionnaireEditor(model::Session& s) {
  // Without a base the window's load says so and goes.
  if (!tableCanOpen(s)) {
    tableWindow(s);
    return;
  }
  TEXBASE* w = tableWindow(s);
  if (w == nullptr) return;
  w->Show();
  if (!w->loaded()) return;
  s.dialogs().message(kQuestionnaireHint);
  w->openInQuestionnaireMode(false, false);
}

void openTableDataAndQuestionnaire(model::Session& s) {
  platform::ShowFormByCode(s, kTableFormCode);
  if (TEXBASE* w = dynamic_cast<TEXBASE*>(platform::windowsOf(s).find(TEXBASE::ClassName)))
    w->openInQuestionnaireMode(true, false);
}

void openTableFromQuestionnaireEditor(model::Session& s) {
  // The questionnaire editor opens only past the settings password: it holds for the table.
  services::SettingsPasswordAccepted accepted(s);
  if (TEXBASE* w = tableWindow(s)) w->openInQuestionnaireMode(false, true);
}

}  // namespace table
