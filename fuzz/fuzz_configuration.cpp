// The configuration reader: the five numbers and the show password as the
// program takes them, from any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace msgshow;
  ConfigurationReader reader(std::string(reinterpret_cast<const char*>(data), size));
  try {
    for (int field = 1; field <= 5; ++field) reader.next_number();
    reader.next_text();
  } catch (const DiskError&) {
  }
  return 0;
}
