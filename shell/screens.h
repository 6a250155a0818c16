#pragma once

// Every screen entry of the program, by the folder that holds it. An entry
// draws, polls and hands over to the next entry (hand_over in program.h); it
// never returns. Folders reach each other's screens through this header only.

#include "shell/program.h"

namespace msgshow {

// --- shell/ ---

// Title screen and key gate, then offer_recovered_message when the editor left
// a copy of unsaved changes, else enter_main_menu.
[[noreturn]] void run_startup(Program& program);
// Says that the editor left a copy of unsaved changes and offers to open it
// (open_recovered_message) or throw it away (enter_main_menu); a damaged copy
// is reported and set aside (enter_main_menu).
[[noreturn]] void offer_recovered_message(Program& program);
// Resets all state, reads the configuration, paints the menu art, then run_main_menu.
[[noreturn]] void enter_main_menu(Program& program);
// Logo and highlight; a choice leads to start_show_selection, change_messages,
// create_message or show_exit_screen.
[[noreturn]] void run_main_menu(Program& program);
// The exit screen; Esc ends the program with status 0.
[[noreturn]] void show_exit_screen(Program& program);
// msgshow --setup: the set-up form on the configuration as it stands; the
// program ends when the form does (status 0).
[[noreturn]] void run_setup_only(Program& program);

// --- showsetup/ ---

// Step 1 from the menu: enter_show_order, start_quick_show or enter_main_menu.
[[noreturn]] void start_show_selection(Program& program);
// Step 1 again from Step 2, with its list, marks and window as they were.
[[noreturn]] void return_to_show_selection(Program& program);
// Step 2, the order: enter_show_length, or back to return_to_show_selection.
[[noreturn]] void enter_show_order(Program& program);
// Step 3, the length: enter_time_entry, enter_count_entry or enter_show_pause.
[[noreturn]] void enter_show_length(Program& program);
// Step 3's hours and minutes: enter_show_pause.
[[noreturn]] void enter_time_entry(Program& program);
// Step 3's count: enter_show_pause.
[[noreturn]] void enter_count_entry(Program& program);
// Step 4, the pause: enter_show_effect.
[[noreturn]] void enter_show_pause(Program& program);
// Step 5, the effect: enter_show_summary (straight on when there is no pause).
[[noreturn]] void enter_show_effect(Program& program);
// Step 6, the summary, where every show ends: start_show, back a step, or the menu.
[[noreturn]] void enter_show_summary(Program& program);
// F10 on Step 1: reads the show file, then start_show.
[[noreturn]] void start_quick_show(Program& program);
// Sets the show state, then run_show.
[[noreturn]] void start_show(Program& program);

// --- show/ ---

// Message after message: enter_show_summary at its end or when the password
// gate stops it (enter_main_menu for a sign that never read a show).
[[noreturn]] void run_show(Program& program);

// --- messages/ ---

// Menu choice 2, the change-message browser: edit_loaded_message, deletion, or the menu.
[[noreturn]] void change_messages(Program& program);
// The browser's listing, also after a deletion and from the editor: loading, deletion, the menu.
[[noreturn]] void enter_message_listing(Program& program);

// --- editor/ ---

// Menu choice 3, a new message: the editor's art and defaults, the master format screen.
[[noreturn]] void create_message(Program& program);
// From the browser with a message loaded: start_editor without the master format screen.
[[noreturn]] void edit_loaded_message(Program& program);
// The master format screen, from create_message and the editor's Shift+F8: start_editor.
[[noreturn]] void show_master_format(Program& program);
// A recovered message in the document: start_editor on the line it was edited at.
[[noreturn]] void open_recovered_message(Program& program);
// The text entry editor on line 1.
[[noreturn]] void start_editor(Program& program);
// After the full-screen preview or a failed save: back into the editor.
[[noreturn]] void resume_editor(Program& program);

}  // namespace msgshow
