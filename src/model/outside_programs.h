#pragma once
// Other programs the documents need: an office suite run without windows to convert and print
// files, and the desktop's default program for a file the user is to see. The windows install
// the real ones; a session without them runs nothing and opens nothing, and tests plug in fakes.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace model {

struct ProcessOutcome {
  bool started = false;
  bool timedOut = false;
  int exitCode = -1;
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // The full path of a program found on the search path; nullopt when there is none.
  virtual std::optional<std::string> findProgram(const std::string& name) const = 0;
  // Runs program with these arguments, each passed as it stands (never through a shell), and
  // waits for its end with the user interface responsive, at most timeout.
  virtual ProcessOutcome run(const std::string& program, const std::vector<std::string>& arguments,
                             std::chrono::milliseconds timeout) = 0;
  // Starts program with these arguments (never through a shell) and returns at once; false
  // when it could not be started.
  virtual bool start(const std::string& /*program*/, const std::vector<std::string>& /*arguments*/) { return false; }
};

class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;
  // Opens the file with the desktop's default program for it; false when there is none.
  virtual bool open(const std::string& path) = 0;
};

class NoProcesses : public ProcessRunner {
 public:
  std::optional<std::string> findProgram(const std::string&) const override { return std::nullopt; }
  ProcessOutcome run(const std::string&, const std::vector<std::string>&, std::chrono::milliseconds) override {
    return {};
  }
};

class NoOpener : public DocumentOpener {
 public:
  bool open(const std::string&) override { return false; }
};

}  // namespace model
