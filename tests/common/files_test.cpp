#include "common/files.h"
#include "common/says_why.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

struct FileWrites : ::testing::Test {
  fs::path dir;
  std::string path;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("qv_files_" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "data.bin").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Contents() const {
    std::string d;
    ReadWholeFile(path, d);
    return d;
  }
};

// While one holder has the lock nobody else gets it; the waiter is told which file and why.
TEST_F(FileWrites, TheLockIsHeldByOneAtATime) {
  std::string fel;
  {
    FileLock first(path, kFileLockWaitMs, &fel);
    ASSERT_TRUE(first.held()) << fel;
    FileLock second(path, 50, &fel);
    EXPECT_FALSE(second.held());
    EXPECT_NE(fel.find(path), std::string::npos) << fel;
    EXPECT_NE(fel.find("another program"), std::string::npos) << fel;
  }
  FileLock again(path, 50, &fel);
  EXPECT_TRUE(again.held()) << "the lock goes with its holder";
}

// The first save of a user makes the user's folder; where it cannot be made (a read-only home,
// a file in its place), the error names that folder and the system's reason, not the lock file
// that could then not be made in it.
TEST_F(FileWrites, ALockMakesTheFilesFolderOrSaysWhyItCannot) {
  std::string fel;
  const fs::path neu = dir / "home" / ".local" / "share" / "x";
  {
    FileLock lock((neu / "data.bin").string(), 50, &fel);
    EXPECT_TRUE(lock.held()) << fel;
  }
  EXPECT_TRUE(fs::is_directory(neu));

  std::ofstream(dir / "file") << "x";
  struct Fall {
    const char* was;
    fs::path folder;
  };
  std::vector<Fall> fall = {{"a file in its place", dir / "file" / "below"}};
  const fs::path rdonly = dir / "readonly";
  fs::create_directories(rdonly);
  fs::permissions(rdonly, fs::perms::owner_read | fs::perms::owner_exec);
  if (geteuid() != 0) fall.push_back({"a read-only folder above", rdonly / "Quorvane"});  // root writes anyway
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.was);
    fel.clear();
    FileLock lock((f.folder / "data.bin").string(), 50, &fel);
    EXPECT_FALSE(lock.held());
    EXPECT_NE(fel.find("the folder " + f.folder.string() + " could not be made ("), std::string::npos) << fel;
    EXPECT_EQ(fel.find(".lock"), std::string::npos) << fel;
    fel.clear();
    EXPECT_FALSE(MakeFolder(f.folder.string(), &fel));
    EXPECT_NE(fel.find(f.folder.string()), std::string::npos) << fel;
  }
  fs::permissions(rdonly, fs::perms::owner_all);
}

// What a writer that died left beside the file is cleared by the next holder of the lock; other
// files of the folder stay.
TEST_F(FileWrites, TheLocksHolderClearsTemporariesOfADeadWriter) {
  for (const char* n : {"data.bin.tmp", "data.bin.tmp.123.4", "data.bin.tmpx", "other.bin.tmp.1"})
    std::ofstream(dir / n) << "x";
  {
    FileLock lock(path, kFileLockWaitMs, nullptr);
    ASSERT_TRUE(lock.held());
  }
  EXPECT_FALSE(fs::exists(dir / "data.bin.tmp"));
  EXPECT_FALSE(fs::exists(dir / "data.bin.tmp.123.4"));
  EXPECT_TRUE(fs::exists(dir / "data.bin.tmpx"));
  EXPECT_TRUE(fs::exists(dir / "other.bin.tmp.1"));
}

// A replacement keeps the replaced file's permissions; a new file gets the usual ones; a file
// nobody may write is not replaced.
TEST_F(FileWrites, AReplacementKeepsThePermissionsAndAReadOnlyFileStays) {
  ASSERT_TRUE(test::Lyckas(WriteFileAtomic, path, "one"));
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(path).permissions()), 0666 & ~mask);

  for (fs::perms p : {fs::perms::owner_read | fs::perms::owner_write, fs::perms::owner_all | fs::perms::group_read}) {
    fs::permissions(path, p);
    ASSERT_TRUE(test::Lyckas(WriteFileAtomic, path, "two"));
    EXPECT_EQ(fs::status(path).permissions(), p);
    EXPECT_EQ(Contents(), "two");
  }
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::string fel;
  EXPECT_FALSE(WriteFileAtomic(path, "three", &fel));
  EXPECT_NE(fel.find("read-only"), std::string::npos) << fel;
  EXPECT_EQ(Contents(), "two");
  int others = 0;
  for (const auto& e : fs::directory_iterator(dir)) others += e.path() != fs::path(path);
  EXPECT_EQ(others, 0) << "no temporary file left";
}

}  // namespace
}  // namespace qv
