#pragma once
// The card's picture editor "К А Р Т И Н К А" beside a picture parameter's value: the strip
// of picture numbers PicNNN, the picture Fok (or the prompts ZAGfok and Pastefok), the
// command bar PicNiz. It draws pictures::PictureEditor's model and passes clicks to it.

#include <array>

#include "pictures/picture_editor.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "platform/picture_files.h"

namespace pictures {

class KACH_Pic : public platform::Form, private PictureEditorHost {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "KACH_Pic";
  explicit KACH_Pic(model::Session& session);

  PictureEditor& editor() { return editor_; }

  platform::Label& Npic(int i) { return *npic_.at(static_cast<std::size_t>(i)); }
  platform::Shape& ShN(int i) { return *shN_.at(static_cast<std::size_t>(i)); }
  platform::Label& Levo() { return *levo_; }
  platform::Label& Pravo() { return *pravo_; }
  platform::ImageBox& Fok() { return *fok_; }
  platform::Label& ZAGfok() { return *zagFok_; }
  platform::Label& Pastefok() { return *pasteFok_; }
  platform::Label& ZagolFok() { return *zagolFok_; }
  platform::Label& ZagolNaim() { return *zagolNaim_; }
  platform::CheckBox& CKodik() { return *cKodik_; }
  platform::Label& command(const std::string& name) { return *commands_.at(name); }
  platform::Panel& PicNNN() { return *picNNN_; }
  platform::Panel& PicNiz() { return *picNiz_; }

 protected:
  void onLoad() override;
  void onResize() override;
  // A move over the window's own surface takes the prompts' hover looks off.
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void build();
  void layOut();

  // ---- PictureEditorHost ----
  TwipsRect cardRect() const override;
  TwipsRect valueLabelRect(int position) const override;
  std::optional<TwipsRect> sameIdListRect() const override;
  std::optional<TwipsRect> registrationListRect() const override;
  void returnFocusToEditor() override;
  bool viewVisible() const override;
  void showView() override;
  void fillView() override;
  void keepViewInsideCard() override;
  void showSizeSettings(int right, int top) override;
  void render() override;

  platform::QtPictureStore store_;
  PictureEditor editor_;
  bool rendering_ = false;
  platform::Panel* picNNN_ = nullptr;
  platform::Panel* picNiz_ = nullptr;
  std::array<platform::Label*, kStripLabels> npic_{};
  std::array<platform::Shape*, kStripLabels> shN_{};
  platform::Label* levo_ = nullptr;
  platform::Label* pravo_ = nullptr;
  platform::ImageBox* fok_ = nullptr;
  platform::Shape* fo_ = nullptr;
  platform::Label* zagFok_ = nullptr;
  platform::Label* pasteFok_ = nullptr;
  platform::Label* zagolFok_ = nullptr;
  platform::Label* zagolNaim_ = nullptr;
  platform::Panel* fokNastr_ = nullptr;
  platform::CheckBox* cKodik_ = nullptr;
  std::map<std::string, platform::Label*> commands_;
};

}  // namespace pictures
