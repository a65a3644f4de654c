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
  model::PlacedWindow* placedWindow() override { return &placed_; }
  std::string headerText(int index) const override { return zgl_.at(static_cast<std::size_t>(index))->caption(); }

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

  // The settings panel: opened by NNastr, closed by ISOb1.
  void NNastr_Click();
  void ISOb1_Click();
  void Rank_Click(int i);
  platform::Label& NNastr() { return *NNastr_; }
  platform::Panel& Nastro() { return *Nastro_; }
  platform::Label& Rank(int i) { return *rank_.at(static_cast<std::size_t>(i)); }
  platform::CheckBox& podp(int k) { return *podp_.at(static_cast<std::size_t>(k)); }
  platform::ListBox& Cpodp(int k) { return *cpodp_.at(static_cast<std::size_t>(k)); }
  platform::TextBox& Tmsg(int k) { return *tmsg_.at(static_cast<std::size_t>(k)); }
  platform::TextBox& Tredakt() { return *Tredakt_; }
  QPushButton& DIR_redakt() { return *DIR_redakt_; }
  QPushButton& ccsave() { return *ccsave_; }
  QPushButton& Ko() { return *Ko_; }
  QPushButton& CUUST() { return *CUUST_; }
  platform::Label& MaxHe() { return *MaxHe_; }
  platform::Label& MwF2() { return *MwF2_; }
  platform::Label& MwT() { return *MwT_; }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void applyFont();
  void fontClick(int step);
  void headerClick(int i);
  QPushButton* button(const char* caption, QWidget* parent = nullptr);
  void buildSettingsPanel();
  // The document view's own controls of the panel; none in the card page view.
  virtual void buildOwnSettings() {}
  virtual void fillOwnSettings(const RecordTextSettingsPanel&) {}
  virtual void placeSettingsPanel();
  // KeyUp of the in-place header editor.
  virtual void headerEdited();

  platform::PlacedForm placed_{*this};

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
  platform::Label* NNastr_ = nullptr;
  platform::Panel* Nastro_ = nullptr;
  platform::Label* ISOb1_ = nullptr;
  std::array<platform::Label*, 3> rank_{};
  std::array<platform::CheckBox*, 2> podp_{};
  std::array<platform::ListBox*, 2> cpodp_{};
  std::array<platform::TextBox*, 2> tmsg_{};
  platform::TextBox* Tredakt_ = nullptr;
  QPushButton* DIR_redakt_ = nullptr;
  QPushButton* ccsave_ = nullptr;
  QPushButton* Ko_ = nullptr;
  QPushButton* CUUST_ = nullptr;
  platform::Label* MaxHe_ = nullptr;
  platform::Label* MwF2_ = nullptr;
  platform::Label* MwT_ = nullptr;
  bool listsFilling_ = false;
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
  QPushButton& save3() { return *save3_; }
  platform::TextBox& ZAG(int i) { return *zag_.at(static_cast<std::size_t>(i)); }
  platform::TextBox& Trrr() { return *Trrr_; }
  platform::TextBox& PUT_F() { return *PUT_F_; }
  QPushButton& DIR_ffile() { return *DIR_ffile_; }
  platform::Panel& Zastav() { return *Zastav_; }
  platform::CheckBox& chekPok() { return *chekPok_; }
  // The hint beside a copy button, unless it was turned off.
  void showHint(QWidget& beside);

 protected:
  void onLoad() override;
  void onResize() override;
  void buildOwnSettings() override;
  void fillOwnSettings(const RecordTextSettingsPanel& p) override;
  void placeSettingsPanel() override;
  void headerEdited() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void buildPointerLooks();

  QPushButton* Czrt_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* save3_ = nullptr;
  platform::Panel* PicNET0_ = nullptr;
  platform::CheckBox* ChNOO_ = nullptr;
  std::array<platform::TextBox*, 3> zag_{};
  platform::TextBox* Trrr_ = nullptr;
  platform::TextBox* PUT_F_ = nullptr;
  QPushButton* DIR_ffile_ = nullptr;
  platform::Panel* Zastav_ = nullptr;
  platform::CheckBox* chekPok_ = nullptr;
  bool hintOff_ = false;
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
