// The alert-file reader: any bytes give an alert or a fault, never both; an
// alert names a message and signs by their rules, and written again it reads
// back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kiosk/alert_file.h"
#include "services/text/name_rules.h"

namespace {

using namespace msgshow;

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const AlertReading reading = read_alert_text(text);
  check(reading.alert.has_value() == reading.fault.empty());
  if (!reading.alert) return 0;
  const Alert& alert = *reading.alert;
  check(is_valid_message_name(alert.message));
  for (const std::string& sign : alert.signs) check(is_sign_name(sign));
  const AlertReading again = read_alert_text(alert_file_text(alert));
  check(again.alert.has_value());
  check(*again.alert == alert);
  return 0;
}
