// Draws the step pictures of the show set-up and the change-message browser's
// picture from their readable descriptions and writes them as memory-image files (marker 253,
// 7-byte header, an image array of four bit planes per row).
//
// usage: make_pictures DESCRIPTION_FOLDER OUTPUT_FOLDER
//
// A description (NAME.txt for NAME.bit) is a list of commands, one a line, in
// screen pixels or text cells; '#' starts a comment:
//   picture X Y W H              the picture's place and size; comes first
//   frame X1 Y1 X2 Y2 COLOUR     a box outline
//   fill X1 Y1 X2 Y2 COLOUR      a filled box
//   line X1 Y1 X2 Y2 COLOUR      a line
//   text ROW COLUMN "..."        8x16 text in the cell (from 1); {N} sets colour N
//   textat X Y "..."             the same at a pixel position
// Text starts in colour 15; black is the background, which exclusive-or leaves
// as it is. The build fails when a picture does not fit the buffer of a record
// that names it, is not at that record's place, leaves its screen's area,
// overlaps another picture of its list, or covers a place where the screen
// writes its own values.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "messages/browser_picture.h"
#include "services/drawing/glyphs.h"
#include "services/drawing/memory_image.h"
#include "services/text/cp437.h"
#include "showsetup/picture_lists.h"

namespace {

using msgshow::Rect;

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Picture {
  std::string file;
  Rect box;  // on the screen
  std::vector<uint8_t> pixels;
  bool placed = false;

  int width() const { return box.x2 - box.x1 + 1; }
  int height() const { return box.y2 - box.y1 + 1; }
  uint8_t& at(int x, int y) {
    return pixels[static_cast<size_t>(y - box.y1) * width() + (x - box.x1)];
  }
  uint8_t at(int x, int y) const {
    return pixels[static_cast<size_t>(y - box.y1) * width() + (x - box.x1)];
  }
};

// The browser's picture alone in a list of its own, checked like the step pictures.
constexpr msgshow::PictureRecord browser_record{
    msgshow::browser_picture::buffer_values - 1, msgshow::browser_picture::file,
    msgshow::browser_picture::x, msgshow::browser_picture::y};

// Every list whose pictures this tool draws and checks.
const std::vector<msgshow::PictureList>& all_picture_lists() {
  static const std::vector<msgshow::PictureList> lists = [] {
    std::vector<msgshow::PictureList> all(msgshow::picture_lists.begin(),
                                          msgshow::picture_lists.end());
    all.push_back({std::span(&browser_record, 1), msgshow::browser_picture::area, {}});
    return all;
  }();
  return lists;
}

bool inside(const Rect& outer, const Rect& inner) {
  return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 &&
         inner.y2 <= outer.y2;
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

std::string describe(const Rect& r) {
  std::ostringstream out;
  out << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ")";
  return out.str();
}

void plot(Picture& picture, int x, int y, int colour) {
  if (x < picture.box.x1 || x > picture.box.x2 || y < picture.box.y1 || y > picture.box.y2) {
    throw Failure("drawing at (" + std::to_string(x) + "," + std::to_string(y) +
                  ") lies outside the picture " + describe(picture.box));
  }
  picture.at(x, y) = static_cast<uint8_t>(colour);
}

void draw_line(Picture& picture, int x1, int y1, int x2, int y2, int colour) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    plot(picture, x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    const int e2 = 2 * error;
    if (e2 >= dy) error += dy, x1 += sx;
    if (e2 <= dx) error += dx, y1 += sy;
  }
}

void draw_text(Picture& picture, int x, int y, const std::string& utf8) {
  const std::string text = msgshow::cp437_from_utf8(utf8);
  int colour = 15;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      const size_t close = text.find('}', i);
      if (close == std::string::npos) throw Failure("a colour {N} is not closed");
      colour = std::stoi(text.substr(i + 1, close - i - 1));
      if (colour < 0 || colour > 15) throw Failure("colour out of range");
      i = close;
      continue;
    }
    const auto& glyph = msgshow::cp437_glyphs[static_cast<uint8_t>(text[i])];
    for (int row = 0; row < 16; ++row)
      for (int bit = 0; bit < 8; ++bit)
        if (glyph[row] & (0x80 >> bit)) plot(picture, x + bit, y + row, colour);
    x += 8;
  }
}

std::string quoted(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  const size_t open = rest.find('"'), close = rest.rfind('"');
  if (open == std::string::npos || close == open) throw Failure("text needs \"...\"");
  return rest.substr(open + 1, close - open - 1);
}

Picture read_description(const std::filesystem::path& path, const std::string& file) {
  std::ifstream in(path);
  if (!in) throw Failure("missing description " + path.string());
  Picture picture{file, {}, {}, false};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    try {
      const size_t comment = line.find('#');
      const std::string command_line =
          line.substr(0, line.find('"') < comment ? std::string::npos : comment);
      std::istringstream words(command_line);
      std::string command;
      if (!(words >> command)) continue;
      if (command != "picture" && !picture.placed) throw Failure("'picture' must come first");
      int a = 0, b = 0, c = 0, d = 0, colour = 0;
      if (command == "picture") {
        if (!(words >> a >> b >> c >> d) || c < 1 || d < 1) throw Failure("picture X Y W H");
        picture.box = {a, b, a + c - 1, b + d - 1};
        picture.pixels.assign(static_cast<size_t>(c) * d, 0);
        picture.placed = true;
      } else if (command == "frame" || command == "fill" || command == "line") {
        if (!(words >> a >> b >> c >> d >> colour)) throw Failure(command + " X1 Y1 X2 Y2 COLOUR");
        if (command == "line") {
          draw_line(picture, a, b, c, d, colour);
        } else if (command == "fill") {
          for (int y = std::min(b, d); y <= std::max(b, d); ++y)
            for (int x = std::min(a, c); x <= std::max(a, c); ++x) plot(picture, x, y, colour);
        } else {
          draw_line(picture, a, b, c, b, colour);
          draw_line(picture, c, b, c, d, colour);
          draw_line(picture, c, d, a, d, colour);
          draw_line(picture, a, d, a, b, colour);
        }
      } else if (command == "text") {
        if (!(words >> a >> b)) throw Failure("text ROW COLUMN \"...\"");
        draw_text(picture, (b - 1) * 8, (a - 1) * 16, quoted(words));
      } else if (command == "textat") {
        if (!(words >> a >> b)) throw Failure("textat X Y \"...\"");
        draw_text(picture, a, b, quoted(words));
      } else {
        throw Failure("unknown command '" + command + "'");
      }
    } catch (const Failure& failure) {
      throw Failure(path.string() + ":" + std::to_string(number) + ": " + failure.what());
    } catch (const std::logic_error&) {
      throw Failure(path.string() + ":" + std::to_string(number) + ": bad number");
    }
  }
  if (!picture.placed) throw Failure(path.string() + ": no 'picture' line");
  return picture;
}

int image_values(const Picture& picture) {
  return 2 + picture.height() * 2 * ((picture.width() + 7) / 8);
}

// Checks the picture against every record that names it and every list it is in.
void check(const Picture& picture, const std::map<std::string, Picture>& all) {
  const std::string name = picture.file + ": ";
  if (!inside(Rect{0, 0, 639, 479}, picture.box)) throw Failure(name + "leaves the screen");
  for (const msgshow::PictureList& list : all_picture_lists()) {
    bool listed = false;
    for (const msgshow::PictureRecord& record : list.records) {
      if (record.file != picture.file) continue;
      listed = true;
      if (record.x != picture.box.x1 || record.y != picture.box.y1) {
        throw Failure(name + "the record puts it at (" + std::to_string(record.x) + "," +
                      std::to_string(record.y) + ")");
      }
      if (image_values(picture) > record.size + 1) {
        throw Failure(name + "needs " + std::to_string(image_values(picture)) +
                      " values, the buffer holds " + std::to_string(record.size + 1));
      }
    }
    if (!listed) continue;
    if (!inside(list.area, picture.box))
      throw Failure(name + "leaves the area its screen clears, " + describe(list.area));
    for (const msgshow::PictureRecord& other : list.records) {
      if (other.file == picture.file) continue;
      if (overlap(picture.box, all.at(std::string(other.file)).box))
        throw Failure(name + "overlaps " + std::string(other.file));
    }
    for (const Rect& value : list.values) {
      if (!overlap(picture.box, value)) continue;
      for (int y = std::max(value.y1, picture.box.y1); y <= std::min(value.y2, picture.box.y2); ++y)
        for (int x = std::max(value.x1, picture.box.x1); x <= std::min(value.x2, picture.box.x2);
             ++x)
          if (picture.at(x, y) != 0)
            throw Failure(name + "covers " + describe(value) + ", where the screen writes");
    }
  }
}

void put16(std::string& bytes, int value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>((value >> 8) & 0xFF);
}

std::string memory_image(const Picture& picture) {
  const int row_bytes = (picture.width() + 7) / 8;
  std::string data;
  put16(data, picture.width());
  put16(data, picture.height());
  for (int y = 0; y < picture.height(); ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int byte = 0; byte < row_bytes; ++byte) {
        int bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = byte * 8 + bit;
          if (x < picture.width() &&
              (picture.pixels[static_cast<size_t>(y) * picture.width() + x] >> plane & 1))
            bits |= 0x80 >> bit;
        }
        data += static_cast<char>(bits);
      }
    }
  }
  if (data.size() > 0xFFFF) throw Failure(picture.file + ": too large for a memory-image file");
  return msgshow::encode_memory_image(data);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_pictures DESCRIPTION_FOLDER OUTPUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path descriptions = argv[1], output = argv[2];
  try {
    std::map<std::string, Picture> pictures;
    for (const msgshow::PictureList& list : all_picture_lists()) {
      for (const msgshow::PictureRecord& record : list.records) {
        const std::string file(record.file);
        if (pictures.count(file)) continue;
        const std::string stem = file.substr(0, file.rfind('.'));
        pictures.emplace(file, read_description(descriptions / (stem + ".txt"), file));
      }
    }
    for (const auto& [file, picture] : pictures) check(picture, pictures);
    for (const auto& [file, picture] : pictures) {
      std::ofstream out(output / file, std::ios::binary);
      out << memory_image(picture);
      if (!out) throw Failure("cannot write " + (output / file).string());
    }
  } catch (const Failure& failure) {
    std::cerr << "make_pictures: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
