#pragma once
// The card's value editor window "качество": a borderless window over (or, for a state list,
// beside) the clicked value with the value box Text2, the state list panel Picture3, the
// calendar panel R_DATE and the expansion arrow DopRed. It draws the editor's view model and
// passes its keys, clicks and focus to the editor's logic (ValueEditorController).

#include <array>
#include <functional>
#include <vector>

#include "card/value_editor.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"

namespace card {

// Number and text labels of a list, made as the items need them, placed and filled from them.
struct ListLabels {
  std::vector<platform::Label*> numbers, texts;
  // Lays the items out in parent; marked (red number) and hovered (underlined, bold) by number.
  void render(QWidget& parent, const std::vector<ListItem>& items, double fontSize, int marked, int hovered,
              bool boldAll, const std::function<void(int)>& onClick, const std::function<void(int)>& onHover);
};

// The eight frame pieces p1(0..7) of a list window, made at their first use.
struct ListFrame {
  std::array<platform::Panel*, 8> pieces{};
  void render(QWidget& parent, const std::array<TwipsRect, 8>& rects, bool shown);
};

class KACH : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "KACH";
  explicit KACH(model::Session& session);
  ~KACH() override;

  // The editor the window serves; the card binds it.
  void bind(ValueEditorController* editor) { editor_ = editor; }
  void renderModel(const EditorModel& m);
  void focusText2();

  platform::TextArea& Text2() { return *text2_; }
  // The heading of the state list.
  platform::Label& listHeading() { return *heading_; }
  platform::Calendar& MV() { return *mv_; }
  platform::Panel& Picture3() { return *picture3_; }
  platform::Label& NNNa() { return *nnna_; }
  platform::Label& NASTT() { return *nastt_; }
  platform::Panel& R_DATE() { return *rDate_; }
  platform::Label& Label8(int i) { return *states_.texts.at(static_cast<std::size_t>(i - 1)); }
  platform::Label& Label2(int i) { return *states_.numbers.at(static_cast<std::size_t>(i - 1)); }
  platform::Label& DopRed() { return *dopRed_; }

 protected:
  void onLoad() override;
  void onUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The calendar's own window goes with the editor.
  void hideEvent(QHideEvent* event) override;

 private:
  void syncBox();
  void onKeyDown(int& keyCode, int shift);

  ValueEditorController* editor_ = nullptr;
  platform::TextArea* text2_ = nullptr;
  platform::Panel* picture3_ = nullptr;
  platform::Label* heading_ = nullptr;
  platform::Label* nnna_ = nullptr;   // the list's settings
  platform::Label* nastt_ = nullptr;  // the parameter editor
  platform::Panel* rDate_ = nullptr;
  platform::Calendar* mv_ = nullptr;
  platform::Label* dopRed_ = nullptr;
  platform::Label* rrdo_ = nullptr;
  ListLabels states_;
  ListFrame frame_;
  bool rendering_ = false;
  bool boxUnmatched_ = false;
};

}  // namespace card
