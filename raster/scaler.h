#pragma once
// Scales canvas pixels into a window's: sharp (nearest) at whole-number
// scales, smooth (bilinear) at any other. The tables are made when a size
// changes, so scaling a frame allocates nothing.
#include <cstdint>
#include <vector>

#include "view.h"

class TScaler {
 public:
  // Ready for src_w x src_h pixels onto dst_w x dst_h; cheap when unchanged.
  void Prepare(int src_w, int src_h, int dst_w, int dst_h);
  bool Smooth() const { return smooth_; }
  // The destination box whose pixels depend on the source box.
  TViewRect Reach(const TViewRect& src) const;
  // Fills the destination box from src (0xAARRGGBB words, src_pitch words a
  // row). dst is the destination's top-left pixel, dst_pitch bytes a row.
  void Scale(const std::uint32_t* src, int src_pitch, const TViewRect& box, std::uint32_t* dst,
             int dst_pitch);

 private:
  // A destination pixel mixes source pixels lo and hi, weight/256 of hi.
  struct TTap {
    int lo, hi;
    std::uint32_t weight;
  };
  void MakeTaps(std::vector<TTap>& taps, int src, int dst) const;
  // Source row y scaled across the box's columns, kept in one of two rows;
  // the row keep stays cached.
  const std::uint32_t* Row(const std::uint32_t* src, int src_pitch, int y, int keep,
                           const TViewRect& box);

  int src_w_ = 0, src_h_ = 0, dst_w_ = 0, dst_h_ = 0;
  bool smooth_ = false;
  std::vector<TTap> cols_, rows_;
  std::vector<std::uint32_t> cache_[2];
  std::vector<std::uint64_t> spread_;  // one source row, channels apart
  int cached_[2] = {-1, -1};
};
