#include "scaler.h"

#include <algorithm>
#include <cstring>

namespace {
// A pixel's four channels in 16-bit lanes, so one multiply weighs them all.
inline std::uint64_t Spread(std::uint32_t p) {
  return (p & 0x00ff00ffu) | (std::uint64_t(p & 0xff00ff00u) << 24);
}
inline std::uint32_t Pack(std::uint64_t m) {
  return std::uint32_t(m & 0x00ff00ffu) | std::uint32_t((m >> 24) & 0xff00ff00u);
}
// Spread pixels a towards b by w/256.
inline std::uint32_t Mix(std::uint64_t a, std::uint64_t b, std::uint32_t w) {
  return Pack(((a * (256 - w) + b * w) >> 8) & 0x00ff00ff00ff00ffull);
}
// Row a towards row b, byte by byte: the compiler turns this into wide
// vector operations.
void Blend(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b,
           std::uint8_t* __restrict out, int bytes, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  for (int k = 0; k < bytes; ++k) out[k] = std::uint8_t((a[k] * v + b[k] * w) >> 8);
}
}  // namespace

void TScaler::Prepare(int src_w, int src_h, int dst_w, int dst_h) {
  if (src_w == src_w_ && src_h == src_h_ && dst_w == dst_w_ && dst_h == dst_h_) return;
  src_w_ = src_w, src_h_ = src_h, dst_w_ = dst_w, dst_h_ = dst_h;
  smooth_ = !(dst_w % src_w == 0 && dst_h % src_h == 0 && dst_w / src_w == dst_h / src_h);
  MakeTaps(cols_, src_w, dst_w);
  MakeTaps(rows_, src_h, dst_h);
  for (auto& row : cache_) row.assign(std::size_t(dst_w), 0);
  spread_.assign(std::size_t(src_w), 0);
  cached_[0] = cached_[1] = -1;
}

// Destination pixel i samples the source at (i + 1/2) * src / dst - 1/2, in
// 1/256ths; nearest takes the pixel that point falls in.
void TScaler::MakeTaps(std::vector<TTap>& taps, int src, int dst) const {
  taps.resize(std::size_t(dst));
  for (int i = 0; i < dst; ++i) {
    const std::int64_t centre = (2 * std::int64_t(i) + 1) * src;  // over 2 * dst
    if (!smooth_) {
      const int at = int(centre / (2 * std::int64_t(dst)));
      taps[std::size_t(i)] = {at, at, 0};
      continue;
    }
    const std::int64_t at = centre * 256 / (2 * std::int64_t(dst)) - 128;
    int lo = int(std::max<std::int64_t>(0, at) >> 8);
    std::uint32_t weight = at < 0 ? 0 : std::uint32_t(at & 255);
    if (lo >= src - 1) lo = src - 1, weight = 0;
    taps[std::size_t(i)] = {lo, std::min(lo + 1, src - 1), weight};
  }
}

TViewRect TScaler::Reach(const TViewRect& src) const {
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
  const int k = cached_[0] == keep ? 1 : 0;
  cached_[k] = y;
  const std::uint32_t* line = src + std::size_t(y) * src_pitch;
  std::uint32_t* out = cache_[k].data();
  if (!smooth_) {
    for (int i = box.x; i < box.x + box.w; ++i) out[i] = line[cols_[std::size_t(i)].lo];
    return out;
  }
  // Each source pixel is spread once, though about two outputs use it.
  const int first = cols_[std::size_t(box.x)].lo, last = cols_[std::size_t(box.x + box.w - 1)].hi;
  for (int x = first; x <= last; ++x) spread_[std::size_t(x)] = Spread(line[x]);
  for (int i = box.x; i < box.x + box.w; ++i) {
    const TTap& t = cols_[std::size_t(i)];
    out[i] = Mix(spread_[std::size_t(t.lo)], spread_[std::size_t(t.hi)], t.weight);
  }
  return out;
}

void TScaler::Scale(const std::uint32_t* src, int src_pitch, const TViewRect& box,
                    std::uint32_t* dst, int dst_pitch) {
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
    const std::uint32_t* a = Row(src, src_pitch, t.lo, t.hi, box) + box.x;
    if (!t.weight) {
      std::memcpy(out, a, std::size_t(box.w) * 4);
      continue;
    }
    const std::uint32_t* b = Row(src, src_pitch, t.hi, t.lo, box) + box.x;
    Blend(reinterpret_cast<const std::uint8_t*>(a), reinterpret_cast<const std::uint8_t*>(b),
          reinterpret_cast<std::uint8_t*>(out), box.w * 4, t.weight);
  }
}
