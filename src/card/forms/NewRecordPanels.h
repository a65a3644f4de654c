#pragma once
// The card's new-record panels: the header panel PicNewE with the ID and name boxes laid over
// the record's header, the automatic search panel PicNew with its list AVTO_FIO and the
// take-over icon, the registration date's calendar MV2, the day calendar MV1 with its icon
// Kal, and the logged-in user's label FFio. The controls are children of the card window;
// they forward their events to the card's NewRecordController and draw its NewRecordPanel.

#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "card/new_records.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/more_controls.h"

namespace card {

class NewRecordPanels : public NewRecordView {
 public:
  using ControlLookup = std::function<QWidget*(const std::string&)>;

  // Builds the controls over card; lookup finds the card's own controls that the entry
  // shares (PiDA, DA_TI, LabDA_TI, Lab2n).
  NewRecordPanels(QWidget& card, ControlLookup lookup);
  void bind(NewRecordController* entry) { entry_ = entry; }
  // Who hides the user cover and the users panel, once the users' controls exist.
  void setCoverHider(std::function<void()> hide) { hideCover_ = std::move(hide); }

  // The controls by the names the card's layout places.
  const std::map<std::string, QWidget*, std::less<>>& named() const { return named_; }

  // ---- NewRecordView ----
  void render(const NewRecordPanel& panel) override;
  services::Grid& AVTO_FIO() override { return *avtoFio_; }
  void hideUserCover() override;

  platform::TextBox& NewE(int index) { return index == NewBox::Id ? *newEId_ : *newEName_; }
  platform::Panel& PicNewE() { return *picNewE_; }
  platform::Panel& PicNew() { return *picNew_; }
  platform::Calendar& MV2() { return *mv2_; }
  platform::Calendar& MV1() { return *mv1_; }
  platform::Label& ImNew() { return *imNew_; }
  platform::Label& Kal() { return *kal_; }

 private:
  platform::Label* label(QWidget* parent, const std::string& name, const std::string& caption, double size,
                         bool bold = false);
  void bindBox(platform::TextBox& box, int index);
  void place(QWidget& w, const std::string& name);

  QWidget& card_;
  ControlLookup lookup_;
  NewRecordController* entry_ = nullptr;
  std::map<std::string, QWidget*, std::less<>> named_;
  platform::Panel* picNewE_ = nullptr;
  platform::TextBox* newEId_ = nullptr;
  platform::TextBox* newEName_ = nullptr;
  platform::Label* label6_ = nullptr;
  platform::Panel* picNew_ = nullptr;
  platform::FlexGrid* avtoFio_ = nullptr;
  platform::Label* pod3_ = nullptr;
  platform::Panel* picPo_ = nullptr;
  platform::Label* imNew_ = nullptr;
  platform::Calendar* mv2_ = nullptr;
  platform::Calendar* mv1_ = nullptr;
  platform::Label* kal_ = nullptr;
  platform::Label* ffii_ = nullptr;
  platform::Label* ffio_ = nullptr;
  platform::Label* labZZ_ = nullptr;
  platform::Label* picIIII_ = nullptr;
  std::function<void()> hideCover_;
  bool rendering_ = false;
  int dateVersion_ = 0;
  int dayCounterVersion_ = 0;
};

}  // namespace card
