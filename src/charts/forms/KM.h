#pragma once
// The survival chart window "Kaplan Meier": the picture with the curves of the groups the
// statistics tables collect, their editable captions and comparison texts on it, and the
// strip of options below, each of which redraws; the copy with the captions in the image,
// and a typed time axis caption.

#include <QPushButton>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "charts/survival_chart.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "platform/form.h"

namespace charts::forms {

class KM : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "KM";
  explicit KM(model::Session& session);

  platform::DrawBox& Pii() { return *pii_; }
  services::Canvas& canvas() { return *canvas_; }
  platform::Panel& Piic() { return *piic_; }
  platform::CheckBox& check(const std::string& name) { return *checks_.at(name); }
  platform::CheckBox& ChViji() { return check("ChViji"); }
  QPushButton& Command1() { return *command1_; }
  QPushButton& Комманда1() { return *go_; }
  platform::TextBox& TNiz() { return *tNiz_; }
  platform::TextBox& Txp() { return *txp_; }
  platform::TextBox& TxpFD() { return *txpFD_; }
  platform::TextBox& Text1() { return *text1_; }
  // The caption boxes of the groups: at least ten, one for every group drawn.
  platform::TextBox& tex(int k);
  int texCount() const { return static_cast<int>(tex_.size()); }
  const SurvivalChart& lastChart() const { return last_; }

  // Draws the whole chart from the collection of the statistics tables.
  void Комманда1_Click();
  void Command1_Click();
  void TNiz_KeyUp();
  // The MouseUp of an option box, or the Click of "color" and of the axis caption box.
  void check_MouseUp(const std::string& name);
  void Cveti_Click();
  void Niz_Click();

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  platform::TextBox* addPictureBox(const char* name);
  void addCaptionBox(const std::string& text);
  void saveOwnSettings();
  void saveTablesSettings();
  void placeBox(platform::TextBox& box, const SurvivalTextBox& place);

  platform::DrawBox* pii_ = nullptr;
  std::unique_ptr<platform::DrawBoxCanvas> canvas_;
  platform::Panel* piic_ = nullptr;
  std::vector<platform::TextBox*> tex_;
  platform::TextBox* txp_ = nullptr;
  platform::TextBox* txpFD_ = nullptr;
  platform::TextBox* text1_ = nullptr;
  platform::TextBox* tNiz_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* go_ = nullptr;
  std::map<std::string, platform::CheckBox*> checks_;
  platform::Clipboard clipboard_;
  SurvivalChart last_;
  std::int16_t SurvivalLoading = 0;
  std::int16_t SurvivalActivated = 0;
};

}  // namespace charts::forms
