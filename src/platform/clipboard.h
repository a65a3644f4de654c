#pragma once
// The system clipboard: text (UTF-8 inside the program) and images.

#include <QImage>

#include "services/clipboard_tables.h"

namespace platform {

class Clipboard : public services::TextClipboard {
 public:
  void clear() override;
  void setText(const std::string& text) override;
  std::string text() const override;
  void setImage(const QImage& image);
  // A picture as an image and as an SVG drawing together.
  void setImageAndSvg(const QImage& image, const QByteArray& svg);
  QByteArray svg() const;
  QImage image() const;
  bool hasImage() const;
};

// The clipboard a window reads: the system's, or another (a test's) set in its place.
class ClipboardSource : public services::TextClipboard {
 public:
  explicit ClipboardSource(const services::TextClipboard* source) : source_(source) {}
  void set(const services::TextClipboard* source) { source_ = source; }
  const services::TextClipboard* source() const { return source_; }
  void clear() override {}
  void setText(const std::string&) override {}
  std::string text() const override { return source_->text(); }

 private:
  const services::TextClipboard* source_;
};

}  // namespace platform
