#pragma once

#include "console/console_state.h"
#include "console/http_exchange.h"

namespace msgshow {

// Every page of the console: made from the request and the folder.
using Page = Response (*)(ConsoleState&, const Request&);

// login_page.cpp
Response login_page(ConsoleState& state, const Request& request);
Response log_in(ConsoleState& state, const Request& request);
Response log_out(ConsoleState& state, const Request& request);
Response stylesheet_file(ConsoleState& state, const Request& request);

// fleet_page.cpp
Response fleet_page(ConsoleState& state, const Request& request);
Response sign_picture(ConsoleState& state, const Request& request);

// alert_page.cpp: the folder's alert, given and ended from the fleet.
Response alert_form_page(ConsoleState& state, const Request& request);
Response give_alert_action(ConsoleState& state, const Request& request);
Response end_alert_action(ConsoleState& state, const Request& request);
// The fleet page's card of the alert: the one in force, if any, with its
// End button, and the way to give one.
std::string alert_card(FileLayer& files, const Request& request);

// message_list_page.cpp
Response message_list_page(ConsoleState& state, const Request& request);
Response message_picture(ConsoleState& state, const Request& request);

// message_editor_page.cpp
Response message_editor_page(ConsoleState& state, const Request& request);
Response new_message_page(ConsoleState& state, const Request& request);
Response editor_action(ConsoleState& state, const Request& request);
Response preview_picture(ConsoleState& state, const Request& request);

// message_deletion_page.cpp
Response delete_question_page(ConsoleState& state, const Request& request);
Response delete_message(ConsoleState& state, const Request& request);

// show_pages.cpp
Response show_list_page(ConsoleState& state, const Request& request);
Response show_editor_page(ConsoleState& state, const Request& request);
Response new_show_page(ConsoleState& state, const Request& request);
Response save_show(ConsoleState& state, const Request& request);

// schedule_pages.cpp
Response schedule_list_page(ConsoleState& state, const Request& request);
Response schedule_editor_page(ConsoleState& state, const Request& request);
Response new_schedule_page(ConsoleState& state, const Request& request);
Response save_schedule(ConsoleState& state, const Request& request);

// A page saying a request was refused or went wrong, with a way back.
Response problem_page(const Request& request, int status, std::string_view title,
                      std::string_view text);

}  // namespace msgshow
