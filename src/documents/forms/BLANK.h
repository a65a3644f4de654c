/*
 * Ties the summary's rules to real controls through a private SummaryView base, so only the window
 * itself can hand that interface to logic_. Calls run both ways: control events go into logic_,
 * and logic_ answers through the overrides. Most of these just forward a control name to
 * controls_, while the grids, the section list and the note are reached through typed pointers.
 */
#pragma once
// The record summary "СВОДНАЯ ИНФОРМАЦИЯ": the card's record by page sections in two grids,
// all sections, the note of the record and section, the layout panel and the Word and Excel
// documents of the bottom panel. The rules are Summary's; this window holds the controls.

#include <QPushButton>
#include <array>
#include <map>
#include <string>

#include "documents/forms/NamedControls.h"
#include "documents/summary.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/more_controls.h"

namespace documents {

class BLANK : public platform::Form, private SummaryView {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "BLANK";
  explicit BLANK(model::Session& session);

  Summary& logic() { return logic_; }
  // Takes 0 or 1; at() throws for any other index.
  platform::FlexGrid& FGrCB(int i) override { return *grids_.at(static_cast<std::size_t>(i)); }
  platform::ListBox& ListGix() { return *ListGix_; }
  platform::TextArea& Comment() { return *Comment_; }
  // May return null, unlike the typed accessors below, so use it when a name may be missing.
  QWidget* control(std::string_view name) const;
  // The cast result is dereferenced unchecked, here and in the next three accessors: the name must
  // be registered and belong to a control of that type.
  platform::Label& label(std::string_view name) const { return *dynamic_cast<platform::Label*>(control(name)); }
  platform::CheckBox& box(std::string_view name) const { return *dynamic_cast<platform::CheckBox*>(control(name)); }
  QPushButton& button(std::string_view name) const { return *dynamic_cast<QPushButton*>(control(name)); }
  platform::Spinner& spinner(std::string_view name) const { return *dynamic_cast<platform::Spinner*>(control(name)); }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onDeactivate() override;
  void onResize() override;
  void onUnload() override;

 private:
  // SummaryView
  void setSections(const std::vector<std::string>& items) override;
  int sectionIndex() const override;
  void setSectionIndex(int index) override;
  // Reads the note straight from the control, so it includes text that was typed but not yet
  // saved.
  std::string noteText() const override { return Comment_->text(); }
  void setNoteText(const std::string& text) override;
  void place(std::string_view c, const services::TwipsRect& r) override { controls_.place(c, r); }
  services::TwipsRect rectOf(std::string_view c) const override { return controls_.rectOf(c); }
  void setVisible(std::string_view c, bool shown) override { controls_.setVisible(c, shown); }
  void setCaption(std::string_view c, const std::string& text) override { controls_.setCaption(c, text); }
  void setBox(std::string_view c, int value) override { controls_.setBox(c, value); }
  void setBackColour(std::string_view c, std::uint32_t colour) override { controls_.setBackColour(c, colour); }
  void setFontSize(std::string_view control, double points) override;
  double fontSize(std::string_view control) const override;
  void setSpinner(std::string_view control, int value) override;
  void allowColumnResize(int grid, bool on) override;
  bool minimizedOrMaximized() const override;
  bool cardBuffersHold(std::int32_t record) override;

  QWidget* named(const std::string& name, QWidget* w);
  platform::Label* makeLabel(QWidget* parent, const std::string& name, const std::string& caption, int left, int top,
                             int width, int height);
  void placeBottom();

  // Declared before the pointers and controls_, so it is constructed while they are not. Summary's
  // constructor may keep the view reference but must not call through it.
  Summary logic_;
  std::array<platform::FlexGrid*, 2> grids_{};
  // This pointer and the two below are set once in the constructor. The controls belong to their
  // Qt parents and are not deleted here.
  platform::ListBox* ListGix_ = nullptr;
  platform::TextArea* Comment_ = nullptr;
  platform::Panel* NIZ_STA_ = nullptr;
  // Initialised before the constructor body runs, which is why named() can be used there from the
  // first control on.
  NamedControls controls_{*this};
};

}  // namespace documents
