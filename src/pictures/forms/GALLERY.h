#pragma once
// The gallery "GALLERY": thumbnails of one record's and parameter's items a page at a time,
// the commands over the thumbnail under the mouse, the page scroll bar and the menu strip
// PicNIZ (toggles, thumbnail sizes, colour scheme, Exit). It draws pictures::Gallery's model.

#include <map>
#include <vector>

#include "pictures/gallery.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "platform/picture_files.h"

namespace pictures {

class GALLERY : public platform::Form, private GalleryHost {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "GALLERY";
  explicit GALLERY(model::Session& session);

  Gallery& gallery() { return gallery_; }
  bool GALERI3();
  void FON_CV();
  platform::ImageBox& ImGAL(int i) { return *thumbs_.at(static_cast<std::size_t>(i)); }
  platform::Label& LN(int i) { return *numbers_.at(static_cast<std::size_t>(i)); }
  platform::ScrollBar& VScrolG() { return *scroll_; }
  platform::Label& control(const std::string& name) { return *labels_.at(name); }
  // The menu strip's frame of a command.
  platform::Shape& frame(const std::string& name) { return *toggleFrames_.at(name); }
  platform::Panel& PicGAL() { return *picGal_; }
  platform::Panel& PicNIZ() { return *picNiz_; }
  void toggle(const std::string& name);

 protected:
  void onLoad() override;
  void onResize() override;
  void onUnload() override;
  // A move over the window's own background takes the thumbnail's commands away.
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // The hover commands in their plain look (normal weight, no border, their own colours).
  void plainCommandLooks();
  void build();
  void buildMenu();
  void ensureThumbs(int count);
  void saveSettings();
  void paintToggles();

  // ---- GalleryHost ----
  std::pair<int, int> windowSize() const override { return {Width(), Height()}; }
  bool minimised() const override { return isMinimized(); }
  bool maximised() const override { return isMaximized(); }
  bool itemCardVisible() const override;
  void showItemCard(const services::Picture& picture) override;
  void setItemCardPicture(const services::Picture& picture) override;
  void hideItemCardCommands() override;
  void render() override;

  platform::QtPictureStore store_;
  Gallery gallery_;
  platform::PlacedForm placed_;
  bool rendering_ = false;
  platform::Panel* picTop_ = nullptr;
  platform::Panel* picGal_ = nullptr;
  platform::Panel* picNiz_ = nullptr;
  platform::ScrollBar* scroll_ = nullptr;
  platform::Shape* shRaM_ = nullptr;
  platform::Shape* shRaC_ = nullptr;
  std::vector<platform::ImageBox*> thumbs_{nullptr};
  std::vector<platform::Shape*> frames_{nullptr};
  std::vector<platform::Label*> numbers_{nullptr};
  std::map<std::string, platform::Label*> labels_;
  std::map<std::string, platform::Shape*> toggleFrames_;
};

}  // namespace pictures
