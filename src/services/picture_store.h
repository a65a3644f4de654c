#pragma once
// What the picture windows need of picture files and of the clipboard's picture: probe,
// decode, write as BMP, copy byte for byte, delete. The platform layer implements it over
// the system's picture codecs; tests use a fake.

#include <memory>
#include <string>

namespace services {

// A decoded picture; what it holds is the implementation's. Sizes in pixels.
class PictureImage {
 public:
  virtual ~PictureImage() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
};
// Null: no picture.
using Picture = std::shared_ptr<const PictureImage>;

class PictureStore {
 public:
  virtual ~PictureStore() = default;
  // True when a file of exactly that name exists and is not empty.
  virtual bool probe(const std::string& path) const = 0;
  // The picture of a file, whatever its format (read from the content, never from a name);
  // null when the file is missing, empty, no picture or too large to decode.
  virtual Picture read(const std::string& path) const = 0;
  // The same, decoded to fit maxWidth x maxHeight pixels (thumbnails).
  virtual Picture readScaled(const std::string& path, int maxWidth, int maxHeight) const = 0;
  // Writes the picture as a Windows bitmap, whole or not at all: false keeps the old file.
  virtual bool writeBmp(const std::string& path, const Picture& picture) = 0;
  // Copies a file byte for byte over another, whole or not at all.
  virtual bool copy(const std::string& from, const std::string& to) = 0;
  // Removes the file when it exists; false when it exists and could not be removed.
  virtual bool remove(const std::string& path) = 0;

  // The clipboard's picture (null when it holds none), and a picture put on it.
  virtual Picture clipboardPicture() const = 0;
  virtual void copyToClipboard(const Picture& picture) = 0;
};

}  // namespace services
