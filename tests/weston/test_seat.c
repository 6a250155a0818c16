/* A weston module for the tests: a seat with a keyboard on a compositor that
 * has none (the headless backend), driven by lines written to the FIFO named
 * by MSGSHOW_WESTON_CONTROL:
 *
 *     press CODE    release CODE   (evdev key codes, as in linux/input-event-codes.h)
 *     close         the compositor asks every toplevel to close
 *     unfullscreen  the compositor takes the first toplevel out of full screen
 *     state         writes "fullscreen N" for the first toplevel to MSGSHOW_WESTON_STATE
 *     shot PATH     writes the first output's pixels to PATH as a binary PPM
 *     grab X Y W H PATH  writes that rectangle of the first output to PATH as
 *                   raw 0xAARRGGBB pixels (made whole under another name first)
 *     log PATH      appends to PATH, and forgets, what happened since the last
 *                   log: "press NS", "commit NS" (a surface committed) and
 *                   "frame NS" (an output repainted), on CLOCK_MONOTONIC
 *
 * Loaded with weston --modules=/path/to/msgshow_weston_test_seat.so. */

#include <fcntl.h>
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Exported by libweston for its back-ends, declared in a header it does not install. */
int weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec, const char* seat_name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

enum happening { pressed, committed, repainted };

struct moment {
  enum happening what;
  struct timespec when;
};

#define MOST_MOMENTS 65536

struct test_seat {
  struct weston_compositor* compositor;
  struct weston_seat seat;
  int control;
  char line[256];
  size_t length;
  struct moment moments[MOST_MOMENTS];
  size_t moment_count;
  struct wl_listener surface_created;
  struct wl_listener output_created;
};

/* The listener of one surface's commits, or of one output's repaints. */
struct watch {
  struct test_seat* test;
  struct wl_listener happened;
  struct wl_listener destroyed;
  enum happening what;
};

static void note(struct test_seat* test, enum happening what) {
  if (test->moment_count == MOST_MOMENTS) return;
  test->moments[test->moment_count].what = what;
  clock_gettime(CLOCK_MONOTONIC, &test->moments[test->moment_count].when);
  ++test->moment_count;
}

static void on_happened(struct wl_listener* listener, void* data) {
  struct watch* watch = wl_container_of(listener, watch, happened);
  (void)data;
  note(watch->test, watch->what);
}

static void on_destroyed(struct wl_listener* listener, void* data) {
  struct watch* watch = wl_container_of(listener, watch, destroyed);
  (void)data;
  wl_list_remove(&watch->happened.link);
  wl_list_remove(&watch->destroyed.link);
  free(watch);
}

static void watch_signal(struct test_seat* test, struct wl_signal* happened,
                         struct wl_signal* destroyed, enum happening what) {
  struct watch* watch = calloc(1, sizeof *watch);
  if (watch == NULL) return;
  watch->test = test;
  watch->what = what;
  watch->happened.notify = on_happened;
  watch->destroyed.notify = on_destroyed;
  wl_signal_add(happened, &watch->happened);
  wl_signal_add(destroyed, &watch->destroyed);
}

static void on_surface_created(struct wl_listener* listener, void* data) {
  struct test_seat* test = wl_container_of(listener, test, surface_created);
  struct weston_surface* surface = data;
  watch_signal(test, &surface->commit_signal, &surface->destroy_signal, committed);
}

static void on_output_created(struct wl_listener* listener, void* data) {
  struct test_seat* test = wl_container_of(listener, test, output_created);
  struct weston_output* output = data;
  watch_signal(test, &output->frame_signal, &output->destroy_signal, repainted);
}

static void write_log(struct test_seat* test, const char* path) {
  static const char* const names[] = {"press", "commit", "frame"};
  FILE* out = fopen(path, "a");
  if (out == NULL) return;
  for (size_t i = 0; i < test->moment_count; ++i) {
    const struct moment* m = &test->moments[i];
    fprintf(out, "%s %lld\n", names[m->what],
            (long long)m->when.tv_sec * 1000000000LL + m->when.tv_nsec);
  }
  fclose(out);
  test->moment_count = 0;
}

static struct weston_desktop_surface* first_toplevel(struct weston_compositor* compositor) {
  struct weston_view* view;
  wl_list_for_each(view, &compositor->view_list, link) {
    struct weston_desktop_surface* desktop = weston_surface_get_desktop_surface(view->surface);
    if (desktop != NULL) return desktop;
  }
  return NULL;
}

/* The first output as the renderer shows it (weston --use-pixman), as a PPM. */
static void write_shot(struct weston_compositor* compositor, const char* path) {
  struct weston_output* output;
  wl_list_for_each(output, &compositor->output_list, link) {
    const int width = output->current_mode->width;
    const int height = output->current_mode->height;
    uint32_t* pixels = calloc((size_t)width * height, sizeof *pixels);
    FILE* out = fopen(path, "wb");
    if (pixels != NULL && out != NULL &&
        compositor->renderer->read_pixels(output, PIXMAN_a8r8g8b8, pixels, 0, 0, width, height) ==
            0) {
      fprintf(out, "P6\n%d %d\n255\n", width, height);
      for (size_t i = 0; i < (size_t)width * height; ++i) {
        const unsigned char rgb[3] = {pixels[i] >> 16, pixels[i] >> 8, pixels[i]};
        fwrite(rgb, 1, 3, out);
      }
    }
    if (out != NULL) fclose(out);
    free(pixels);
    return;
  }
}

static void write_grab(struct weston_compositor* compositor, const char* command) {
  unsigned x, y, width, height;
  char path[200];
  struct weston_output* output;
  if (sscanf(command, "grab %u %u %u %u %199s", &x, &y, &width, &height, path) != 5) return;
  wl_list_for_each(output, &compositor->output_list, link) {
    char partial[220];
    uint32_t* pixels = calloc((size_t)width * height, sizeof *pixels);
    snprintf(partial, sizeof partial, "%s.partial", path);
    FILE* out = fopen(partial, "wb");
    if (pixels != NULL && out != NULL &&
        compositor->renderer->read_pixels(output, PIXMAN_a8r8g8b8, pixels, x, y, width, height) ==
            0) {
      fwrite(pixels, sizeof *pixels, (size_t)width * height, out);
    }
    if (out != NULL) fclose(out);
    rename(partial, path);
    free(pixels);
    return;
  }
}

static void run_command(struct test_seat* test, const char* command) {
  struct timespec now;
  unsigned code = 0;
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (sscanf(command, "press %u", &code) == 1) {
    note(test, pressed);
    notify_key(&test->seat, &now, code, WL_KEYBOARD_KEY_STATE_PRESSED, STATE_UPDATE_AUTOMATIC);
  } else if (sscanf(command, "release %u", &code) == 1) {
    notify_key(&test->seat, &now, code, WL_KEYBOARD_KEY_STATE_RELEASED, STATE_UPDATE_AUTOMATIC);
  } else if (strcmp(command, "close") == 0) {
    struct weston_view* view;
    wl_list_for_each(view, &test->compositor->view_list, link) {
      struct weston_desktop_surface* desktop = weston_surface_get_desktop_surface(view->surface);
      if (desktop != NULL) weston_desktop_surface_close(desktop);
    }
  } else if (strcmp(command, "unfullscreen") == 0) {
    struct weston_desktop_surface* desktop = first_toplevel(test->compositor);
    if (desktop != NULL) {
      weston_desktop_surface_set_fullscreen(desktop, false);
      weston_desktop_surface_set_size(desktop, 0, 0);
    }
  } else if (strncmp(command, "grab ", 5) == 0) {
    write_grab(test->compositor, command);
  } else if (strncmp(command, "log ", 4) == 0) {
    write_log(test, command + 4);
  } else if (strncmp(command, "shot ", 5) == 0) {
    write_shot(test->compositor, command + 5);
  } else if (strcmp(command, "state") == 0) {
    const char* path = getenv("MSGSHOW_WESTON_STATE");
    struct weston_desktop_surface* desktop = first_toplevel(test->compositor);
    FILE* out = path != NULL ? fopen(path, "w") : NULL;
    if (out != NULL) {
      fprintf(out, "fullscreen %d\n",
              desktop != NULL ? (int)weston_desktop_surface_get_fullscreen(desktop) : -1);
      fclose(out);
    }
  }
}

static int on_control(int fd, uint32_t mask, void* data) {
  struct test_seat* test = data;
  char bytes[256];
  ssize_t got;
  (void)mask;
  while ((got = read(fd, bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < got; ++i) {
      if (bytes[i] == '\n') {
        test->line[test->length] = '\0';
        run_command(test, test->line);
        test->length = 0;
      } else if (test->length + 1 < sizeof test->line) {
        test->line[test->length++] = bytes[i];
      }
    }
  }
  return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
  const char* control = getenv("MSGSHOW_WESTON_CONTROL");
  struct test_seat* test = calloc(1, sizeof *test);
  (void)argc;
  (void)argv;
  if (test == NULL || control == NULL) return -1;
  test->compositor = compositor;
  /* Read and write, so the FIFO never reads as closed between writers. */
  test->control = open(control, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (test->control < 0) return -1;
  test->surface_created.notify = on_surface_created;
  wl_signal_add(&compositor->create_surface_signal, &test->surface_created);
  test->output_created.notify = on_output_created;
  wl_signal_add(&compositor->output_created_signal, &test->output_created);
  struct weston_output* output;
  wl_list_for_each(output, &compositor->output_list, link)
      watch_signal(test, &output->frame_signal, &output->destroy_signal, repainted);
  weston_seat_init(&test->seat, compositor, "msgshow-test");
  weston_seat_init_keyboard(&test->seat, NULL);
  wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), test->control,
                       WL_EVENT_READABLE, on_control, test);
  return 0;
}
