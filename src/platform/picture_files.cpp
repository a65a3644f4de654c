/*
 * Moves pictures between files, the clipboard and the shared handles the services pass around.
 * Reading runs through decode, whose null image stands for a failure, and pictureOf, which turns
 * that into a null handle. On the way out imageOf unwraps the handle, and a null image ends the
 * call before a file or the clipboard is touched.
 */
#include "platform/picture_files.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <filesystem>

#include "model/atomic_file.h"
#include "platform/clipboard.h"

namespace platform {
namespace {

// Pictures of the base come from anywhere: no decode may take more than this.
constexpr int kDecodeLimitMegabytes = 256;

class QtPicture : public services::PictureImage {
 public:
  explicit QtPicture(QImage image) : image_(std::move(image)) {}
  int width() const override { return image_.width(); }
  int height() const override { return image_.height(); }
  const QImage& image() const { return image_; }

 private:
  QImage image_;
};

// Gives a null image for a missing, empty or unreadable file. The picture keeps its full size
// unless both bounds are above 0, which is how read asks for it whole.
QImage decode(const std::string& path, int maxWidth, int maxHeight) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0 || ec) return {};
  // The limit is static in QImageReader, so it also holds for other readers in the process.
  QImageReader::setAllocationLimit(kDecodeLimitMegabytes);
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(true);
  // Larger pictures are only ever shrunk: 4000 x 1000 within 800 x 600 is read as 800 x 200. A
  // 5000 x 2 strip would come out 0 high, so expandedTo keeps each side at 1 or more.
  if (maxWidth > 0 && maxHeight > 0) {
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxWidth || size.height() > maxHeight))
      reader.setScaledSize(size.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
  }
  return reader.read();
}

}  // namespace

QImage imageOf(const services::Picture& picture) {
  // The cast yields null both for an empty handle and for another kind of PictureImage, so either
  // gives a null image.
  if (const auto* p = dynamic_cast<const QtPicture*>(picture.get())) return p->image();
  return {};
}

services::Picture pictureOf(const QImage& image) {
  if (image.isNull() || image.width() < 1 || image.height() < 1) return nullptr;
  return std::make_shared<QtPicture>(image);
}

// Looks at the file's presence and size only; a file that passes may still fail to decode.
bool QtPictureStore::probe(const std::string& path) const {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
  const auto size = std::filesystem::file_size(path, ec);
  return !ec && size > 0;
}

services::Picture QtPictureStore::read(const std::string& path) const { return pictureOf(decode(path, 0, 0)); }

services::Picture QtPictureStore::readScaled(const std::string& path, int maxWidth, int maxHeight) const {
  return pictureOf(decode(path, maxWidth, maxHeight));
}

bool QtPictureStore::writeBmp(const std::string& path, const services::Picture& picture) {
  const QImage image = imageOf(picture);
  if (image.isNull()) return false;
  // Encoded in memory first, so a failed encoding leaves the target file as it was.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "bmp");
  if (!writer.write(image)) return false;
  return model::replaceFileContents(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool QtPictureStore::copy(const std::string& from, const std::string& to) {
  try {
    return model::replaceFileContents(to, model::readFileContents(from));
  } catch (const std::filesystem::filesystem_error&) { return false; }
}

// A file that is already gone counts as removed, since the library reports no error for it.
bool QtPictureStore::remove(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return !ec;
}

services::Picture QtPictureStore::clipboardPicture() const {
  Clipboard clipboard;
  return pictureOf(clipboard.image());
}

void QtPictureStore::copyToClipboard(const services::Picture& picture) {
  const QImage image = imageOf(picture);
  if (image.isNull()) return;
  Clipboard clipboard;
  clipboard.clear();
  clipboard.setImage(image);
}

}  // namespace platform
