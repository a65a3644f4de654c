#pragma once
// The paragraph templates of a text parameter beside the card's value being edited: one
// numbered line per template, the heading "шаблоны"; a click appends the template to the text,
// hovering shows it whole in the paragraph view ABZAC.

#include "card/forms/KACH.h"

namespace card {

class KACH_Text : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "KACH_Text";
  explicit KACH_Text(model::Session& session);

  void bind(ValueEditorController* editor) { editor_ = editor; }
  void renderModel(const ParagraphList& list);
  platform::Label& Label8(int i) { return *lines_.texts.at(static_cast<std::size_t>(i - 1)); }
  platform::Panel& listPanel() { return *back_; }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  // The white list fills the window at every size.
  void onResize() override;

 private:
  ValueEditorController* editor_ = nullptr;
  platform::Panel* back_ = nullptr;
  platform::Label* heading_ = nullptr;
  ListLabels lines_;
  ListFrame frame_;
};

// The view of one whole template, "Просмотр абзацев".
class ABZAC : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "ABZAC";
  explicit ABZAC(model::Session& session);
  void renderModel(const ParagraphList& list);
  platform::Label& Labzac() { return *labzac_; }

 private:
  platform::Label* labzac_ = nullptr;
};

}  // namespace card
