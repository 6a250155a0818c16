#pragma once

#include "show/show_hooks.h"

namespace msgshow {

// What the kiosk adds to a show, installed by the --quickshow start: the show
// is unattended; between characters the sign's status is kept up and an
// alert that has come interrupts the show; between messages the schedule and
// the show files are followed and an OFF window keeps the screen dark; the
// message read, or why not, goes into the status, and the picture drawn
// becomes the sign's picture.
ShowHooks kiosk_show_hooks();

}  // namespace msgshow
