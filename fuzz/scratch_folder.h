#pragma once
// A scratch folder of this fuzzing process in the temporary folder, for targets whose reader
// takes a file name. libFuzzer ends a run that reached its time or run limit with exit(), so the
// folder goes again then; a crash or Ctrl-C ends it with _Exit and leaves it (fuzz/run.sh gives
// each target a temporary folder of its own in the build folder, removed after the run).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qv::fuzz {

inline const std::filesystem::path& ScratchFolder(const std::string& name) {
  static const std::filesystem::path dir = [&name] {
    std::filesystem::path d = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  // Registered once the path is made, so that it is removed before the path itself is destroyed.
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    });
    return true;
  }();
  (void)removedAtExit;
  return dir;
}

}  // namespace qv::fuzz
