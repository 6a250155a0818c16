// The show file reader: any bytes give a show that can run or a DiskError, and
// an accepted show is written back into a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "services/files/files.h"
#include "showsetup/show_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace msgshow;
  ShowSettings show;
  try {
    decode_show_file({reinterpret_cast<const char*>(data), size}, show);
  } catch (const DiskError&) {
    return 0;
  }
  if (show.show_names.empty() || show.show_names.size() > static_cast<size_t>(max_show_names))
    std::abort();
  ShowSettings again;
  decode_show_file(encode_show_file(show), again);
  if (again.show_names != show.show_names || again.interval_effect != show.interval_effect ||
      again.show_length_mode != show.show_length_mode || again.show_order != show.show_order)
    std::abort();
  return 0;
}
