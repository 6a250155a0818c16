// The status-file reader: any bytes give a damaged file or a status whose
// values are on one line and whose time of writing reads as a time; a status
// written again reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kiosk/sign_status.h"
#include "services/text/json_text.h"
#include "services/time/local_time_text.h"

namespace {

using namespace msgshow;

void check(bool ok) {
  if (!ok) std::abort();
}

bool on_one_line(const std::string& value) {
  for (char c : value)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto status = read_status_text(text);
  if (!status) return 0;
  check(parse_iso_time(status->written).has_value());
  for (const std::string* value :
       {&status->sign, &status->show, &status->message, &status->problem, &status->written}) {
    check(on_one_line(*value));
    const std::string json = json_string(*value);
    check(json.size() >= 2 && json.front() == '"' && json.back() == '"');
  }
  const auto again = read_status_text(status_file_text(*status));
  check(again.has_value());
  check(status_file_text(*again) == status_file_text(*status));
  return 0;
}
