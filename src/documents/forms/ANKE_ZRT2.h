#pragma once
// The record text views: ANKE_ZRT2 shows the own-format document of the current record and
// writes it into the network folder, ANKE_ZRT shows the current card page. One base holds the
// controls both windows have; each window adds its differences.

#include <array>
#include <memory>

#include "documents/record_text_view.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/form.h"

class QPushButton;

namespace documents {

class RecordTextWindow : public platform::Form, public RecordTextView {
  Q_OBJECT
 public:
  RecordTextWindow(model::Session& session, const char* className, bool documentView);

  // RecordTextView
  void showLabels(const RecordTextLabels& labels) override;
  // The edit box's text with its lines ended by CR LF again.
  std::string editText() const override;
  void showHeader(int index, const std::string& text) override;

  // The print view (what is printed) and the working view.
  virtual void ddoo();
  virtual void posle();
  // The click of PPRR: the window's area printed in the print view.
  void printArea();

  RecordTextController& controller() { return controller_; }
  platform::Label& Zgl(int i) { return *zgl_.at(static_cast<std::size_t>(i)); }
  platform::Label& AANK() { return *AANK_; }
  platform::TextArea& AANK2() { return *AANK2_; }
  platform::Label& Mist() { return *Mist_; }
  platform::Label& Mfio() { return *Mfio_; }
  platform::Label& Mdata() { return *Mdata_; }
  platform::Label& Mpodpi1() { return *Mpodpi1_; }
  platform::Label& Mpodpi2() { return *Mpodpi2_; }
  platform::Label& Cif() { return *Cif_; }
  platform::Label& Mw0(int i) { return *mw0_.at(static_cast<std::size_t>(i)); }
  platform::Label& PPRR() { return *PPRR_; }
  platform::TextBox& ZAGol() { return *ZAGol_; }
  QPushButton& COpOff() { return *COpOff_; }
  QPushButton& CWPad() { return *CWPad_; }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void applyFont();
  void fontClick(int step);
  void headerClick(int i);
  QPushButton* button(const char* caption);

  platform::Clipboard clipboard_;
  RecordTextController controller_;
  bool documentView_;
  int headerEditIndex_ = 0;
  std::array<platform::Label*, 3> zgl_{};
  std::array<platform::Label*, 2> mw0_{};
  platform::Label* Mist_ = nullptr;
  platform::Label* Mfio_ = nullptr;
  platform::Label* Mdata_ = nullptr;
  platform::Label* AANK_ = nullptr;
  platform::TextArea* AANK2_ = nullptr;
  platform::Label* Mpodpi1_ = nullptr;
  platform::Label* Mpodpi2_ = nullptr;
  platform::Label* Cif_ = nullptr;
  platform::Label* PPRR_ = nullptr;
  platform::Label* UnlZRT_ = nullptr;
  platform::TextBox* ZAGol_ = nullptr;
  QPushButton* COpOff_ = nullptr;
  QPushButton* CWPad_ = nullptr;
  QPushButton* COPi2_ = nullptr;
  QPushButton* COPi3_ = nullptr;
};

// The own-format document with its network export (form code 51).
class ANKE_ZRT2 : public RecordTextWindow {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "ANKE_ZRT2";
  explicit ANKE_ZRT2(model::Session& session);

  void showNetworkErrorPanel() override;
  void ddoo() override;
  void posle() override;

  platform::Panel& PicNET0() { return *PicNET0_; }
  platform::CheckBox& ChNOO() { return *ChNOO_; }
  QPushButton& Czrt() { return *Czrt_; }
  QPushButton& Command1() { return *Command1_; }

 protected:
  void onResize() override;

 private:
  QPushButton* Czrt_ = nullptr;
  QPushButton* Command1_ = nullptr;
  platform::Panel* PicNET0_ = nullptr;
  platform::CheckBox* ChNOO_ = nullptr;
};

// The current card page as text (form code 50), and the card's quick print of it.
class ANKE_ZRT : public RecordTextWindow {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "ANKE_ZRT";
  explicit ANKE_ZRT(model::Session& session);

  void ddoo() override;
  void posle() override;
  // Loaded unseen: filled from the card page, printed in the print view, unloaded.
  static bool quickPrint(model::Session& session);

 protected:
  void onResize() override;
};

}  // namespace documents
