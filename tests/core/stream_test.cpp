/*
 * Tests TStream against small temporary files: little-endian 32-bit integers, fixed-length
 * strings, zero-filled reads past the end, exact end of file, failed opens, truncating writes, and
 * a failing write ending the program.
 */
#include "stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
// Writes the bytes in binary mode under a cv_stream_ name in the temp directory, replacing any
// file of that name, and returns its path.
std::string TempFile(const std::string& name, const std::string& bytes) {
  auto path = std::filesystem::temp_directory_path() / ("cv_stream_" + name);
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  return path.string();
}

TEST(StreamTest, ReadsLittleEndianAndEndsExactly) {
  auto s = TStream::OpenRead(TempFile("le", std::string("\x01\x02\x03\x84", 4) + "ab"));
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->Eof());
  // The first byte is the lowest: 01 02 03 84 gives 0x84030201, negative as a 32-bit value.
  EXPECT_EQ(s->ReadInt(), std::int32_t(0x84030201u));
  EXPECT_EQ(s->ReadString(2), "ab");
  EXPECT_TRUE(s->Eof());
}

TEST(StreamTest, ReadsPastTheEndYieldZeros) {
  auto s = TStream::OpenRead(TempFile("cut", std::string("\x05\x01", 2)));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->ReadInt(), 0x0105);  // a cut integer keeps its bytes low
  EXPECT_TRUE(s->Eof());
  EXPECT_EQ(s->ReadInt(), 0);                         // wholly past the end
  EXPECT_EQ(s->ReadString(3), std::string(3, '\0'));  // keeps its length
  EXPECT_TRUE(s->Eof());
}

TEST(StreamTest, CutStringKeepsItsLength) {
  auto s = TStream::OpenRead(TempFile("str", "Ene"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->ReadString(5), std::string("Ene\0\0", 5));
}

TEST(StreamTest, EmptyAndMissingFiles) {
  auto empty = TStream::OpenRead(TempFile("empty", ""));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->Eof());
  EXPECT_EQ(TStream::OpenRead("/nonexistent/cv/file.dat"), nullptr);
  EXPECT_EQ(TStream::OpenRead(std::filesystem::temp_directory_path().string()), nullptr);
  EXPECT_EQ(TStream::OpenWrite("/nonexistent/cv/file.dat"), nullptr);
}

TEST(StreamTest, WritesRoundTrip) {
  // Pre-filled, so a size of 5 (4 for the integer, 1 for the string) shows that OpenWrite
  // truncates.
  const std::string path = TempFile("write", "old content that must go");
  {
    auto out = TStream::OpenWrite(path);
    ASSERT_TRUE(out);
    out->WriteInt(-2);
    out->WriteString("\xDC");  // one byte per Latin-1 character
    EXPECT_TRUE(out->Close());
  }
  EXPECT_EQ(std::filesystem::file_size(path), 5u);
  auto in = TStream::OpenRead(path);
  EXPECT_EQ(in->ReadInt(), -2);
  EXPECT_EQ(in->ReadString(1), "\xDC");
}

TEST(StreamDeathTest, FailingWriteEndsTheProgram) {
  // 400000 bytes go to a device that refuses every write; the child process must exit with code
  // 255 and print the message.
  EXPECT_EXIT(
      {
        auto out = TStream::OpenWrite("/dev/full");
        for (int i = 0; i < 100000; ++i) out->WriteInt(i);
        out->Close();
      },
      testing::ExitedWithCode(255), "Error writing to stream");
}
}  // namespace
