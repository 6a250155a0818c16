/*
 * Decodes the start of a named file into the caller's table.
 */
#include "services/drawing/image.h"
#include "services/drawing/memory_image.h"
#include "services/files/files.h"

namespace msgshow {

void load_bitmap_file(FileLayer& files, std::string_view name, std::vector<int16_t>& table) {
  // A temporary returned by the read lasts only until this statement ends.
  decode_memory_image(
      read_file_start(files, name, largest_memory_image_bytes, Lookup::data_fallback), table, name);
}

}  // namespace msgshow
