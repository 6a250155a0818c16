// The configuration reader: the five numbers and the show password as the
// program takes them, with the password's checks, from any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace msgshow;
  try {
    show_password_of(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const DiskError&) {
  }
  return 0;
}
