// A stream told to report write errors lives on past them; without that
// opt-in a failing write still ends the program (StreamDeathTest).
#include <gtest/gtest.h>

#include <cerrno>

#include "stream.h"

namespace {

TEST(StreamReportTest, AFailedWriteIsKeptAndLaterWritesAreSkipped) {
  auto out = TStream::OpenWrite("/dev/full");
  ASSERT_TRUE(out);
  out->ReportWriteErrors();
  EXPECT_EQ(out->WriteError(), 0);
  // Far more than a buffer holds, so the device refuses during the writes.
  for (int i = 0; i < 100000; ++i) out->WriteInt(i);
  EXPECT_EQ(out->WriteError(), ENOSPC);
  const std::int64_t written = out->Length();
  out->WriteString("more");
  EXPECT_EQ(out->Length(), written);
  EXPECT_EQ(out->WriteError(), ENOSPC);
}

}  // namespace
