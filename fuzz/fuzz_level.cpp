// The level loader takes any bytes: no crash, no hang, and memory bounded by
// the file's size plus one string length limit.
#include <cstddef>
#include <cstdint>

#include "brick.h"
#include "headless_backend.h"
#include "level_file.h"
#include "mem_file.h"
#include "platform.h"

namespace {
constexpr std::size_t kMaxStringLength = std::size_t(1) << 20;
// The shortest record that still makes a brick: a length of 3 and "New";
// whatever follows may be cut off and reads as zero.
constexpr std::size_t kShortestRecord = 7;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TMemFile file;
  static THeadlessBackend backend;
  static TPlatform platform(backend);
  file.Fill(data, size);

  TPlayfield field(platform);
  LoadLevelFile(field, file.Path());

  std::size_t bricks = 0;
  for (auto brick : field.tlBrickList.ObjectEnumerator()) {
    if (!brick || brick->sFraction.size() > kMaxStringLength) __builtin_trap();
    ++bricks;
  }
  if (bricks > (size + kShortestRecord - 1) / kShortestRecord) __builtin_trap();
  return 0;
}
