#include "common/files.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace fs = std::filesystem;

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string SystemError() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The prefix of the temporary files of `path`: "<name>.tmp", then a dot and a number of the
// writing program and of its write.
std::string TempPrefix(const std::string& path) { return path + ".tmp"; }

// A new temporary file beside `path` that no other writer uses, created with the permissions
// a new file gets (the umask applies).
int CreateTemp(const std::string& path, std::string& tmp) {
  static std::atomic<unsigned> counter{0};
  for (int tries = 0; tries < 100; ++tries) {
    tmp = TempPrefix(path) + "." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The folder's entry of the renamed file reaches the disk too.
void SyncFolder(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

std::string FindFileNoCase(const std::string& dir, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    return {};
  std::error_code ec;
  fs::path exact = fs::path(dir) / name;
  if (fs::is_regular_file(exact, ec)) return exact.string();
  std::string want = Lower(name);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (Lower(it->path().filename().string()) == want && it->is_regular_file(ec))
      return it->path().string();
  }
  return {};
}

bool ReadWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + path;
    return false;
  };
  // The replacement keeps the old file's permissions; a file nobody may write stays as it is
  // (the rename would replace it even so, and for root the write would succeed anyway).
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0))
    return fail("the file is read-only");

  std::string tmp;
  int fd = CreateTemp(path, tmp);
  if (fd < 0) return fail("cannot create a temporary file (" + SystemError() + ") for");
  bool ok = !exists || ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && WriteAll(fd, data);
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    std::remove(tmp.c_str());
    return fail("cannot write");
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return fail("cannot replace");
  }
  SyncFolder(path);
  return true;
}

bool MakeFolder(const std::string& dir, std::string* error) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  fs::create_directories(dir, ec);
  if (!ec && fs::is_directory(dir, ec)) return true;
  if (error) *error = "the folder " + dir + " could not be made (" + (ec ? ec.message() : "a file is in its place") + ")";
  return false;
}

FileLock::FileLock(const std::string& path, int wait_ms, std::string* error) {
  const std::string lock = path + ".lock";
  // Without its folder, the lock's own error ("No such file or directory") would hide why.
  if (const fs::path folder = fs::path(path).parent_path(); !folder.empty() && !MakeFolder(folder.string(), error))
    return;
  int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (error) *error = "cannot create the lock file (" + SystemError() + "): " + lock;
    return;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      if (error) *error = "cannot lock (" + SystemError() + "): " + path;
      ::close(fd);
      return;
    }
    if (std::chrono::steady_clock::now() >= until) {
      if (error)
        *error = "another program is using the file and did not let go of it within " +
                 std::to_string((wait_ms + 999) / 1000) + " seconds: " + path;
      ::close(fd);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  fd_ = fd;

  // Only the lock's holder writes: a temporary file of this path now is a dead writer's.
  const fs::path p(path);
  const std::string prefix = TempPrefix(p.filename().string());
  std::error_code ec;
  for (fs::directory_iterator it(p.parent_path().empty() ? fs::path(".") : p.parent_path(), ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == prefix || name.rfind(prefix + ".", 0) == 0) fs::remove(it->path(), ec);
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace qv
