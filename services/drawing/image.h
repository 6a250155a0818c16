#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "services/drawing/geometry.h"
#include "services/drawing/screen.h"
#include "services/files/files.h"

namespace msgshow {

enum class PutMode { as_stored, inverted, exclusive_or };

// 16-bit values an image array of a w by h rectangle takes: 2 + h * 2 * ceil(w / 8).
int image_values(int width, int height);

// Writes the image array of the rectangle (both corners included) into the
// table from `first_element` on: width, height, then per row four bit planes.
// Writes nothing past the end of the table.
void capture_image(const Screen& screen, Rect area, std::vector<int16_t>& table, int first_element);

// Draws the image array found at `first_element` with its top-left pixel at
// (x, y) in the given mode. Pixels off the screen, and data past the end of the
// table, are skipped.
void put_image(Screen& screen, int x, int y, const std::vector<int16_t>& table, int first_element,
               PutMode mode);

// Loads a memory-image file (marker 253, 7-byte header) into the table from
// element 0 on, two bytes per value, low byte first; data beyond the table's
// end is dropped and the rest of the table is left as it was. Throws DiskError
// when the file is missing, its marker is wrong or it is shorter than its header
// says. Shipped data files are looked up beside the program too.
void load_bitmap_file(FileLayer& files, std::string_view name, std::vector<int16_t>& table);

// A screen rectangle saved before a dialog covers it. restore() fills the
// rectangle black and puts the saved image back by exclusive-or, which gives
// back exactly what was there.
class SavedArea {
 public:
  SavedArea(Screen& screen, Rect area);
  void restore();

 private:
  Screen* screen_;
  Rect area_;
  std::vector<int16_t> image_;
};

// The standard dialog: saves `area`, fills it black and draws the outline of
// `frame` in the frame colour. restore() on the result takes it away again.
SavedArea open_dialog_box(Screen& screen, Rect area, Rect frame, int frame_colour);

}  // namespace msgshow
