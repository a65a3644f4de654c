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
  QImage image() const;
  bool hasImage() const;
};

}  // namespace platform
