#pragma once
// The session's programs over Qt: other programs run with an argument list (never a shell),
// waited for with the windows responsive, and files opened with the desktop's default program.

#include "model/outside_programs.h"
#include "platform/event_pump.h"

#include <QString>

namespace platform {

class QtProgramRunner : public model::ProcessRunner {
 public:
  explicit QtProgramRunner(QtEventPump& pump) : pump_(pump) {}
  std::optional<std::string> findProgram(const std::string& name) const override;
  model::ProcessOutcome run(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds timeout) override;
  bool start(const std::string& program, const std::vector<std::string>& arguments) override;

 private:
  QtEventPump& pump_;
};

// Opens a file with the program the desktop keeps for its type. False, and nothing started, when
// the desktop has no opener or no program for that type, so the caller can say where the file is
// instead of leaving the user to wait for a window that never comes.
bool openWithDesktopProgram(const QString& path);

class DesktopOpener : public model::DocumentOpener {
 public:
  bool open(const std::string& path) override;
};

}  // namespace platform
