#pragma once
// Data files beside the program are named with varying letter case; they are found
// without regard to it. Files the program rewrites are replaced whole and under a lock, so two
// programs saving at once, a crash or a full disk never lose what was there.
#include <string>

namespace qv {

// Full path of `name` inside `dir`, matched case-insensitively; empty when none exists.
std::string FindFileNoCase(const std::string& dir, const std::string& name);

// Whole file into `out`; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out);

// Writes `data` to a temporary file of its own beside `path` and renames it over `path`, so a
// failed write never destroys what was there. The new file keeps the permissions of the one it
// replaces; a read-only file is not replaced. False (with `error`) on any failure.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error);

// Makes the folder `dir` and those above it that are missing. False when it cannot, with
// `error` (when given) naming the folder and the system's reason ("Read-only file system").
bool MakeFolder(const std::string& dir, std::string* error);

// How long a read-modify-write waits for another program that holds the file's lock.
constexpr int kFileLockWaitMs = 5000;

// An exclusive lock for reading, changing and rewriting `path` while other programs may do the
// same: a lock on the file `path` + ".lock" beside it, held until this object goes (the system
// drops it when the program dies, so a crash never leaves the file locked). The file's folder is
// made first when it is missing (a user's folder on the first save); when it cannot be, the
// error says so and why. Once the lock is held, temporary files that a writer which died left
// beside `path` are removed.
class FileLock {
 public:
  FileLock(const std::string& path, int wait_ms, std::string* error);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace qv
