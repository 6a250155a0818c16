// Draws every glyph of the four fonts, through the program's own font loading
// and glyph drawing, onto a picture for a person to look at: per font five
// Normal rows of codes 32 to 175, then a sample at Normal and Double size.
// Grey lines mark the baseline and the top of the capitals.
//
// usage: font_sheet DATA_DIR OUTPUT.ppm
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "services/drawing/drawing.h"
#include "services/drawing/screen.h"
#include "services/platform/sdl/frame.h"
#include "show/font.h"

namespace {

using namespace msgshow;

constexpr int band = 48;
constexpr int glyph_cell = 20;
constexpr int first_code = 32;
constexpr int last_code = 175;
constexpr int per_row = 32;
constexpr int baseline_row = 35;
constexpr int cap_top_row = 4;

void draw_text_line(Screen& screen, const FontState& font, std::string_view text, int y, int h) {
  for (size_t i = 0; i < text.size(); ++i) {
    draw_glyph(screen, font, static_cast<unsigned char>(text[i]), static_cast<int>(i) * glyph_cell,
               y, h);
  }
}

void guides(Screen& screen, int y, int h) {
  set_text_colours(screen, 7, 15);
  draw_line(screen, 0, y + h * baseline_row, screen_width - 1, y + h * baseline_row);
  draw_line(screen, 0, y + h * cap_top_row, screen_width - 1, y + h * cap_top_row);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: font_sheet DATA_DIR OUTPUT.ppm\n";
    return 2;
  }
  FileLayer files;
  files.working_directory = argv[1];
  std::vector<uint8_t> picture;
  for (int number = 1; number <= 4; ++number) {
    FontState font;
    try {
      load_font(files, number, font);
    } catch (const DiskError& e) {
      std::cerr << "font_sheet: " << e.message << "\n";
      return 1;
    }
    auto screen = std::make_unique<Screen>();
    fill_box(*screen, {0, 0, screen_width - 1, screen_height - 1}, 15);
    for (int code = first_code; code <= last_code; ++code) {
      const int i = code - first_code;
      const int y = (i / per_row) * band + 1;
      if (i % per_row == 0) guides(*screen, y, 1);
      set_text_colours(*screen, 0, 15);
      draw_glyph(*screen, font, code, (i % per_row) * glyph_cell, y, 1);
    }
    const int sample_y = 5 * band;
    guides(*screen, sample_y + 3, 2);
    set_text_colours(*screen, 1, 15);
    draw_text_line(*screen, font,
                   "Caf\x82 \x9c"
                   "4.50 Open 9-5 \xae\xa4o\xaf",
                   sample_y + 3, 2);
    guides(*screen, sample_y + 2 * band + 1, 1);
    set_text_colours(*screen, 4, 15);
    draw_text_line(*screen, font, "The quick brown fox jumps: 1/2 \xab\xac",
                   sample_y + 2 * band + 1, 1);
    guides(*screen, sample_y + 3 * band + 1, 1);
    set_text_colours(*screen, 2, 15);
    draw_text_line(*screen, font, "WELCOME TO OUR SHOP! \x8e\x99\x9a\x90\xa5\x80 \xa8?\xad!",
                   sample_y + 3 * band + 1, 1);
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) {
        const uint32_t rgb = standard_palette[screen->pixel(x, y) & 15];
        picture.push_back((rgb >> 16) & 0xFF);  // the palette holds alpha above red
        picture.push_back((rgb >> 8) & 0xFF);
        picture.push_back(rgb & 0xFF);
      }
    }
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << "P6\n" << screen_width << " " << 4 * screen_height << "\n255\n";
  out.write(reinterpret_cast<const char*>(picture.data()),
            static_cast<std::streamsize>(picture.size()));
  return out ? 0 : 1;
}
