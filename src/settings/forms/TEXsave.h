#pragma once
// The save-changes dialog "сохранение изменений настроек": SAVE, and behind "+" the choices
// to discard the changes, to save for work in the network or to keep them unsaved, the
// backup switch and the clean-ups of the questionnaire. Shown when a window that changed the
// base's structure or settings closes; modal, and awaited, while the program ends.

#include <QPushButton>
#include <array>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "settings/save_changes.h"

namespace settings {

class TEXsave : public platform::Form, private SaveChangesHost {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "TEXsave";
  explicit TEXsave(model::Session& session);

  // Shows the dialog, modal and awaited when asked; false when the program has no such
  // window.
  static bool open(model::Session& session, bool modal);
  // The dialog, modal while the program ends; where the program has no such window, the
  // question in its place.
  static void offer(model::Session& session);

  SaveChanges& logic() { return logic_; }
  QPushButton& SOXP(int index);
  QPushButton& Cplas() { return *cplas_; }
  QPushButton& Command1() { return *command1_; }
  QPushButton& UDAL_PUNKT() { return *udalPunkt_; }
  platform::CheckBox& Ck1() { return *ck1_; }
  platform::Label& La1() { return *la1_; }
  // The question that names what is unsaved.
  platform::Label& Question() { return *question_; }
  platform::Label& La2() { return *la2_; }
  platform::Label& Label1() { return *label1_; }
  platform::Shape& Shd1() { return *shd1_; }
  platform::Label& UnlA_A() { return *unlA_A_; }

  void SOXP_Click(int index);
  void Cplas_Click();
  void UnlA_A_Click();

 protected:
  void onLoad() override;

 private:
  void render();
  // The question names what the base holds unsaved now.
  void nameUnsaved();
  QPushButton* addButton(const char* name, const char* caption, int left, int top, int width, int height);

  // ---- SaveChangesHost ----
  void tableWritePending() override;
  void tableFollowBase() override;
  void closeCardAndDesign() override;

  SaveChanges logic_;
  std::array<QPushButton*, 5> soxp_{};
  QPushButton* cplas_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* udalPunkt_ = nullptr;
  platform::CheckBox* ck1_ = nullptr;
  platform::Label* la1_ = nullptr;
  platform::Label* question_ = nullptr;
  platform::Label* la2_ = nullptr;
  platform::Label* label1_ = nullptr;
  platform::Shape* shd1_ = nullptr;
  platform::Label* unlA_A_ = nullptr;
};

}  // namespace settings
