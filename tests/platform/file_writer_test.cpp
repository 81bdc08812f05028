// The writer of the player's files, at once or on its own thread: the newest
// bytes of each path end up on the disk, failures are handed back once.
#include "file_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "player_data.h"

namespace {
namespace fs = std::filesystem;

class FileWriterTest : public testing::TestWithParam<bool> {
 protected:
  // The folder name carries the process id, so test processes running at the same time do not
  // share a folder.
  FileWriterTest() : dir_(fs::temp_directory_path() / ("cv_writer_" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
  }
  ~FileWriterTest() override { fs::remove_all(dir_); }
  std::string Read(const fs::path& path) {
    std::string bytes;
    // Files are read with a cap of 1024 bytes, which is far more than any bytes written here.
    EXPECT_TRUE(ReadSmallFile(path.string(), 1024, &bytes)) << path;
    return bytes;
  }
  fs::path dir_;
};

TEST_P(FileWriterTest, TheNewestBytesOfEachPathLandAndFailuresAreToldOnce) {
  // A true parameter runs the writer in the background and false runs it at once, as named in the
  // instantiation.
  TFileWriter writer(GetParam());
  // A regular file standing where a folder is needed makes the write to blocker/c.txt fail with
  // ENOTDIR.
  std::ofstream(dir_ / "blocker") << "a file where a folder should be";
  // Fifty writes to each of two paths; only the last bytes of each path need to reach the disk.
  for (int n = 0; n < 50; ++n) {
    writer.Write((dir_ / "a.txt").string(), "a" + std::to_string(n));
    writer.Write((dir_ / "b.txt").string(), "b" + std::to_string(n));
  }
  writer.Write((dir_ / "blocker" / "c.txt").string(), "c");
  writer.Finish();
  EXPECT_EQ(Read(dir_ / "a.txt"), "a49");
  EXPECT_EQ(Read(dir_ / "b.txt"), "b49");
  const auto failures = writer.TakeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].path, (dir_ / "blocker" / "c.txt").string());
  EXPECT_EQ(failures[0].error, ENOTDIR);
  // Failures are handed over only once, so a second take is empty.
  EXPECT_TRUE(writer.TakeFailures().empty());
}

TEST_P(FileWriterTest, WritesAskedForBeforeTheEndAreDoneByIt) {
  {
    // The writer is destroyed without calling Finish; the pending write must still reach the file.
    TFileWriter writer(GetParam());
    writer.Write((dir_ / "last.txt").string(), "kept");
  }
  EXPECT_EQ(Read(dir_ / "last.txt"), "kept");
}

INSTANTIATE_TEST_SUITE_P(Modes, FileWriterTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "InBackground" : "AtOnce";
                         });
}  // namespace
