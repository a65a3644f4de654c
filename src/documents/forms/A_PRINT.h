#pragma once
// The document window "Documents": the document menu beside the card, and in settings mode the
// document's name, kinds, places and the export options on three pages with the template and
// archive commands. The rules are DocumentWindow's; this window holds the controls.

#include <QPushButton>
#include <map>
#include <string>

#include "documents/document_window.h"
#include "documents/forms/NamedControls.h"
#include "documents/forms/WindowDocumentHosts.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace documents {

class A_PRINT : public platform::Form, private DocumentWindowView {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "A_PRINT";
  explicit A_PRINT(model::Session& session);

  // Called by name from the card's settings menu and the settings window.
  Q_INVOKABLE void ImNASTR_Click() { logic_.ImNASTR_Click(); }
  Q_INVOKABLE void Ldoc_Click(int page) { logic_.Ldoc_Click(page); }
  // The settings at a page, entered from menu mode (the card's and the settings window's
  // buttons); page below 0 for the card's settings button.
  Q_INVOKABLE void settingsAtPage(int page) { logic_.settingsAtPage(page); }
  // The print-settings notice of a document without its template.
  Q_INVOKABLE void showPrintSettingsNotice();

  DocumentWindow& logic() { return logic_; }
  platform::FlexGrid& Gkompl() override { return *Gkompl_; }
  platform::FlexGrid& GR_VIB_K() override { return *GR_VIB_K_; }
  // A control by its name; nullptr for one the window has not.
  QWidget* control(std::string_view name) const;
  platform::CheckBox& box(std::string_view name) const;
  platform::TextBox& textBox(std::string_view name) const;
  platform::Label& label(std::string_view name) const;
  QPushButton& button(std::string_view name) const;

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  // DocumentWindowView
  void place(std::string_view c, const services::TwipsRect& r) override { controls_.place(c, r); }
  services::TwipsRect rectOf(std::string_view c) const override { return controls_.rectOf(c); }
  void setVisible(std::string_view c, bool shown) override { controls_.setVisible(c, shown); }
  bool visible(std::string_view c) const override { return controls_.visible(c); }
  void setCaption(std::string_view c, const std::string& text) override { controls_.setCaption(c, text); }
  std::string caption(std::string_view c) const override { return controls_.caption(c); }
  void setBox(std::string_view c, int value) override { controls_.setBox(c, value); }
  void setBackColour(std::string_view c, std::uint32_t colour) override { controls_.setBackColour(c, colour); }
  void focus(std::string_view control) override;
  int menuRowTop(int row) const override;
  model::PlacedWindow* cardWindow() override;
  void cardLayout() override;
  void openSettingsSection(int section) override;
  void showProgress() override;

  QWidget* named(const std::string& name, QWidget* w);
  platform::Label* makeLabel(QWidget* parent, const std::string& name, const std::string& caption, int left, int top,
                             int width, int height, bool bold = false);
  platform::CheckBox* makeBox(QWidget* parent, const std::string& name, const std::string& caption, int left, int top,
                              int width);
  platform::TextBox* makeText(QWidget* parent, const std::string& name, int left, int top, int width);
  QPushButton* makeButton(QWidget* parent, const std::string& name, const std::string& caption, int left, int top,
                          int width, int height = 400);
  void buildLeft();
  void buildPages();

  WindowDocumentHosts hosts_;
  DocumentWindow logic_;
  platform::FlexGrid* Gkompl_ = nullptr;
  platform::FlexGrid* GR_VIB_K_ = nullptr;
  NamedControls controls_{*this};
  std::unique_ptr<model::PlacedWindow> card_;
};

}  // namespace documents
