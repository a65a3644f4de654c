#pragma once
// The window " добавить данные": a table copied in another program, shown in a grid with
// the mapping of its columns to the base's parameters above it, appended to the base as new
// records. The window binds its controls to the logic of table/clipboard_append.h.

#include <QPushButton>
#include <memory>
#include <optional>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "table/clipboard_append.h"

namespace table {

class DobDDD : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "DobDDD";
  explicit DobDDD(model::Session& session);
  ~DobDDD() override;

  // The clipboard the window reads; by default the system's. Set before the window loads.
  void setClipboard(const services::TextClipboard* clipboard);

  ClipboardAppend& append() { return append_; }
  platform::FlexGrid& Grid4() { return *grid4_; }
  platform::ListBox& ANKDOP() { return *ankdop_; }
  platform::Label& Label7() { return *label7_; }
  platform::Panel& Panel3D10() { return *panel_; }
  platform::CheckBox& Check3D1() { return *check3d1_; }
  platform::CheckBox& Check3D4() { return *check3d4_; }
  QPushButton& Command8() { return *command8_; }
  QPushButton& DOBA() { return *doba_; }

 protected:
  void onLoad() override;

 private:
  class View;
  void build();

  platform::Clipboard systemClipboard_;
  std::unique_ptr<platform::ClipboardSource> clipboard_;
  std::unique_ptr<View> view_;
  ClipboardAppend append_;
  std::optional<platform::BusyCursor> busy_;
  platform::Label* label7_ = nullptr;
  platform::FlexGrid* grid4_ = nullptr;
  platform::Panel* panel_ = nullptr;
  platform::CheckBox *check3d1_ = nullptr, *check3d4_ = nullptr;
  QPushButton* command8_ = nullptr;
  platform::ListBox* ankdop_ = nullptr;
  QPushButton* doba_ = nullptr;
};

// Opens the window that appends a table from the clipboard to the base.
DobDDD& openClipboardAppend(model::Session& session);

}  // namespace table
