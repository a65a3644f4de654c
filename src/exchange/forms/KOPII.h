#pragma once
// The export window: the open base as a workbook, its questionnaire as a document, and the
// options that anonymise the exported copy. The window binds its controls to the logic of
// exchange/export_commands.h.

#include <QPushButton>
#include <array>
#include <memory>

#include "exchange/export_commands.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace exchange {

class KOPII : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "KOPII";
  explicit KOPII(model::Session& session);
  ~KOPII() override;

  ExportCommands& commands() { return commands_; }
  platform::CheckBox& Export(int k) { return *export_.at(static_cast<std::size_t>(k)); }
  platform::CheckBox& Ch77() { return *ch77_; }
  platform::TextBox& TExlMax() { return *texlMax_; }
  platform::CheckBox& P66() { return *p66_; }
  platform::ListBox& ChParNul() { return *chParNul_; }
  platform::Label& Label1() { return *label1_; }
  platform::Label& Mw122() { return *mw122_; }
  QPushButton& CClls() { return *cclls_; }
  QPushButton& Koddi() { return *koddi_; }
  QPushButton& ZZZZZ() { return *zzzzz_; }
  platform::Panel& PProc() { return *pproc_; }

 protected:
  void onLoad() override;

 private:
  class View;
  void build();

  std::unique_ptr<View> view_;
  ExportCommands commands_;
  std::array<platform::CheckBox*, 4> export_{};
  platform::CheckBox *ch77_ = nullptr, *p66_ = nullptr;
  platform::TextBox* texlMax_ = nullptr;
  platform::ListBox* chParNul_ = nullptr;
  platform::Label *label1_ = nullptr, *mw122_ = nullptr, *label4_ = nullptr;
  QPushButton *cclls_ = nullptr, *koddi_ = nullptr, *zzzzz_ = nullptr;
  platform::Panel *pproc_ = nullptr, *procc_ = nullptr;
};

}  // namespace exchange
