#pragma once
// The enlarged views "П Р О С М О Т Р": KACH_Pic_2 of the card's picture editor and the
// table's picture window, with a number strip that mirrors the editor's, and KACH_Pic_2GAL
// of the gallery's item card. They draw pictures::EnlargedView's model.

#include <array>

#include "pictures/enlarged_view.h"
#include "pictures/picture_editor.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "platform/picture_files.h"

namespace pictures {

class PictureView : public platform::Form, private EnlargedViewHost {
  Q_OBJECT
 public:
  PictureView(model::Session& session, const char* className, bool gallery);

  EnlargedView& view() { return view_; }
  platform::ImageBox& Fok() { return *fok_; }
  platform::Label& LIREG() { return *lireg_; }
  platform::Label& LNOM() { return *lnom_; }
  platform::Label& Npic(int i) { return *npic_.at(static_cast<std::size_t>(i)); }
  // The card editor's strip, markers and current number copied into the view's strip.
  void mirrorStrip(const PictureEditorModel& editor);
  void LSave_Click();

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  void build();
  void layOut();
  bool normalState() const override { return !isMinimized() && !isMaximized(); }
  void saveSettings() override;
  void refreshOpener(ViewOpener opener) override;
  void render() override;

  platform::QtPictureStore store_;
  EnlargedView view_;
  platform::PlacedForm placed_;
  bool gallery_;
  bool rendering_ = false;
  platform::Panel* picNNN_ = nullptr;
  platform::Panel* picNiz_ = nullptr;
  std::array<platform::Label*, kStripLabels> npic_{};
  std::array<platform::Shape*, kStripLabels> shN_{};
  platform::ImageBox* fok_ = nullptr;
  platform::Label* lireg_ = nullptr;
  platform::Label* lnom_ = nullptr;
  platform::Label* zagolFok_ = nullptr;
  platform::Label* zagolNaim_ = nullptr;
  platform::Label* zagFok_ = nullptr;
  platform::CheckBox* cKodik_ = nullptr;
};

class KACH_Pic_2 : public PictureView {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "KACH_Pic_2";
  explicit KACH_Pic_2(model::Session& session) : PictureView(session, ClassName, false) {}
};

class KACH_Pic_2GAL : public PictureView {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "KACH_Pic_2GAL";
  explicit KACH_Pic_2GAL(model::Session& session) : PictureView(session, ClassName, true) {}
};

}  // namespace pictures
