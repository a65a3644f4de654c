#pragma once
// Stand-ins for the programs the documents run: a process runner that records each command and
// answers as planned (or runs it for real, for the tests that use the installed office suite),
// and a desktop opener that records the files it was asked to open.

#include <optional>
#include <string>
#include <vector>

#include "model/outside_programs.h"

namespace testing_support {

class RecordingRunner : public model::ProcessRunner {
 public:
  struct Call {
    std::string program;
    std::vector<std::string> arguments;
  };
  std::optional<std::string> findProgram(const std::string& name) const override;
  model::ProcessOutcome run(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds timeout) override;
  // Recorded like run; answers startAnswer.
  bool start(const std::string& program, const std::vector<std::string>& arguments) override {
    calls.push_back({program, arguments});
    return startAnswer;
  }

  // Programs that are "installed"; realRuns runs every command with posix_spawn.
  std::vector<std::string> installed;
  bool realRuns = false;
  model::ProcessOutcome planned{true, false, 0};
  bool startAnswer = true;
  std::vector<Call> calls;
};

// The path of a program on PATH, as a shell would find it; nullopt when there is none.
std::optional<std::string> programOnPath(const std::string& name);

class RecordingOpener : public model::DocumentOpener {
 public:
  bool open(const std::string& path) override {
    opened.push_back(path);
    return answer;
  }
  bool answer = true;
  std::vector<std::string> opened;
};

}  // namespace testing_support
