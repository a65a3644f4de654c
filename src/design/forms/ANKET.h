#pragma once
// The questionnaire editor window "Анкетный редактор параметров": the parameter list, the
// menu of states of the focused parameter, the row commands and the capacities. The window
// binds its controls to design::QuestionnaireEditor and shows what it holds after each event.
// It opens only when the settings gate lets it.

#include <QPushButton>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "design/questionnaire_editor.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace design {

class ANKET : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "ANKET";
  explicit ANKET(model::Session& session);
  ~ANKET() override;

  QuestionnaireEditor& editor() { return *editor_; }
  // The controls, for the tests that drive them.
  platform::TextBox& T10(int i) { return *t10_[static_cast<std::size_t>(i)]; }
  platform::TextBox& T11(int i) { return *t11_[static_cast<std::size_t>(i)]; }
  platform::Label& label(const std::string& name) { return *labels_.at(name); }
  QWidget& panel(const std::string& name) { return *panels_.at(name); }
  // Shows what the editor holds.
  void render();

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  void build();
  template <class F>
  void handle(F&& work);
  platform::Label* addLabel(QWidget* parent, const std::string& name, const std::string& caption, int left, int top,
                            int width, int height);
  platform::Label* addButton(QWidget* parent, const std::string& name, const std::string& caption, int left, int top,
                             int width, int height, std::function<void()> click);
  platform::TextBox* addBox(QWidget* parent, int left, int top, int width, int height);
  QWidget* addPanel(const std::string& name, QWidget* parent, int left, int top, int width, int height);

  platform::Clipboard clipboard_;
  std::unique_ptr<QuestionnaireEditor> editor_;
  bool showing_ = false;
  std::array<platform::TextBox*, kListRows + 1> t10_{};
  std::array<platform::Label*, kListRows + 1> l10_{}, l100_{}, l111_{};
  std::array<platform::TextBox*, kListRows + 1> t11_{};
  std::array<platform::Label*, kListRows + 1> l11_{};
  std::map<int, platform::Label*> ann_;
  std::map<std::string, platform::Label*> labels_;
  std::map<std::string, QWidget*> panels_;
  std::map<std::string, platform::TextBox*> boxes_;
  std::array<platform::CheckBox*, 4> vibch_{};
  platform::CheckBox* pookaz_ = nullptr;
  platform::ScrollBar* sc1_ = nullptr;
  platform::ScrollBar* sc2_ = nullptr;
  platform::TextArea* t111_ = nullptr;
};

}  // namespace design
