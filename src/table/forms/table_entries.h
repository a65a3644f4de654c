#pragma once
// The entries that open the table editor for its questionnaire: the main window's two menu
// items and the questionnaire editor. Each opens the table window by its name and switches
// it to questionnaire mode, whatever mode it was in; the window's activation, which runs
// inside the opening, does not undo it.

namespace model {
class Session;
}

namespace table {

// "Табличный редактор анкеты (кодификатора) БД": the window, a word on how to edit in it,
// then the questionnaire mode.
void openTableQuestionnaireEditor(model::Session& s);
// "Табличный редактор данных и анкеты": the window through its form code, the column panel
// shown, then the questionnaire mode.
void openTableDataAndQuestionnaire(model::Session& s);
// From the questionnaire editor: the window with its state grid shown, which takes the focus;
// the settings password the editor was opened with holds for the table window.
void openTableFromQuestionnaireEditor(model::Session& s);

}  // namespace table
