// Helpers for tests that run the programs or work with case files.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vorn::test {

struct RunResult {
  std::string out;  // standard output
  int status = -1;  // exit status
};

// Path of a built program, e.g. program("vnsolv").
inline std::string program(const std::string& name) { return std::string(VORN_BIN_DIR) + "/" + name; }

// Directory of the bundled test fixtures.
inline std::filesystem::path dataDir() { return std::filesystem::path(VORN_TEST_DATA); }

// Runs a shell command line in dir, capturing standard output (standard error
// is discarded unless the command redirects it), with optional standard input.
inline RunResult run(const std::string& cmdline, const std::filesystem::path& dir, const std::string& input = "") {
  std::string cmd = "cd '" + dir.string() + "' && " + cmdline;
  if (!input.empty()) {
    std::filesystem::path in = dir / ".stdin.txt";
    std::ofstream(in) << input;
    cmd += " < '" + in.string() + "'";
  } else {
    cmd += " < /dev/null";
  }
  cmd += " 2>/dev/null";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A fresh empty directory for one test, removed when the object goes away.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vorn_test_XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

inline void writeFile(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Copies every file of a fixture directory under tests/data into dir.
inline void copyFixture(const std::string& name, const std::filesystem::path& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dataDir() / name))
    std::filesystem::copy(e.path(), dir / e.path().filename(), std::filesystem::copy_options::overwrite_existing);
}

}  // namespace vorn::test
