#pragma once
// Every message box, input prompt, file dialog and colour dialog of the program goes
// through this interface: the windows implement it over Qt, tests with a scripted fake.

#include <cstdint>
#include <optional>
#include <string>

namespace model {

enum class Buttons : std::uint8_t { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon : std::uint8_t { None, Information, Question, Warning, Stop };
enum class Answer : std::uint8_t { Ok, Cancel, Yes, No, Retry };

struct FileDialogRequest {
  bool save = false;
  std::string title;
  // Pairs of description and pattern joined by "|": "Базы|*.kvr|Все|*.*".
  std::string filter;
  int filterIndex = 1;
  std::string fileName;
  std::string initialFolder;
};

struct FileDialogResult {
  std::string path;  // empty when cancelled; kept as chosen
  int filterIndex = 1;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A modal message; the text's line breaks are CR, LF or CR LF. An empty title shows none.
  virtual Answer message(const std::string& text, Buttons buttons = Buttons::Ok, const std::string& title = {},
                         Icon icon = Icon::None) = 0;
  // An input prompt; nullopt when cancelled.
  virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) = 0;
  // A prompt for a password: what is typed is not shown; nullopt when cancelled.
  virtual std::optional<std::string> password(const std::string& prompt, const std::string& title) {
    return input(prompt, title, {});
  }
  virtual FileDialogResult fileDialog(const FileDialogRequest& request) = 0;
  // A colour as &HBBGGRR; nullopt when cancelled.
  virtual std::optional<std::uint32_t> chooseColour(std::uint32_t initial) = 0;
};

// Gives every question the safe answer (No, Cancel; OK to a plain message) and cancels
// every prompt: the dialogs of a session without windows, and of benchmarks. A session whose
// dialogs were never wired thus neither confirms nor saves anything it would have asked about.
class SilentDialogs : public Dialogs {
 public:
  Answer message(const std::string&, Buttons buttons, const std::string&, Icon) override {
    switch (buttons) {
      case Buttons::Ok: return Answer::Ok;
      case Buttons::YesNo: return Answer::No;
      case Buttons::OkCancel:
      case Buttons::YesNoCancel:
      case Buttons::RetryCancel: return Answer::Cancel;
    }
    return Answer::Cancel;
  }
  std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  FileDialogResult fileDialog(const FileDialogRequest& request) override { return {{}, request.filterIndex}; }
  std::optional<std::uint32_t> chooseColour(std::uint32_t) override { return std::nullopt; }
};

}  // namespace model
