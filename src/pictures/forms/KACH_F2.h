#pragma once
// The gallery's item card "GALLERY  PICTURE + TEXT": the item's picture, its text kept in
// the item's text card, the paragraph list of the card's position, the size panel PicSIZE and
// the menu bar Picture1. It draws pictures::ItemCard's model.

#include <map>
#include <vector>

#include "pictures/item_card.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "platform/picture_files.h"

namespace pictures {

class KACH_F2 : public platform::Form, private ItemCardHost {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "KACH_F2";
  explicit KACH_F2(model::Session& session);

  ItemCard& itemCard() { return card_; }
  // From a thumbnail: the window shown on item GalleryItem.
  void showItem();
  // From the value editor's arrow.
  void openFromValueEditor();
  void FON_CV();
  void View();

  platform::ImageBox& Fok() { return *fok_; }
  platform::TextArea& Text2() { return *text2_; }
  platform::Label& Label88(int i) { return *rows_.at(static_cast<std::size_t>(i - 1)); }
  platform::Label& control(const std::string& name) { return *labels_.at(name); }
  platform::Panel& ABZAC2() { return *abzac2_; }
  platform::Panel& PicSIZE() { return *picSize_; }
  platform::Panel& Nizz() { return *nizz_; }
  platform::Shape& Shm(int i) { return *frames_.at(i); }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void build();
  // The menu's highlight taken off: frames black, commands in normal weight.
  void plainMenu();

  // ---- ItemCardHost ----
  std::pair<int, int> windowSize() const override { return {Width(), Height()}; }
  Gallery* gallery() override;
  void appendToValueEditor(const std::string& text) override;
  void saveSettings() override;
  void render() override;

  platform::QtPictureStore store_;
  ItemCard card_;
  platform::PlacedForm placed_;
  bool rendering_ = false;
  platform::ImageBox* fok_ = nullptr;
  platform::TextArea* text2_ = nullptr;
  platform::Shape* shTxt_ = nullptr;
  platform::Panel* picSize_ = nullptr;
  platform::Panel* list_ = nullptr;
  platform::Panel* menu_ = nullptr;         // Picture1
  platform::Panel* nizz_ = nullptr;         // the strip image behind the menu's commands
  std::map<int, platform::Shape*> frames_;  // Shm(n) around the menu's commands
  platform::Panel* abzac2_ = nullptr;       // the paragraph preview
  platform::TextArea* tabzac2_ = nullptr;
  std::vector<platform::Label*> rows_;
  std::map<std::string, platform::Label*> labels_;
};

}  // namespace pictures
