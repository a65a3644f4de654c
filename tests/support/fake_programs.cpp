/*
 * Looks programs up against a list the test fills, and records each command before returning the
 * planned outcome or, with realRuns on, spawning it. A real lookup must pass both that list and
 * the PATH search, and a real run blocks its caller until the child ends or is killed at the
 * timeout.
 */
#include "support/fake_programs.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testing_support {

std::optional<std::string> programOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string all = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= all.size()) {
    // With no further colon the end becomes the text's size, so the last folder is tried too:
    // "/a:/b" gives 0 to 2, then 3 to 5, then start 6 ends the loop.
    const std::size_t end = std::min(all.find(':', start), all.size());
    const std::filesystem::path candidate = std::filesystem::path(all.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> RecordingRunner::findProgram(const std::string& name) const {
  if (std::find(installed.begin(), installed.end(), name) == installed.end()) return std::nullopt;
  if (realRuns) return programOnPath(name);
  return "/usr/bin/" + name;
}

model::ProcessOutcome RecordingRunner::run(const std::string& program, const std::vector<std::string>& arguments,
                                           std::chrono::milliseconds timeout) {
  calls.push_back({program, arguments});
  if (!realRuns) return planned;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return {};
  const auto until = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    // SIGKILL cannot be caught, and the blocking wait after it reaps the child, so no zombie
    // outlives the call.
    if (std::chrono::steady_clock::now() > until) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return {true, true, -1};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // A child ended by a signal has no exit code and gives -1.
  return {true, false, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace testing_support
