#pragma once
// The save-changes dialog's logic: changes of the base's structure and settings live in memory
// until the whole base file is written; the dialog saves them (in full, or in place for work in
// the network), discards them by reading the base again, or keeps them unsaved. The table
// editor and the windows that close with the dialog are reached through a host.

#include <string>
#include <vector>

namespace model {
class Session;
struct Base;
}  // namespace model

namespace settings {

inline constexpr const char* kSaveChangesCaption = "сохранение изменений настроек";
inline constexpr const char* kNoBaseText = "База не загружена";
inline constexpr const char* kParamsDroppedText = "Лишние пункты удалены";
inline constexpr const char* kMenuRowsDroppedText = "Лишние под-пункты качественных состояний удалены";
inline constexpr const char* kNoBackupCaption = "ОТКЛЮЧИТЬ создание архивной копии старой БД";

// What the dialog needs of the other windows.
class SaveChangesHost {
 public:
  virtual ~SaveChangesHost() = default;
  // Before the base is saved or read again: the open table editor writes the lines its typing
  // left pending.
  virtual void tableWritePending() = 0;
  // The base was read again: the open table editor shows the base as it is now.
  virtual void tableFollowBase() = 0;
  // The card and the card design window close with the dialog.
  virtual void closeCardAndDesign() = 0;
};

// How a choice ends.
enum class DialogEnd {
  Stays,           // the dialog stays open (a failed save)
  Closes,          // the dialog alone closes
  ClosesWithCard,  // the dialog closes, and the card and the card design window with it
};

// What the dialog shows.
struct SaveChangesView {
  // The nine controls of the extended part (SOXP(1), SOXP(3), SOXP(4), Ck1, Command1,
  // UDAL_PUNKT, La2, Shd1, Label1).
  bool extended = false;
  std::string Cplas = "+";
  bool Ck1 = false;
  std::string Ck1Caption = kNoBackupCaption;
};

// True while the program is ending: the dialog is then modal and awaited.
bool programEnding(const model::Session& s);

// The texts of the base file's sections that describe the base (not its records), as a save
// would write them now: two such lists differ when a setting, a parameter, a page or a list
// changed between them.
std::vector<std::string> baseDescriptionTexts(model::Session& s);

// What the base holds that its file does not, in the user's words ("функции прогноза",
// "анкета", ...), by the sections that differ from the file as last read or saved.
std::vector<std::string> unsavedParts(model::Session& s);

// The save dialog's question: what is unsaved and that only SAVE writes it into the base.
std::string saveQuestionText(model::Session& s);

// MenuRowCount becomes the highest menu row that holds a state text of any parameter, at
// least 1; it is never raised.
void dropUnusedMenuRows(model::Base& b);

class SaveChanges {
 public:
  SaveChanges(model::Session& s, SaveChangesHost& host) : s_(s), host_(host) {}

  const SaveChangesView& view() const { return v_; }

  // Each opening starts short; Ck1 shows NoSaveBackup and names the copies folder.
  void Form_Load();
  void Cplas_Click();
  void Ck1_MouseUp(bool checked);
  void Command1_Click();
  void UDAL_PUNKT_Click();
  // Closing without a choice.
  void UnlA_A_Click();
  // SOXP(0) "SAVE", (1) "ОТМЕНИТЬ ИЗМЕНЕНИЯ", (3) "Сохранить при работе в сети", (4)
  // "Оставить изменения НО НЕ СОХРАНЯТЬ".
  DialogEnd SOXP_Click(int index);

 private:
  // The full save and the base read again; false (told, memory kept) when the save failed.
  bool saveInFull();
  bool saveInPlace();
  void readAgain();
  // What no save reached is gone once the program ends: nothing is offered again.
  void forgetAtEnd();

  model::Session& s_;
  SaveChangesHost& host_;
  SaveChangesView v_;
};

}  // namespace settings
