/*
 * Carries out the commands that make a new base: an empty one, one of numeric parameters, a card
 * from the clipboard or an imported table. The two NewEmptyBase commands learn the outcome from
 * storage.NewBaseCreated and leave the windows alone unless it is 1. UstTab_Click goes by the
 * result of runTableImport and then opens the base itself.
 */
#include "exchange/new_base_commands.h"

#include <exception>
#include <string>

#include "exchange/table_import.h"
#include "model/base_loading.h"
#include "model/cp1251.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "services/clipboard_tables.h"
#include "services/new_bases.h"

namespace exchange {

NewBaseCommands::NewBaseCommands(model::Session& s, NewBaseView& view, const services::TextClipboard& clipboard)
    : s_(s), view_(view), clipboard_(clipboard) {}

void NewBaseCommands::Label2_Click() { view_.showCardPanel(true); }
void NewBaseCommands::Voiti_Click() { view_.showTablePanel(true); }
void NewBaseCommands::Command1_Click() { view_.showCardPanel(false); }
void NewBaseCommands::ComOO_Click() { view_.showTablePanel(false); }

void NewBaseCommands::Command2_Click() {
  services::NewEmptyBase(s_);
  if (s_.storage.NewBaseCreated != 1) return;
  view_.mainMenu(0);
  view_.showCardPanel(false);
  view_.hideWindow();
}

void NewBaseCommands::ComTAB_Click() {
  // The names and types are those of the new base only.
  services::NewEmptyBase(s_, [](model::Base& b) {
    // Parameter 0 keeps what NewEmptyBase gave it; with three parameters the names run from
    // "Число-1" to "Число-3".
    for (int p = 1; p <= b.ParamCount; ++p) {
      b.ParamNames(p) = model::Cell::text("Число-" + std::to_string(p));
      b.ParamTypes(p) = model::ParamType::Number;
    }
  });
  if (s_.storage.NewBaseCreated != 1) return;
  view_.hideWindow();
  view_.mainMenu(1);
  view_.showTablePanel(false);
}

void NewBaseCommands::Komanda1_Click() { services::InstallCardFromClipboard(s_, clipboard_); }

void NewBaseCommands::UstTab_Click() {
  // The text is read once, so both tests judge the same copy. Length comes first: a text that is
  // too short is reported as no copy at all, not as a bad table.
  const std::string text = clipboard_.text();
  if (model::charCount(text) < kMinTableChars) {
    s_.dialogs().message(kNoTableCopyText);
    return;
  }
  if (!services::looksLikeClipboardTable(text)) {
    s_.dialogs().message(kBadTableCopyText);
    return;
  }
  try {
    // Not written (a failure, or the save cancelled): said, and the program stays as it was,
    // this window open and the main window as the command found it.
    if (!view_.runTableImport(true)) {
      s_.dialogs().message(kImportNotDoneText);
      return;
    }
    view_.closeWindow();
    view_.layOutMainWindow();
    model::SaveProgramSettings(s_);
    model::OpenDatabase(s_);
    view_.mainMenu(1);
  } catch (const std::exception&) { s_.dialogs().message(kBadTableCopyText); }
}

void NewBaseCommands::B_Exl_Click() {
  view_.runTableImport(false);
  view_.closeWindow();
  view_.layOutMainWindow();
}

void NewBaseCommands::Metka6_Click() { view_.showTableEditor(); }

}  // namespace exchange
