#pragma once
// The export target window: the records not sent yet to the collector of the network export
// folder, marked for sending (teal) or for never sending (light red), and the send. The
// window binds its controls to exchange/export_target.h.

#include <QPushButton>
#include <memory>

#include "exchange/export_target.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/more_controls.h"

namespace exchange {

class GIS : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "GIS";
  explicit GIS(model::Session& session);
  ~GIS() override;

  ExportTarget& target() { return target_; }
  void LLoad() { target_.LLoad(); }
  platform::FlexGrid& AVTO_FIO2() { return *grid_; }
  platform::Label& Mneot() { return *mneot_; }
  QPushButton& VidVse() { return *vidVse_; }
  QPushButton& Otpr() { return *otpr_; }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;

 private:
  class View;

  std::unique_ptr<View> view_;
  ExportTarget target_;
  platform::PlacedForm placed_;
  platform::FlexGrid* grid_ = nullptr;
  platform::Label* mneot_ = nullptr;
  QPushButton *vidVse_ = nullptr, *otpr_ = nullptr;
  platform::Shape* ff1_ = nullptr;
  bool activated_ = false;
};

}  // namespace exchange
