#pragma once

#include <memory>

#include "editor/editor_state.h"
#include "kiosk/kiosk_state.h"
#include "messages/browser_state.h"
#include "messages/document.h"
#include "messages/message_file.h"
#include "services/drawing/screen.h"
#include "services/files/files.h"
#include "services/platform/platform.h"
#include "services/random.h"
#include "shell/shell_state.h"
#include "show/font_state.h"
#include "show/renderer_state.h"
#include "show/show_hooks.h"
#include "show/show_settings.h"
#include "showsetup/selection_state.h"

namespace msgshow {

// Every program-wide variable, one struct per subsystem. Returning to the main
// menu resets it all with `state = ProgramState{}`.
struct ProgramState {
  ShellState shell;
  Document document;
  ShowSettings show;
  MessageFileCache show_messages;  // the message files the show has read
  RendererState renderer;
  FontState font;
  SelectionState selection;
  EditorState editor;
  BrowserState browser;
  KioskState kiosk;
  ShowHooks show_hooks;  // what the kiosk start adds to the show; none otherwise
};

struct Program;

// A screen entry: draws, polls and hands over to the next entry; never returns.
using Entry = void (*)(Program&);

// Thrown to leave the current screen for the next; caught only by Program::run.
struct HandOver {
  Entry next = nullptr;
};

// Thrown by Program::run when an entry returns instead of handing over: a fault
// of the program, never a way to end it.
struct EntryReturned {};

[[noreturn]] inline void hand_over(Entry next) {
  throw HandOver{next};
}

// The running program: the machine it runs on and everything it holds. The
// screen, the file layer and the random generator outlive state resets.
struct Program {
  explicit Program(Platform& platform_) : platform(platform_) { platform.attach(screen); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Platform& platform;
  Screen screen;
  FileLayer files;
  Random random;
  ProgramState state;

  // Runs `first`, then every entry handed over to, until one ends the program;
  // returns the exit status. The stack never grows across hand-overs. An entry
  // that returns throws EntryReturned.
  int run(Entry first);
};

}  // namespace msgshow
