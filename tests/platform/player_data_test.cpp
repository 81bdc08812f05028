// The player's data folder: where it is, and writes that never damage what
// was kept before.
#include "player_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "file_size_limit.h"
#include "sync_watch.h"

namespace {
namespace fs = std::filesystem;

// One row of the folder table: the two environment values handed to PlayerDataFolderFrom, with a
// null pointer standing for an unset variable, and the exact folder it must return; the last two
// rows expect an empty result because neither value is a usable absolute path.
struct TFolderCase {
  const char* xdg;
  const char* home;
  const char* folder;
};

TEST(PlayerDataTest, FolderFollowsXdgDataHomeThenHome) {
  // Read down the rows: the first value is used only when it is set, non-empty and absolute,
  // otherwise the second with /.local/share is used, and chromavolley is appended in both cases.
  const TFolderCase cases[] = {
      {"/x/data", "/home/p", "/x/data/chromavolley"},
      {nullptr, "/home/p", "/home/p/.local/share/chromavolley"},
      {"", "/home/p", "/home/p/.local/share/chromavolley"},
      {"relative/data", "/home/p", "/home/p/.local/share/chromavolley"},
      {"/x/data", nullptr, "/x/data/chromavolley"},
      {"relative/data", nullptr, ""},
      {nullptr, "", ""},
  };
  // The failure message prints "(unset)" in place of a null pointer, since streaming a null const
  // char* is undefined, so a failing row can still be told apart.
  for (const TFolderCase& c : cases)
    EXPECT_EQ(PlayerDataFolderFrom(c.xdg, c.home), c.folder)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

class PlayerDataFiles : public ::testing::Test {
 protected:
  // Each test gets its own folder under the system temporary directory, named by process id and
  // test name, so parallel runs and tests never share files; it is removed first in case an
  // earlier crashed run left it behind.
  PlayerDataFiles()
      : dir_(fs::temp_directory_path() /
             ("player_data_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~PlayerDataFiles() override { fs::remove_all(dir_); }

  // Reads through the code under test with a 1 MiB cap, and a failed read records a non-fatal
  // failure naming the path; the string then comes back empty, as the missing-file test shows
  // ReadSmallFile clears it.
  static std::string Read(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(ReadSmallFile(path.string(), 1 << 20, &bytes)) << path;
    return bytes;
  }
  // Counts every entry, hidden ones included, so a leftover temporary file beside the target would
  // raise the count above 1.
  int FilesIn(const fs::path& folder) const {
    return int(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  fs::path dir_;
};

TEST_F(PlayerDataFiles, FirstWriteMakesPrivateFoldersAndLaterWritesReplace) {
  const fs::path file = dir_ / "a" / "b" / "Level" / "Level3.dat";
  ASSERT_EQ(WriteFileAtomically(file.string(), "first"), 0);
  EXPECT_EQ(Read(file), "first");
  for (const fs::path& folder : {dir_ / "a", dir_ / "a" / "b", dir_ / "a" / "b" / "Level"}) {
    struct stat info;
    // The three folders did not exist before the write, so WriteFileAtomically must have made each
    // of them; & 0777 keeps only the permission bits, dropping the file-type bits from st_mode.
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }
  struct stat info;
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the file is the player's alone too";
  // The second, longer content must replace the first whole, with no bytes of "first" left at the
  // end.
  ASSERT_EQ(WriteFileAtomically(file.string(), "second, longer"), 0);
  EXPECT_EQ(Read(file), "second, longer");
  EXPECT_EQ(FilesIn(file.parent_path()), 1) << "no temporary file left behind";
}

TEST_F(PlayerDataFiles, AFailedWriteReturnsTheReasonAndKeepsTheOldFile) {
  struct TFailure {
    const char* name;
    fs::path kept;  // a file that was there before, alone in its folder
    fs::path file;  // what is written
    int error;
    std::function<std::shared_ptr<void>()> limit;
  };
  // In the first row a plain file sits where a folder of the path must be, so making the folders
  // fails with ENOTDIR; in the second a 3-byte file size limit is in force while 100 bytes are
  // written, giving EFBIG.
  const TFailure failures[] = {
      {"a file in the folder's place", dir_ / "blocked" / "chromavolley",
       dir_ / "blocked" / "chromavolley" / "Level" / "Level1.dat", ENOTDIR, [] { return nullptr; }},
      {"a full disk", dir_ / "full" / "progress.txt", dir_ / "full" / "progress.txt", EFBIG,
       [] { return std::make_shared<TFileSizeLimit>(3); }},
  };
  for (const TFailure& f : failures) {
    SCOPED_TRACE(f.name);
    fs::create_directories(f.kept.parent_path());
    std::ofstream(f.kept) << "kept";
    {
      // The guard is null for the first row, so no limit applies; the inner block ends the size
      // limit before Read and FilesIn run, so they are not affected by it.
      auto guard = f.limit();
      EXPECT_EQ(WriteFileAtomically(f.file.string(), std::string(100, 'x')), f.error);
    }
    EXPECT_EQ(Read(f.kept), "kept");
    EXPECT_EQ(FilesIn(f.kept.parent_path()), 1) << "no temporary file left behind";
  }
}

// A power cut must find the old file or the new one whole, never an empty
// one: the new bytes are flushed before they take the file's place.
TEST_F(PlayerDataFiles, TheNewBytesAreOnTheDiskBeforeTheyReplaceTheFile) {
  const fs::path file = dir_ / "progress.txt";
  std::ofstream(file) << "old";
  // The watch is set up on the path before the write so that it sees every sync the write makes;
  // the failure message prints how many it recorded.
  TSyncWatch watch(file.string());
  ASSERT_EQ(WriteFileAtomically(file.string(), "new bytes"), 0);
  EXPECT_EQ(Read(file), "new bytes");
  EXPECT_TRUE(watch.FlushedBeforeReplacing("new bytes", "old")) << watch.Syncs().size();
}

TEST_F(PlayerDataFiles, ReadSmallFileRefusesMissingAndOversizedFiles) {
  std::string bytes = "stale";
  // A missing file gives false and clears the string, so "stale" becomes empty rather than
  // surviving the failed read.
  EXPECT_FALSE(ReadSmallFile((dir_ / "missing").string(), 10, &bytes));
  EXPECT_EQ(bytes, "");
  std::ofstream(dir_ / "big") << std::string(11, 'x');
  // The size cap includes its limit: 11 bytes are refused with a cap of 10 and read in full with a
  // cap of 11.
  EXPECT_FALSE(ReadSmallFile((dir_ / "big").string(), 10, &bytes));
  EXPECT_TRUE(ReadSmallFile((dir_ / "big").string(), 11, &bytes));
  EXPECT_EQ(bytes, std::string(11, 'x'));
}

TEST_F(PlayerDataFiles, SettingsRoundTripAndSkipWhatIsNotAnEntry) {
  const std::string path = (dir_ / "settings.txt").string();
  EXPECT_TRUE(ReadSettings(path).empty());
  // The key with a newline in it is not written, while the entry with an empty value is written
  // and read back.
  ASSERT_EQ(WriteSettings(path, {{"assists", "on"}, {"empty", ""}, {"bad\nkey", "x"}}), 0);
  EXPECT_EQ(ReadSettings(path), (TSettings{{"assists", "on"}, {"empty", ""}}));
  // ReadSettings skips the comment, the line without '=' and the entry with an empty key; it
  // splits at the first '=', so "k=v=w" gives key k and value v=w, drops the \r before the
  // newline, and still reads the last line although it has no newline.
  std::ofstream(path) << "# note\nno equals sign\n=anonymous\nk=v=w\r\nlast=1";
  EXPECT_EQ(ReadSettings(path), (TSettings{{"k", "v=w"}, {"last", "1"}}));
}
}  // namespace
