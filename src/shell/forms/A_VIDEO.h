#pragma once
// The video window ("VIDEO описание РАЗДЕЛОВ и ЭЛЕМЕНТОВ комплекса VORTELA"): four folding
// panels of links, one per section of the program. No video and no web page comes with the
// program: a click on a link says so, and the criteria links of the statistics panel open
// the criteria board. No command opens the window any more.
//
// A window's "video" label: VideoPanelFlags(1..4) := 0, VideoPanelKind := its section,
// ImME_Click(section), then Show(). The general video command: Show(), then Me0_Click(1).

#include <array>
#include <string>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"

namespace shell {

class A_VIDEO : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "A_VIDEO";
  explicit A_VIDEO(model::Session& session);

  // Shows the window with every panel folded but panel k (1..4), the one of the calling
  // window's subject.
  static void openAtPanel(model::Session& session, int k);
  // Folds or unfolds panel k (1..4) and stacks the panels again; other k do nothing.
  void ImME_Click(int k);
  // Stacks the panels by VideoPanelFlags and sizes the window.
  void VID_KN();
  // i = 0 unfolds all panels with the window at top 300, i = 1 folds them at top 3000.
  void Me0_Click(int i);
  // All panels shown, no section marked.
  void allmenu();
  // Only the panel of VideoSection, with its marker.
  void EEE();
  // No link highlighted.
  void CIICL();
  // The view of the section VideoPanelKind (the label Label17).
  void Command1_Click();
  // A click on link label index.
  void Lb1_Click(int index);
  // The mouse over section caption k of the top strip.
  void MENU2_MouseMove(int k);

  int VideoSection() const { return videoSection_; }

  platform::Panel& PicV(int k) { return *picV_.at(static_cast<std::size_t>(k)); }
  platform::Label& Me1(int k) { return *me1_.at(static_cast<std::size_t>(k)); }
  platform::Label& MENU2(int k) { return *menu2_.at(static_cast<std::size_t>(k)); }
  platform::Shape& Sh1(int k) { return *sh1_.at(static_cast<std::size_t>(k)); }
  platform::Shape& Sh2(int k) { return *sh2_.at(static_cast<std::size_t>(k)); }
  platform::Label& Lb1(int index) { return *lb1_.at(static_cast<std::size_t>(index)); }
  platform::Label& Me0(int i) { return *me0_.at(static_cast<std::size_t>(i)); }
  platform::Label& Label17() { return *label17_; }
  platform::Panel& Picture1() { return *picture1_; }

 protected:
  void onLoad() override;
  void onResize() override;

 private:
  void buildStrip();
  void buildPanels();
  void placeFrames();
  void highlight(platform::Label& link);
  void unboldLinks();

  platform::Panel* picture1_ = nullptr;
  platform::ImageBox* zali7_ = nullptr;
  platform::Label* label17_ = nullptr;
  platform::ImageBox* unld_ = nullptr;
  platform::Shape* sh7_ = nullptr;
  std::array<platform::Label*, 2> me0_{};
  std::array<platform::Panel*, 5> picV_{};
  std::array<platform::Label*, 5> me1_{};
  std::array<platform::ImageBox*, 5> imME_{};
  std::array<platform::Label*, 5> menu2_{};
  std::array<platform::Shape*, 5> sh1_{};
  std::array<platform::Shape*, 5> sh2_{};
  std::array<platform::Label*, 65> lb1_{};
  int videoSection_ = 0;
  bool framed_ = false;
};

}  // namespace shell
