#pragma once
// The commands of the new-base window: an empty base with a card, an empty table base of
// number parameters ("Число-1", "Число-2", ...), a card base from a questionnaire copied to
// the clipboard, and a base from a copied table in one run or step by step. The window
// (exchange/forms/NEW_BASE) binds its controls to NewBaseCommands.

namespace model {
class Session;
}

namespace services {
class TextClipboard;
}

namespace exchange {

inline constexpr const char* kBadTableCopyText =
    "НЕКОРРЕКТНАЯ КОПИЯ ТАБЛИЦЫ ДАННЫХ - проверьте таблицу на отсутствие СПЕЦ-СИМВОЛОВ и повторите установку данных "
    "в систему";

class NewBaseView {
 public:
  virtual ~NewBaseView() = default;
  virtual void showCardPanel(bool on) = 0;   // PicANK
  virtual void showTablePanel(bool on) = 0;  // PicTAB
  virtual void hideWindow() = 0;
  virtual void closeWindow() = 0;
  // The main window's commands by index (0 the card, 1 the table editor) and its layout for
  // an open base.
  virtual void mainMenu(int index) = 0;
  virtual void layOutMainWindow() = 0;
  // Opens the table import window; in one run it runs its steps hidden, and true is returned
  // when the new base was written and opened.
  virtual bool runTableImport(bool oneRun) = 0;
  virtual void showTableEditor() = 0;
};

class NewBaseCommands {
 public:
  NewBaseCommands(model::Session& s, NewBaseView& view, const services::TextClipboard& clipboard);

  void Label2_Click();    // shows the card-base panel
  void Voiti_Click();     // shows the table-base panel
  void Command1_Click();  // ОТМЕНА of the card-base panel
  void ComOO_Click();     // ОТМЕНА of the table-base panel
  void Command2_Click();  // an empty card base
  void ComTAB_Click();    // an empty table base
  void Komanda1_Click();  // a card base from a copied questionnaire
  void UstTab_Click();    // a copied table in one run
  void B_Exl_Click();     // a copied table step by step
  void Metka6_Click();    // the table editor
  // The questionnaire list names no window to open: nothing happens.
  void ReedA_Click() {}

 private:
  model::Session& s_;
  NewBaseView& view_;
  const services::TextClipboard& clipboard_;
};

}  // namespace exchange
