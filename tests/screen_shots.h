#pragma once

// Pictures of a whole screen taken from outside the program: a compositor's
// screenshot (grim's PNG, the weston test module's PPM) or an X server's root
// window, as 0xRRGGBB pixels, for comparing what two display servers show.

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace msgshow {

struct ScreenShot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
  friend bool operator==(const ScreenShot&, const ScreenShot&) = default;
};

inline std::optional<ScreenShot> read_png_shot(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
  ScreenShot shot{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    shot.pixels.push_back((uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2]);
  return shot;
}

// A binary PPM ("P6", 8 bits a colour).
inline std::optional<ScreenShot> read_ppm_shot(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, most = 0;
  if (!(in >> magic >> width >> height >> most) || magic != "P6" || most != 255) return {};
  in.get();
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() != static_cast<size_t>(width) * height * 3) return std::nullopt;
  ScreenShot shot{width, height, {}};
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const auto byte = [&](size_t at) {
      return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]));
    };
    shot.pixels.push_back((byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2));
  }
  return shot;
}

// How many pixels of the two differ; all of them for shots of different sizes.
inline size_t differing_pixels(const ScreenShot& a, const ScreenShot& b) {
  if (a.width != b.width || a.height != b.height) return std::max(a.pixels.size(), b.pixels.size());
  size_t count = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
  return count;
}

inline size_t pixels_of_colour(const ScreenShot& shot, uint32_t rgb) {
  return static_cast<size_t>(std::count(shot.pixels.begin(), shot.pixels.end(), rgb));
}

}  // namespace msgshow
