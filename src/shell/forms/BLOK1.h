#pragma once
// The start-up window: its load prepares what every other window takes for granted (the
// start-up sequence of shell/startup.h) and shows it maximised; its activation loads the main
// window, and it unloads itself as soon as the main window takes the focus.

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"

namespace shell {

class BLOK1 : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "BLOK1";

  explicit BLOK1(model::Session& session);

  // False when the start-up could not prepare the program's folders: the program ends.
  bool started() const { return started_; }

  platform::Label& Label1() { return *label1_; }
  platform::Label& Label2() { return *label2_; }
  platform::Label& Label3() { return *label3_; }
  platform::ImageBox& FON0() { return *fon0_; }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onDeactivate() override;
  void onResize() override;
  void onUnload() override;

 private:
  void placeControls();

  QWidget* picture1_ = nullptr;
  platform::Label* label1_ = nullptr;
  platform::Label* label2_ = nullptr;
  platform::Label* label3_ = nullptr;
  platform::ImageBox* fon0_ = nullptr;
  bool started_ = false;
};

}  // namespace shell
