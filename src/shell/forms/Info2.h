#pragma once
// The help page viewer ("INFORMATION"): the picture page of the topic HelpTopicCode with
// its two titles, at its natural size (never wider than the window) with arrows, the wheel
// and the keys to scroll it, or scaled to the window's height, and a button that copies the
// topic's web address where it has one. Callers set HelpTopicCode and show it.

#include <QPushButton>
#include <array>
#include <filesystem>
#include <optional>

#include "model/window_options.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"

namespace shell {

class Info2 : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "Info2";
  explicit Info2(model::Session& session);

  // Shows the topic of HelpTopicCode; a page that cannot be read is told and closes the
  // viewer.
  void Cpravk();

  void ChO_Click();
  void ComCOPY_Click();
  void HScroll1_Change();
  void Me2_Click(int index);
  void Label9_Click();

  platform::ImageBox& ImFan() { return *imFan_; }
  platform::ImageBox& Image1() { return *image1_; }
  platform::ImageBox& Image2() { return *image2_; }
  platform::Label& LabCP() { return *labCP_; }
  platform::Label& Labz() { return *labz_; }
  platform::Label& LN() { return *ln_; }
  platform::Panel& P_niz() { return *pNiz_; }
  platform::CheckBox& ChO() { return *chO_; }
  QPushButton& ComCOPY() { return *comCopy_; }
  platform::ScrollBar& HScroll1() { return *hScroll1_; }
  platform::Label& Label9() { return *label9_; }
  platform::Label& Me2(int index) { return *me2_.at(static_cast<std::size_t>(index)); }
  // The hint, under a page scaled to the window, that clearing АВТОРАЗМЕР shows it readable.
  platform::Label& LHint() { return *hint_; }

  // The page's natural width divided by its natural height.
  double aspectRatio() const { return aspect_; }

 protected:
  void onLoad() override;
  void onResize() override;
  void onActivate(bool first) override;
  void onUnload() override;
  // The wheel, the arrow keys and PageUp / PageDown scroll the page shown at its size.
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void applyView();
  // Moves the page shown at its size by delta twips, towards its end when positive.
  void scrollBy(int delta);
  void clearBorders();
  bool loadPage(const std::string& path);
  void setPressed(platform::Label& label, bool pressed);

  platform::ImageBox* imFan_ = nullptr;
  platform::ImageBox* image1_ = nullptr;
  platform::ImageBox* image2_ = nullptr;
  platform::Label* labCP_ = nullptr;
  platform::Label* labz_ = nullptr;
  platform::Label* ln_ = nullptr;
  platform::Panel* pNiz_ = nullptr;
  platform::CheckBox* chO_ = nullptr;
  QPushButton* comCopy_ = nullptr;
  platform::ScrollBar* hScroll1_ = nullptr;
  platform::Label* label9_ = nullptr;
  std::array<platform::Label*, 2> me2_{};
  platform::Label* hint_ = nullptr;

  double aspect_ = 1;
  bool loading_ = false;
  bool closing_ = false;
  bool framed_ = false;
  // The geometry the window had once its settings placed it: closing it unmoved writes
  // nothing.
  model::FormGeometry loaded_{};
  // The page last read, kept while its file stays the same.
  std::string pagePath_;
  std::optional<std::filesystem::file_time_type> pageTime_;
  QPixmap page_;
};

}  // namespace shell
