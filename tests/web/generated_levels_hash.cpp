// The generated levels of seeds 0..COUNT-1 at each difficulty as one hash per
// difficulty (FNV-1a over the level files' bytes), built natively and with
// emscripten for node, so a test can compare the two builds' levels:
//   generated_levels_hash --dump-images DATA_DIR OUT   (native only)
//   generated_levels_hash IMAGES COUNT
//   generated_levels_hash IMAGES COUNT DIFFICULTY   (times each seed's best of five)
// The node build has no PNG decoder, so it reads the image set as the native
// build dumped it: per image width, height, handle and pixels.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "level_generator.h"
#include "level_proof.h"

namespace {
std::vector<std::shared_ptr<const TImage>*> Slots(TImageSet& set) {
  return {&set.tiBrickImage,          &set.tiButtonImage,
          &set.tiButtonSelectedImage, &set.tiEnergyImage,
          &set.tiNumberImages[0],     &set.tiNumberImages[1],
          &set.tiNumberImages[2],     &set.ring};
}

bool ReadImages(const std::string& path, TImageSet* set) {
  std::ifstream in(path, std::ios::binary);
  for (std::shared_ptr<const TImage>* slot : Slots(*set)) {
    std::int32_t w = 0, h = 0;
    float hx = 0, hy = 0;
    in.read(reinterpret_cast<char*>(&w), 4).read(reinterpret_cast<char*>(&h), 4);
    in.read(reinterpret_cast<char*>(&hx), 4).read(reinterpret_cast<char*>(&hy), 4);
    if (!in || w < 0 || h < 0 || w > 4096 || h > 4096) return false;
    auto image = std::make_shared<TImage>();
    image->width = w;
    image->height = h;
    image->handle_x = hx;
    image->handle_y = hy;
    image->rgba.resize(std::size_t(w) * std::size_t(h) * 4);
    in.read(reinterpret_cast<char*>(image->rgba.data()), std::streamsize(image->rgba.size()));
    if (!in) return false;
    *slot = std::move(image);
  }
  return true;
}

#ifndef __EMSCRIPTEN__
int DumpImages(const std::string& data, const std::string& out) {
  TImageSet set;
  std::string error;
  if (!LoadImageSet(set, &error, data)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  std::ofstream file(out, std::ios::binary);
  for (std::shared_ptr<const TImage>* slot : Slots(set)) {
    const TImage& image = **slot;
    file.write(reinterpret_cast<const char*>(&image.width), 4);
    file.write(reinterpret_cast<const char*>(&image.height), 4);
    file.write(reinterpret_cast<const char*>(&image.handle_x), 4);
    file.write(reinterpret_cast<const char*>(&image.handle_y), 4);
    file.write(reinterpret_cast<const char*>(image.rgba.data()),
               std::streamsize(image.rgba.size()));
  }
  return file ? 0 : 2;
}
#endif
}  // namespace

int main(int argc, char** argv) {
#ifndef __EMSCRIPTEN__
  if (argc == 4 && std::string(argv[1]) == "--dump-images") return DumpImages(argv[2], argv[3]);
#endif
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: generated_levels_hash IMAGES COUNT [DIFFICULTY]\n");
    return 2;
  }
  TImageSet images;
  if (!ReadImages(argv[1], &images)) {
    std::fprintf(stderr, "cannot read the images from %s\n", argv[1]);
    return 2;
  }
  const std::uint64_t count = std::strtoull(argv[2], nullptr, 10);
  if (argc == 4) {
    // The slowest seed at its best of five: the figure of docs/performance.md.
    const int d = std::atoi(argv[3]);
    double worst = 0, total = 0;
    std::uint64_t worst_seed = 0;
    for (std::uint64_t seed = 0; seed < count; ++seed) {
      double best = 1e9;
      for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        GenerateLevel(images, seed, d);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
      }
      total += best;
      if (best > worst) {
        worst = best;
        worst_seed = seed;
      }
    }
    std::printf("difficulty %d: %llu seeds, mean %.1f ms, worst %.1f ms (seed %llu)\n", d,
                static_cast<unsigned long long>(count), total / double(count), worst,
                static_cast<unsigned long long>(worst_seed));
    return 0;
  }
  for (int d = kEasiestDifficulty; d <= kHardestDifficulty; ++d) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    double worst = 0;
    for (std::uint64_t seed = 0; seed < count; ++seed) {
      const auto start = std::chrono::steady_clock::now();
      const TGeneratedLevel level = GenerateLevel(images, seed, d);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      if (took.count() > worst) worst = took.count();
      std::string bytes = LevelFileBytes(level.bricks);
      bytes += level.proof.cleared ? '+' : '-';
      for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
    }
    std::printf("difficulty %d: %llu seeds, hash %016llx\n", d,
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(hash));
    std::fprintf(stderr, "difficulty %d: worst level and proof %.1f ms (wall clock)\n", d, worst);
  }
  return 0;
}
