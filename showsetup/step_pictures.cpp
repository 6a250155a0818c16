/*
 * Loads the picture files of a set-up screen one after another and puts them on the screen by
 * exclusive-or. The variant that clears first gives them a black ground, on which they show in
 * their own colours.
 */
#include "showsetup/step_pictures.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/drawing/image.h"

namespace msgshow {

void draw_step_pictures(Program& program, const PictureList& list, int count) {
  // A count larger than the list is cut to the list's length, so the index stays within the
  // records.
  const int drawn = std::min<int>(count, static_cast<int>(list.records.size()));
  for (int i = 0; i < drawn; ++i) {
    const PictureRecord& record = list.records[i];
    std::vector<int16_t> buffer(static_cast<size_t>(record.size) + 1);
    try {
      load_bitmap_file(program.files, record.file, buffer);
    } catch (const DiskError&) {
      // A DiskError from loading skips this picture before anything of it is drawn; the next ones
      // still follow.
      continue;
    }
    put_image(program.screen, record.x, record.y, buffer, 0, PutMode::exclusive_or);
  }
}

void show_step_pictures(Program& program, const PictureList& list, int count) {
  fill_box(program.screen, list.area, colours::black);
  draw_step_pictures(program, list, count);
}

}  // namespace msgshow
