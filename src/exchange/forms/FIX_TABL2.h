#pragma once
// This computer's journal window: the records this computer wrote into the base (its journal
// copy or an archive), or those of a transfer file, compared with the base and appended to it.
// The window binds its controls to exchange/local_journal.h.

#include <array>
#include <memory>

#include "exchange/local_journal.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace exchange {

class FIX_TABL2 : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "FIX_TABL2";
  explicit FIX_TABL2(model::Session& session);
  ~FIX_TABL2() override;

  JournalWindow& journal() { return journal_; }
  void FIX_IZM(const std::string& path) { journal_.FIX_IZM(path); }
  void Import77() { journal_.Import77(); }
  platform::FlexGrid& FIXGr1() { return *grid_; }
  platform::Label& Meet3() { return *meet3_; }
  platform::Label& LKnop(int k) { return *lknop_.at(static_cast<std::size_t>(k)); }
  platform::Label& SaVVe() { return *savve_; }
  platform::Label& FixLoad() { return *fixLoad_; }
  platform::Label& NNastr() { return *nnastr_; }
  platform::Label& EEsc() { return *eesc_; }
  platform::Panel& Naastr() { return *naastr_; }

 protected:
  void onLoad() override;
  void onResize() override;

 private:
  class View;
  void setBold(int k, bool bold);

  std::unique_ptr<View> view_;
  JournalWindow journal_;
  platform::FlexGrid* grid_ = nullptr;
  platform::Label* meet3_ = nullptr;
  platform::Panel *pic1_ = nullptr, *naastr_ = nullptr;
  std::array<platform::Label*, 5> lknop_{};
  platform::Label *savve_ = nullptr, *fixLoad_ = nullptr, *nnastr_ = nullptr, *eesc_ = nullptr;
};

}  // namespace exchange
