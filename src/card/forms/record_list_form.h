#pragma once
// The record lists docked beside the card: the grid they show, and what the two lists that
// follow the card share, a window over that grid that its logic in card/record_list_windows.h
// fills and follows through ListWindowView.

#include <cstdint>
#include <functional>
#include <string>

#include "card/record_list_windows.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace card {

// The selection colours of a list's grid (&HBBGGRR).
void setListSelectionColours(platform::FlexGrid& grid, std::uint32_t back, std::uint32_t fore);
// A record list's grid: one fixed header row, whole rows selected.
platform::FlexGrid* makeListGrid(QWidget* parent);

class RecordListForm : public platform::Form, public ListWindowView {
  Q_OBJECT
 public:
  // A sizable tool window over a grid with one fixed header row, whole rows selected, and
  // the settings strip below it.
  RecordListForm(model::Session& session, const char* className);

  platform::Label& Label5() { return *label5_; }
  platform::Label& NASTT() { return *nastt_; }

  // ---- ListWindowView ----
  services::Grid& grid() override { return *grid_; }
  void silently(const std::function<void()>& change) override;
  void setCaption(const std::string& caption) override { Form::setCaption(caption); }
  bool windowVisible() const override { return isVisible(); }
  void setSelectionColours(std::uint32_t back, std::uint32_t fore) override;
  void showFormByCode(int code) override;

 protected:
  // The grid got or lost the focus.
  virtual void gridFocusChanged() = 0;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The list's font: Arial 9, bold when the card shows everything bold.
  void setListFont();
  // Where the grid, the strip and the settings icon lie at the window's present size.
  virtual ListControlsLayout controlsLayout() const = 0;
  // The grid and the strip follow the window's size, the settings icon the strip's right end.
  void layOutControls();

  platform::FlexGrid* const grid_;
  platform::Panel* const strip_;
  // The strip's "Настройка таблицы" link and its settings icon, made by each list.
  platform::Label* label5_ = nullptr;
  platform::Label* nastt_ = nullptr;
};

}  // namespace card
