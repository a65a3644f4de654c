#pragma once
// The criteria board ("I N F O R M A T I O N"): one panel per statistics topic and the list
// of the eight criteria, those of the topic in black. The statistics tables window and the
// correlation analysis open it beside themselves with openBeside; it stays at left 1000,
// top 1000, 15300 by 12500 when resized or dragged.

#include <array>
#include <chrono>
#include <optional>
#include <utility>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"

namespace shell {

class DOCKA : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "DOCKA";
  explicit DOCKA(model::Session& session);

  // Shows the board on the topic CriteriaInfoTopic, placed 2500 below and 2000 right of
  // the opener's top left corner. greyCriteria draws the eight criteria grey before the
  // topic blackens its own (the statistics tables window); the correlation analysis keeps
  // the colours. Every topic panel but the topic's own is hidden.
  void openBeside(int ownerTop, int ownerLeft, bool greyCriteria);

  // The topic panels in the order pic0, pic2, Pic3..Pic8, PicALL9.
  platform::Panel& topicPanel(int i) { return *panels_.at(static_cast<std::size_t>(i)); }
  // Criterion n (1..8).
  platform::Label& criterion(int n) { return *criteria_.at(static_cast<std::size_t>(n - 1)); }
  platform::Panel& doska() { return *doska_; }
  platform::ImageBox& Unld() { return *unld_; }

 protected:
  void onResize() override;
  void onUnload() override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildPanels();
  void buildCriteria();
  void snapBack();
  // While the window keeps its title bar on the screen as it is activated.
  bool framing_ = false;
  void layOutBoard();

  platform::Panel* doska_ = nullptr;
  std::array<platform::Panel*, 9> panels_{};
  std::array<platform::Label*, 8> criteria_{};
  platform::ImageBox* unld_ = nullptr;
  // Where the last opener placed the board (left, top); a drag elsewhere puts it back.
  std::optional<std::pair<int, int>> placed_;
  std::chrono::steady_clock::time_point shownAt_;
};

// The board toggle of the statistics tables window (its label cpravR shows the toggle kept
// in HelpState): when it shows "X" the board is hidden and the toggle goes back to "??";
// otherwise the toggle becomes "X" and the board opens beside the statistics tables window
// on CriteriaInfoTopic, the criteria grey but the topic's own.
void TTBBLL_cpravR_Click(model::Session& session);

}  // namespace shell
