// The console's form decoding: any body gives a refusal or fields whose names
// and values, encoded again, decode to themselves; the editor and show pages
// make a message or a show of any such form without failing, and every name
// the rules let through is a plain one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/form_fields.h"
#include "console/http_exchange.h"
#include "console/message_form.h"
#include "console/request_names.h"
#include "console/show_form.h"
#include "messages/message_file.h"

namespace {

using namespace msgshow;

void check(bool ok) {
  if (!ok) std::abort();
}

bool plain(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos && name != "." && name != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const std::optional<FormFields> form = decode_form(body, 64);
  if (!form) return 0;
  check(form->fields.size() <= 64);
  std::string again;
  for (const auto& [name, value] : form->fields) {
    if (!again.empty()) again += '&';
    again += url_segment(name) + "=" + url_segment(value);
    for (const std::string* text : {&name, &value}) {
      for (auto rule :
           {request_message_name, request_show_file, request_schedule_file, request_sign_name})
        if (const auto accepted = rule(*text)) check(plain(*accepted));
    }
  }
  const std::optional<FormFields> decoded = decode_form(again, 64);
  check(decoded && decoded->fields == form->fields);

  const EditedMessage message = edited_message_from_form(*form);
  const ComposedEdit composed = compose_edited_message(message);
  if (composed.faults.empty())
    check(encode_message_file(composed.document).size() <= largest_message_file_bytes);
  (void)show_from_form(*form);
  return 0;
}
