#pragma once
// Data files beside the program are named with varying letter case; they are found
// without regard to it.
#include <string>

namespace qv {

// Full path of `name` inside `dir`, matched case-insensitively; empty when none exists.
std::string FindFileNoCase(const std::string& dir, const std::string& name);

// Whole file into `out`; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out);

// Writes `data` to a temporary file beside `path` and renames it over `path`, so a failed
// write never destroys what was there. False (with `error`) on any failure.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error);

}  // namespace qv
