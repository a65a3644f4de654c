#pragma once
// The table import window: a table copied in another program (or a workbook block) turned
// into a new base in three steps of one button, "далее". The window binds its controls to
// the logic of exchange/table_import.h.

#include <QPushButton>
#include <memory>
#include <optional>

#include "exchange/table_import.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace exchange {

class frmIMPORT1 : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "frmIMPORT1";
  explicit frmIMPORT1(model::Session& session);
  ~frmIMPORT1() override;

  // The clipboard the window reads; by default the system's.
  void setClipboard(const services::TextClipboard* clipboard);

  TableImport& import() { return import_; }
  platform::FlexGrid& Grid4() { return *grid4_; }
  platform::Label& Label7() { return *label7_; }
  platform::Label& M44() { return *m44_; }
  platform::Panel& Panel3D10() { return *panel_; }
  platform::Panel& PProc() { return *pproc_; }
  platform::Panel& IIMPP() { return *iimpp_; }
  platform::CheckBox& Check3D1() { return *check3d1_; }
  platform::CheckBox& Check3D4() { return *check3d4_; }
  QPushButton& Command8() { return *command8_; }
  platform::Label& Image6() { return *image6_; }
  platform::Label& M19() { return *m19_; }
  platform::TextBox& Text9() { return *text9_; }
  QPushButton& Cmd3() { return *cmd3_; }
  platform::TextBox& Tstr1() { return *tstr1_; }
  platform::TextBox& Tstr2() { return *tstr2_; }
  platform::TextBox& Tstb1() { return *tstb1_; }
  platform::TextBox& Tstb2() { return *tstb2_; }
  QPushButton& imppt() { return *imppt_; }

 protected:
  void onLoad() override;

 private:
  class View;
  void build();
  void buildWorkbookPanel();

  platform::Clipboard systemClipboard_;
  std::unique_ptr<platform::ClipboardSource> clipboard_;
  std::unique_ptr<View> view_;
  TableImport import_;
  std::optional<platform::BusyCursor> busy_;
  platform::Label *label7_ = nullptr, *m99_ = nullptr, *m44_ = nullptr, *m67_ = nullptr, *image6_ = nullptr;
  platform::Label* m19_ = nullptr;
  platform::FlexGrid* grid4_ = nullptr;
  platform::Panel *panel_ = nullptr, *pproc_ = nullptr, *procc_ = nullptr, *iimpp_ = nullptr;
  platform::CheckBox *check3d1_ = nullptr, *check3d4_ = nullptr;
  QPushButton* command8_ = nullptr;
  platform::TextBox *text9_ = nullptr, *tstr1_ = nullptr, *tstr2_ = nullptr, *tstb1_ = nullptr, *tstb2_ = nullptr;
  QPushButton *cmd3_ = nullptr, *imppt_ = nullptr;
};

}  // namespace exchange
