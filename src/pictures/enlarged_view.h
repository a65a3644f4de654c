#pragma once
// The enlarged views "П Р О С М О Т Р": KACH_Pic_2 for the card's picture editor and the
// table's picture window, KACH_Pic_2GAL for the gallery's item card. Each is handed its
// opener's picture, fits it to its own size, and stores a picture pasted or loaded into the
// opener's own file.

#include <string>

#include "services/picture_store.h"
#include "services/placement.h"

namespace model {
class Session;
}

namespace pictures {

enum class ViewOpener { CardEditor, TableWindow, ItemCard };

struct EnlargedViewModel {
  bool visible = false;
  bool stripShown = true;
  services::Picture picture;
  std::string caption, LIREG = "№", LNOM, id, name;
  services::TwipsRect window{0, 0, 9000, 8000};
  services::TwipsRect fok{20, 400, 8700, 6000};
};

class EnlargedViewHost {
 public:
  virtual ~EnlargedViewHost() = default;
  virtual bool normalState() const { return true; }
  // The view's settings file written with its present geometry.
  virtual void saveSettings() {}
  // The opener shows what was stored in its file.
  virtual void refreshOpener(ViewOpener /*opener*/) {}
  virtual void render() {}
};

class EnlargedView {
 public:
  // gallery: KACH_Pic_2GAL, whose width follows its height.
  EnlargedView(model::Session& s, services::PictureStore& store, EnlargedViewHost& host, bool gallery);

  const EnlargedViewModel& model() const { return m_; }
  ViewOpener opener() const { return opener_; }

  void fillFromCardEditor(const services::Picture& picture);
  void fillFromTable(const services::Picture& picture);
  void fillFromItemCard(const services::Picture& picture);
  void Form_Load();
  void Form_Activate();
  // The window's resize at W x H.
  void Form_Resize(int width, int height, bool minimisedOrMaximised);

  void Paste();
  void Load();
  void Copy();

 private:
  bool refuseWithoutId(std::int32_t record);
  void store(const services::Picture& picture, const std::string& chosen);

  model::Session& s_;
  services::PictureStore& store_;
  EnlargedViewHost& host_;
  bool gallery_;
  ViewOpener opener_ = ViewOpener::CardEditor;
  EnlargedViewModel m_;
  bool saveGeometry_ = false;
  bool firstResize_ = true;
};

}  // namespace pictures
