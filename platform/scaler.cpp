/*
 * Scales a 32-bit pixel buffer to another size, by nearest pixel at a whole equal factor, else
 * bilinearly. Prepare builds a tap for each destination column and row, a pair of source indices
 * and a weight, once per size pair; Prepare must run before Reach or Scale. Reach turns a changed
 * source rectangle into the destination rectangle it touches. Scale fills that box: each needed
 * source row is filtered across once into a two-row cache, and rows with a weight are blended from
 * two cached rows.
 */
#include "scaler.h"

#include <algorithm>
#include <cstring>

namespace {
// Both pixels' channels at once: red and blue in one word, green in another.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  // Weights are 1/256ths, w being b's share; masking lets red and blue multiply in one word
  // without overlapping, and alpha is forced opaque.
  const std::uint32_t v = 256 - w;
  const std::uint32_t rb = (((a & 0xff00ffu) * v + (b & 0xff00ffu) * w) >> 8) & 0xff00ffu;
  const std::uint32_t g = (((a & 0xff00u) * v + (b & 0xff00u) * w) >> 8) & 0xff00u;
  return 0xff000000u | rb | g;
}
}  // namespace

void TScaler::Prepare(int src_w, int src_h, int dst_w, int dst_h) {
  if (src_w == src_w_ && src_h == src_h_ && dst_w == dst_w_ && dst_h == dst_h_) return;
  src_w_ = src_w, src_h_ = src_h, dst_w_ = dst_w, dst_h_ = dst_h;
  // Nearest only when both axes share one whole factor: 320x240 to 960x720 (3x) is nearest,
  // 320x240 to 800x600 is smoothed.
  smooth_ = !(dst_w % src_w == 0 && dst_h % src_h == 0 && dst_w / src_w == dst_h / src_h);
  MakeTaps(cols_, src_w, dst_w);
  MakeTaps(rows_, src_h, dst_h);
  // New sizes make both cached rows stale.
  for (auto& row : cache_) row.assign(std::size_t(dst_w), 0);
  cached_[0] = cached_[1] = -1;
}

// Destination pixel i samples the source at (i + 1/2) * src / dst - 1/2, in
// 1/256ths; nearest takes the pixel that point falls in.
void TScaler::MakeTaps(std::vector<TTap>& taps, int src, int dst) const {
  taps.resize(std::size_t(dst));
  for (int i = 0; i < dst; ++i) {
    const std::int64_t centre = (2 * std::int64_t(i) + 1) * src;  // over 2 * dst
    if (!smooth_) {
      // For src 2, dst 6: pixels 0 to 2 take source 0, pixels 3 to 5 source 1.
      const int at = int(centre / (2 * std::int64_t(dst)));
      taps[std::size_t(i)] = {at, at, 0};
      continue;
    }
    // For src 2, dst 4: pixel 1 gets at 64, so lo 0, hi 1, weight 64; pixel 0's negative at clamps
    // to source 0, and pixel 3 at the right edge clamps to source 1, both unblended.
    const std::int64_t at = centre * 256 / (2 * std::int64_t(dst)) - 128;
    int lo = int(std::max<std::int64_t>(0, at) >> 8);
    std::uint32_t weight = at < 0 ? 0 : std::uint32_t(at & 255);
    if (lo >= src - 1) lo = src - 1, weight = 0;
    taps[std::size_t(i)] = {lo, std::min(lo + 1, src - 1), weight};
  }
}

TViewRect TScaler::Reach(const TViewRect& src) const {
  // Taps never decrease along the vector, so binary search finds the run of taps with hi at or
  // past from and lo before to.
  auto span = [](const std::vector<TTap>& taps, int from, int to, int* start, int* len) {
    const auto first = std::partition_point(taps.begin(), taps.end(),
                                            [from](const TTap& t) { return t.hi < from; });
    const auto end =
        std::partition_point(first, taps.end(), [to](const TTap& t) { return t.lo < to; });
    *start = int(first - taps.begin());
    *len = int(end - first);
  };
  TViewRect out;
  span(cols_, src.x, src.x + src.w, &out.x, &out.w);
  span(rows_, src.y, src.y + src.h, &out.y, &out.h);
  return out;
}

const std::uint32_t* TScaler::Row(const std::uint32_t* src, int src_pitch, int y, int keep,
                                  const TViewRect& box) {
  for (int k = 0; k < 2; ++k)
    if (cached_[k] == y) return cache_[k].data();
  // Overwrites the slot not holding keep, the partner row the caller still needs for this blend.
  const int k = cached_[0] == keep ? 1 : 0;
  cached_[k] = y;
  const std::uint32_t* line = src + std::size_t(y) * src_pitch;
  std::uint32_t* out = cache_[k].data();
  // Only the box's columns are filtered.
  for (int i = box.x; i < box.x + box.w; ++i) {
    const TTap& t = cols_[std::size_t(i)];
    out[i] = t.weight ? Mix(line[t.lo], line[t.hi], t.weight) : line[t.lo];
  }
  return out;
}

void TScaler::Scale(const std::uint32_t* src, int src_pitch, const TViewRect& box,
                    std::uint32_t* dst, int dst_pitch) {
  // dst_pitch counts bytes, while src_pitch counts pixels.
  auto out_row = [&](int j) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(dst) +
                                            std::size_t(j) * dst_pitch) +
           box.x;
  };
  // Cached rows hold only the last box's columns.
  cached_[0] = cached_[1] = -1;
  for (int j = box.y; j < box.y + box.h; ++j) {
    const TTap& t = rows_[std::size_t(j)];
    std::uint32_t* out = out_row(j);
    // Rows from the same source row (every row but one at a whole scale).
    if (j > box.y && !t.weight && !rows_[std::size_t(j - 1)].weight &&
        rows_[std::size_t(j - 1)].lo == t.lo) {
      std::memcpy(out, out_row(j - 1), std::size_t(box.w) * 4);
      continue;
    }
    // Passing the partner row as keep means fetching b never evicts a.
    const std::uint32_t* a = Row(src, src_pitch, t.lo, t.hi, box) + box.x;
    if (!t.weight) {
      std::memcpy(out, a, std::size_t(box.w) * 4);
      continue;
    }
    const std::uint32_t* b = Row(src, src_pitch, t.hi, t.lo, box) + box.x;
    for (int i = 0; i < box.w; ++i) out[i] = Mix(a[i], b[i], t.weight);
  }
}
