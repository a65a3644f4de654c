#pragma once
// The new-base window: an empty card base, an empty table base, a card base from a copied
// questionnaire, and a base from a copied table in one run or step by step. The window binds
// its controls to the logic of exchange/new_base_commands.h.

#include <QPushButton>
#include <memory>

#include "exchange/new_base_commands.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace exchange {

class NEW_BASE : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "NEW_BASE";
  explicit NEW_BASE(model::Session& session);
  ~NEW_BASE() override;

  // The clipboard the window and the import read; by default the system's.
  void setClipboard(const services::TextClipboard* clipboard);

  NewBaseCommands& commands() { return commands_; }
  platform::Label& Label2() { return *label2_; }
  platform::Label& Voiti() { return *voiti_; }
  platform::Panel& PicANK() { return *picANK_; }
  platform::Panel& PicTAB() { return *picTAB_; }
  QPushButton& Command2() { return *command2_; }
  QPushButton& Command1() { return *command1_; }
  QPushButton& ComTAB() { return *comTAB_; }
  QPushButton& ComOO() { return *comOO_; }
  QPushButton& Komanda1() { return *komanda1_; }
  QPushButton& UstTab() { return *ustTab_; }
  QPushButton& B_Exl() { return *bExl_; }
  platform::Label& Metka6() { return *metka6_; }
  platform::Label& ReedA() { return *reedA_; }

 protected:
  void onLoad() override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  class View;
  void build();
  platform::Label* label(QWidget* parent, const std::string& text, int left, int top, int width, int height,
                         double size = 8, bool bold = false);
  QPushButton* button(QWidget* parent, const char* text, int left, int top, int width, int height);

  platform::Clipboard systemClipboard_;
  std::unique_ptr<platform::ClipboardSource> clipboard_;
  // The clipboard set in place of the system's, handed on to the import window: the import
  // outlives this window, so it reads the system clipboard through its own.
  const services::TextClipboard* givenClipboard_ = nullptr;
  std::unique_ptr<View> view_;
  NewBaseCommands commands_;
  platform::Label *label2_ = nullptr, *voiti_ = nullptr, *metka6_ = nullptr, *reedA_ = nullptr;
  platform::Panel *picANK_ = nullptr, *picTAB_ = nullptr;
  QPushButton *command2_ = nullptr, *command1_ = nullptr, *comTAB_ = nullptr, *comOO_ = nullptr;
  QPushButton *komanda1_ = nullptr, *ustTab_ = nullptr, *bExl_ = nullptr;
};

}  // namespace exchange
