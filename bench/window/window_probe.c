/* What the window benchmark can only see from the X server, on $DISPLAY, for the
 * one client window there:
 *
 *   window_probe paint PROGRAM [ARG...]
 *     starts the program, prints "pid N", then "paint MS": the milliseconds from
 *     exec until the window first shows more than one colour (the page's content,
 *     not a flat background). Waits for the program to end.
 *   window_probe stall
 *     pings the window (_NET_WM_PING, which GTK answers on its main loop) again
 *     and again until stdin ends, then prints "stall MS": the longest wait for an
 *     answer, i.e. the longest time the window's main loop was stuck. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static void sleep_ms(long ms) {
  struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&t, NULL);
}

/* The window may unmap or vanish between two requests; that only means "not yet". */
static int ignore_error(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

/* The first managed client window, or None while there is none. */
static Window client_window(Display* display) {
  Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = NULL;
  Window found = None;
  if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 64, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success &&
      data && count > 0) {
    found = ((Window*)data)[0];
  }
  if (data) XFree(data);
  return found;
}

static int shows_content(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
    return 0;
  }
  XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                            (unsigned)attributes.height, AllPlanes, ZPixmap);
  if (!image) return 0;
  unsigned long first = XGetPixel(image, 0, 0);
  int differs = 0;
  for (int y = 0; y < image->height && !differs; y++) {
    for (int x = 0; x < image->width; x++) {
      if (XGetPixel(image, x, y) != first) {
        differs = 1;
        break;
      }
    }
  }
  XDestroyImage(image);
  return differs;
}

static int paint(Display* display, char** argv) {
  double start = now_ms();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv);
    _exit(127);
  }
  printf("pid %d\n", (int)pid);
  fflush(stdout);
  for (;;) {
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      fprintf(stderr, "window_probe: %s ended before it painted\n", argv[0]);
      return 1;
    }
    Window window = client_window(display);
    if (window != None && shows_content(display, window)) break;
    sleep_ms(2);
  }
  printf("paint %.1f\n", now_ms() - start);
  fflush(stdout);
  int status;
  waitpid(pid, &status, 0);
  return 0;
}

static int stall(Display* display) {
  Window window = None;
  while ((window = client_window(display)) == None) sleep_ms(10);
  Window root = DefaultRootWindow(display);
  Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  XSelectInput(display, root, SubstructureNotifyMask);

  double longest = 0;
  long serial = 1;
  struct pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)ping;
    event.xclient.data.l[1] = serial;
    event.xclient.data.l[2] = (long)window;
    double sent = now_ms();
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    int answered = 0;
    while (!answered) {
      while (XPending(display)) {
        XNextEvent(display, &event);
        if (event.type == ClientMessage && event.xclient.message_type == protocols &&
            event.xclient.data.l[0] == (long)ping && event.xclient.data.l[1] == serial) {
          answered = 1;
        }
      }
      if (answered) break;
      poll(fds, 2, 100);
      if (fds[1].revents) {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
          double waiting = now_ms() - sent;
          printf("stall %.1f\n", waiting > longest ? waiting : longest);
          return 0;
        }
      }
    }
    double waited = now_ms() - sent;
    if (waited > longest) longest = waited;
    serial++;
    sleep_ms(1);
  }
}

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "window_probe: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(ignore_error);
  if (argc > 2 && strcmp(argv[1], "paint") == 0) return paint(display, argv + 2);
  if (argc == 2 && strcmp(argv[1], "stall") == 0) return stall(display);
  fprintf(stderr, "usage: window_probe paint PROGRAM [ARG...] | window_probe stall\n");
  return 2;
}
