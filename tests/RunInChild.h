// Runs a piece of code in a child process with its standard output captured,
// for routines that end the process (error stops, coupling entry points).
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TestUtil.h"

namespace vorn::test {

// Limits the address space of this process (a child of runInChild) to bytes,
// so that a test of what a routine allocates cannot take the machine's
// memory: an allocation beyond it fails. Nothing under AddressSanitizer,
// which reserves far more address space than it uses.
inline void limitMemory(long long bytes) {
#if defined(__SANITIZE_ADDRESS__)
  (void)bytes;
#else
  const rlimit lim{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(RLIMIT_AS, &lim);
#endif
}

// Status 99 means the code returned instead of ending the process.
inline RunResult runInChild(const std::function<void()>& body) {
  RunResult r;
  std::fflush(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return r;
  pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[1]);
    body();
    std::fflush(nullptr);
    _exit(99);
  }
  close(fds[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Starts program (a name of the build's bin directory, or a path holding a
// "/") with args in dir, its
// standard input from the file stdinFile in dir (none: /dev/null) and its
// standard output and error into the files "stdout.txt" and "stderr.txt"
// beside dir (not in it, so that they are no case files). Returns the child's
// process id, -1 on failure.
// With memoryBytes above 0 the program's address space is limited to it (under
// AddressSanitizer its resident memory instead). With a user other than 0 the
// program runs as that user and group, without supplementary groups (the
// test must run as root).
inline pid_t startProgram(const std::string& name, const std::vector<std::string>& args,
                          const std::filesystem::path& dir, const std::string& stdinFile = "",
                          long long memoryBytes = 0, uid_t user = 0) {
  const std::string path = name.find('/') == std::string::npos ? program(name) : name;
  const std::string out = (dir.parent_path() / (dir.filename().string() + ".stdout.txt")).string();
  const std::string err = (dir.parent_path() / (dir.filename().string() + ".stderr.txt")).string();
  std::vector<std::string> argv = {path};
  argv.insert(argv.end(), args.begin(), args.end());
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(dir.c_str()) != 0) _exit(127);
  const int in = open(stdinFile.empty() ? "/dev/null" : stdinFile.c_str(), O_RDONLY);
  const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || o < 0 || e < 0) _exit(127);
  dup2(in, STDIN_FILENO);
  dup2(o, STDOUT_FILENO);
  dup2(e, STDERR_FILENO);
  if (user != 0 && (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0)) _exit(127);
  if (memoryBytes > 0) {
    limitMemory(memoryBytes);
#if defined(__SANITIZE_ADDRESS__)
    const char* old = std::getenv("ASAN_OPTIONS");
    const std::string opts = std::string(old ? old : "") + (old && *old ? ":" : "") +
                             "hard_rss_limit_mb=" + std::to_string(memoryBytes >> 20);
    setenv("ASAN_OPTIONS", opts.c_str(), 1);
#endif
  }
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  execv(path.c_str(), cargv.data());
  _exit(127);
}

// How a program started by startProgram ended.
struct ProgramEnd {
  int status = -1;   // exit status, -1 when it did not exit
  int signal = 0;    // the signal that ended it, 0 when it exited
  bool timedOut = false;
  std::string out, err;
};

// Waits for the program of startProgram, at most timeoutSeconds (then kills it
// and reports timedOut), and collects its output.
inline ProgramEnd waitProgram(pid_t pid, const std::filesystem::path& dir, double timeoutSeconds) {
  ProgramEnd end;
  int st = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  for (;;) {
    const pid_t w = waitpid(pid, &st, WNOHANG);
    if (w == pid) break;
    if (w < 0) return end;
    if (std::chrono::steady_clock::now() > deadline) {
      end.timedOut = true;
      kill(pid, SIGKILL);
      waitpid(pid, &st, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(st)) end.status = WEXITSTATUS(st);
  if (WIFSIGNALED(st)) end.signal = WTERMSIG(st);
  end.out = readFile(dir.parent_path() / (dir.filename().string() + ".stdout.txt"));
  end.err = readFile(dir.parent_path() / (dir.filename().string() + ".stderr.txt"));
  return end;
}

}  // namespace vorn::test
