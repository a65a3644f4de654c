#pragma once
// A text clipboard held in a string, counting how often it was emptied.

#include <string>

#include "services/clipboard_tables.h"

namespace testing_support {

class StringClipboard : public services::TextClipboard {
 public:
  void clear() override {
    content.clear();
    ++clears;
  }
  void setText(const std::string& t) override { content = t; }
  std::string text() const override { return content; }
  std::string content;
  int clears = 0;
};

}  // namespace testing_support
