#pragma once
// The table editor's picture window "К А Р Т И Н К А": the one picture of the edited cell's
// record and picture parameter. It draws pictures::TablePicture's model; its place and size
// are kept in its own settings file.

#include <map>

#include "pictures/table_picture.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "platform/picture_files.h"

namespace pictures {

class KACH_PicT : public platform::Form, private TablePictureHost {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "KACH_PicT";
  explicit KACH_PicT(model::Session& session);

  TablePicture& picture() { return picture_; }
  // The table opens the window on a cell of a picture parameter.
  void openForCell(std::int32_t record, int param);
  platform::ImageBox& Fok() { return *fok_; }
  platform::Label& ZAGfok() { return *zagFok_; }
  platform::Label& command(const std::string& name) { return *commands_.at(name); }
  platform::Panel& PicNiz() { return *picNiz_; }

 protected:
  void onLoad() override;
  void onResize() override;
  void onUnload() override;

 private:
  void build();
  void showViewPicture(bool shown) override;
  void fillView() override;
  void render() override;

  platform::QtPictureStore store_;
  TablePicture picture_;
  platform::PlacedForm placed_;
  platform::ImageBox* fok_ = nullptr;
  platform::Shape* fo_ = nullptr;
  platform::Label* zagFok_ = nullptr;
  platform::Label* zagolFok_ = nullptr;
  platform::Label* zagolNaim_ = nullptr;
  platform::Panel* picNiz_ = nullptr;
  platform::CheckBox* cKodik_ = nullptr;
  std::map<std::string, platform::Label*> commands_;
};

}  // namespace pictures
