#pragma once

#include <string>
#include <string_view>

#include "console/http_exchange.h"

namespace msgshow {

// The text with & < > " ' written as HTML entities, safe in an element and
// in a quoted attribute.
std::string html_escaped(std::string_view text);

// The sections of the console, as the navigation names them.
enum class Section { none, fleet, messages, shows, schedules };

// A whole page of the console: the head with the stylesheet, the navigation
// (with the log-out button) when logged in, the title and the body.
// `refresh_seconds` above 0 makes the page load itself again that often.
Response page_response(const Request& request, std::string_view title, Section section,
                       std::string_view body, int refresh_seconds = 0);

// A page that holds a form, with its status (a refused form says why with
// 400 or 409): never kept by a cache, since it may carry the session's token
// and what was typed.
Response form_page_response(const Request& request, std::string_view title, Section section,
                            std::string_view body, int status);

// The hidden field that carries the session's token in every form.
std::string token_field(const Request& request);

// The classes that give an element one of the 16 colours as its text colour
// or its background: "fg3", "bg12".
std::string text_colour_class(int colour);
std::string screen_colour_class(int colour);

// <option>s for the values from..to of a name table, `chosen` selected.
template <typename Names>
std::string options_of(const Names& names, int from, int to, int chosen);
std::string option_html(int value, std::string_view label, bool selected);

template <typename Names>
std::string options_of(const Names& names, int from, int to, int chosen) {
  std::string out;
  for (int k = from; k <= to; ++k)
    out += option_html(k, names[static_cast<size_t>(k)], k == chosen);
  return out;
}

}  // namespace msgshow
