#pragma once
// Picture files and the clipboard's picture over Qt's codecs: the format is read from the
// content (the files have no extension), decoding is bounded, BMP files and copies are
// written whole or not at all.

#include <QImage>

#include "services/picture_store.h"

namespace platform {

// The decoded image of a picture (a null image for none), and a picture of an image.
QImage imageOf(const services::Picture& picture);
services::Picture pictureOf(const QImage& image);

class QtPictureStore : public services::PictureStore {
 public:
  bool probe(const std::string& path) const override;
  services::Picture read(const std::string& path) const override;
  services::Picture readScaled(const std::string& path, int maxWidth, int maxHeight) const override;
  bool writeBmp(const std::string& path, const services::Picture& picture) override;
  bool copy(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override;
  services::Picture clipboardPicture() const override;
  void copyToClipboard(const services::Picture& picture) override;
};

}  // namespace platform
