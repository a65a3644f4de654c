#pragma once
// The copies and recovery window: the settings of the safety copies (the copies folder, the
// exit and start copies, the backups before a save, the days exit copies are kept), recovery
// of a base from its start or exit copy, opening and saving the base, and the data-only file.

#include <cstdint>
#include <string>

namespace model {
class Session;
}

namespace exchange {

inline constexpr const char* kRecoveryCaption = "Database recovery - восстановление базы данных";
inline constexpr const char* kErrorCopiesText = "Сбойные файлы сохранены в папке БД (name_error)";
inline constexpr const char* kNoRecoveryFolderText = "НЕ ВИЖУ ПАПКИ ВОССТАНОВЛЕНИЯ";
inline constexpr const char* kOptionOnText = "Опция подключена успешно";
// &HBBGGRR of the copies folder box: a folder that exists, and one that does not.
inline constexpr std::uint32_t kFolderFoundColour = 0x00FF00;
inline constexpr std::uint32_t kFolderMissingColour = 0xC0C0FF;

// "Нет копии для восстановления: <path>".
std::string noCopyText(const std::string& path);

class RecoveryView {
 public:
  virtual ~RecoveryView() = default;
  virtual void setExitCopy(bool on) = 0;      // CvkllUSB
  virtual void setStartCopy(bool on) = 0;     // ARX_KOPIYA
  virtual void setNoSaveBackup(bool on) = 0;  // Ck1
  virtual void enableNoSaveBackup(bool on) = 0;
  virtual void setKeepDays(const std::string& text) = 0;  // Tdni
  virtual void setFolder(const std::string& text) = 0;    // Tarx
  virtual void enableFolder(bool on) = 0;
  virtual void setFolderColour(std::uint32_t colour) = 0;
  // The main window laid out for an open base (VID332), and this window hidden.
  virtual void showOpenBase() = 0;
};

class RecoveryWindow {
 public:
  RecoveryWindow(model::Session& s, RecoveryView& view);

  // The base that could not be read, which a recovery restores before any other.
  void setFailingBase(const std::string& path) { failingBase_ = path; }
  const std::string& failingBase() const { return failingBase_; }
  // The base a recovery restores: the failing one, else the open one, else the auto-load one.
  std::string recoveryTarget() const;
  // The copy a recovery of target takes (0 the start copy, 1 the undated exit copy).
  std::string recoveryCopy(const std::string& target, int index) const;

  void Form_Load();
  void Form_Activate();
  void CvkllUSB_MouseUp(bool on);
  void ARX_KOPIYA_MouseUp(bool on);
  void Ck1_MouseUp(bool on);
  void Tdni_KeyUp(const std::string& text);
  void Tarx_KeyUp(const std::string& text);
  void CArxcop_Click();
  void Cotklu_Click();
  // Restores the target from its copy; true when the restored base was opened.
  bool CVVOST_Click(int index);
  void VVV11_Click();
  // Saves the base in memory over its file (a full save while its structure was edited);
  // "OK" only when it was saved.
  bool SaveArx();

 private:
  void saveMainSettings();

  model::Session& s_;
  RecoveryView& view_;
  std::string failingBase_;
};

}  // namespace exchange
