#pragma once
// Picture files and the clipboard's picture over Qt's codecs: the format is read from the
// content (the files have no extension), decoding is bounded, BMP files and copies are
// written whole or not at all.

#include <QImage>

#include "pictures/picture_store.h"

namespace platform {

// The decoded image of a picture (a null image for none), and a picture of an image.
QImage imageOf(const pictures::Picture& picture);
pictures::Picture pictureOf(const QImage& image);

class QtPictureStore : public pictures::PictureStore {
 public:
  bool probe(const std::string& path) const override;
  pictures::Picture read(const std::string& path) const override;
  pictures::Picture readScaled(const std::string& path, int maxWidth, int maxHeight) const override;
  bool writeBmp(const std::string& path, const pictures::Picture& picture) override;
  bool copy(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override;
  pictures::Picture clipboardPicture() const override;
  void copyToClipboard(const pictures::Picture& picture) override;
};

}  // namespace platform
