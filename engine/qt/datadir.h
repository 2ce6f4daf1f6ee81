#pragma once
#include <string>

namespace qv {
// The folder of the files the program loads: "data" beside the executable.
std::string ProgramDataDir();
// The per-user folder for files the program writes (created on first use).
std::string UserDataDir();
}  // namespace qv
