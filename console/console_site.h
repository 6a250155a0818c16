#pragma once

#include "console/console_state.h"
#include "console/http_server.h"

namespace msgshow {

// The console's answers: which request reaches which page, who may ask, and
// how large a body each may send. Every page but the login and the stylesheet
// needs a logged-in session, and every POST but the login the session's token.
ServerHandlers console_handlers(ConsoleState& state);

// The session cookie's name.
inline constexpr std::string_view session_cookie_name = "msgshow_session";

// The Set-Cookie value for a session's cookie (empty: the cookie removed).
std::string session_cookie_header(std::string_view cookie, bool tls);

}  // namespace msgshow
