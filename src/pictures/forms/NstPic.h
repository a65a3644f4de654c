#pragma once
// The picture size settings "Настройка размеров картинки": the card picture editor's width,
// height and offsets at one card position, the two list limits of the base, and the save
// through the save-changes dialog. It binds its controls to pictures/picture_sizes.h.

#include <map>
#include <string>

#include "pictures/picture_sizes.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace pictures {

class NstPic : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "NstPic";
  explicit NstPic(model::Session& session);

  PictureSizeSettings& settings() { return settings_; }
  // Shown with its right edge at right and its top at top.
  void openFrom(int right, int top);

  platform::Label& control(const std::string& name) { return *labels_.at(name); }
  platform::TextBox& TCT88() { return *tct88_; }
  platform::TextBox& TxtDEL() { return *txtDel_; }
  void savee_Click();

 protected:
  void onLoad() override;
  void onUnload() override;

 private:
  void build();
  void render();
  void replaceEditor();
  int editorHeight();

  PictureSizeSettings settings_;
  std::map<std::string, platform::Label*> labels_;
  platform::TextBox* tct88_ = nullptr;
  platform::TextBox* txtDel_ = nullptr;
};

}  // namespace pictures
