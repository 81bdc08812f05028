#pragma once
// PNG files in and out of TImage, through libpng.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "image.h"

// Larger declared sizes are refused before any pixel memory is allocated.
constexpr int kMaxImageSide = 8192;

struct TImageResult {
  std::shared_ptr<TImage> image;  // null on failure
  std::string error;              // why, when image is null
};

// Loads a PNG file of any colour type, bit depth and interlace method into
// RGBA8: tRNS counts as alpha, samples are taken raw (no gamma), 16-bit samples
// are scaled to 8 bits. An image with no alpha at all is masked: pure black
// becomes transparent, everything else opaque. With centre_handle the handle
// is (width * 0.5, height * 0.5), otherwise (0, 0).
TImageResult LoadImage(const std::string& path, bool centre_handle);
// The same from bytes in memory.
TImageResult LoadImageFromMemory(const void* data, std::size_t size, bool centre_handle);

// Writes RGBA8 pixels as a PNG file; false (and a reason) on failure.
bool SavePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
             std::string* error = nullptr);
