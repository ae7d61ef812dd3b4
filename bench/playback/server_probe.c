// The playback benchmark's X side, on $DISPLAY:
//   server_probe count        counts the device events the server applies (XRecord)
//                             until stdin closes, then prints "motion N", "key_press N",
//                             "key_release N", "button_press N"; "ready 1" once listening
//   server_probe moves N      the raw XTest peer: N moves, one XSync per step
//   server_probe keys N       N key clicks of "a" (press and release), one XSync per step
//   server_probe window       a window over the points played, with the focus, that
//                             asks for no input (so no client reads the events);
//                             "ready 1" once it has the focus, gone when stdin closes
// The raw peers print "seconds S". The moves go to the points the benchmark's
// profile uses, so that every one changes the position.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xproto.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_s(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static long counts[LASTEvent];

static void on_record(XPointer closure, XRecordInterceptData* data) {
  (void)closure;
  if (data->category == XRecordFromServer && data->data_len > 0) {
    const int type = ((const unsigned char*)data->data)[0] & 0x7f;
    if (type < LASTEvent) counts[type]++;
  }
  XRecordFreeData(data);
}

static int count(void) {
  Display* control = XOpenDisplay(NULL);
  Display* data = XOpenDisplay(NULL);
  if (!control || !data) return 1;
  XRecordRange* range = XRecordAllocRange();
  range->device_events.first = KeyPress;
  range->device_events.last = MotionNotify;
  XRecordClientSpec clients = XRecordAllClients;
  XRecordContext context = XRecordCreateContext(control, 0, &clients, 1, &range, 1);
  XSync(control, False);
  if (!XRecordEnableContextAsync(data, context, on_record, NULL)) return 1;
  printf("ready 1\n");
  fflush(stdout);
  struct pollfd fds[2] = {{ConnectionNumber(data), POLLIN, 0}, {0, POLLIN, 0}};
  for (;;) {
    XRecordProcessReplies(data);
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) {
      char buf[64];
      if (read(0, buf, sizeof buf) <= 0) break;
    }
  }
  XRecordDisableContext(control, context);
  XSync(control, False);
  // The rest of the data, up to the end the disable marks.
  for (int i = 0; i < 50; ++i) {
    XRecordProcessReplies(data);
    usleep(2000);
  }
  XRecordFreeContext(control, context);
  printf("motion %ld\nkey_press %ld\nkey_release %ld\nbutton_press %ld\n", counts[MotionNotify],
         counts[KeyPress], counts[KeyRelease], counts[ButtonPress]);
  return 0;
}

static int raw(const char* what, long steps) {
  Display* d = XOpenDisplay(NULL);
  if (!d) return 1;
  const KeyCode a = XKeysymToKeycode(d, XK_a);
  const double t0 = now_s();
  for (long i = 0; i < steps; ++i) {
    if (strcmp(what, "moves") == 0) {
      XTestFakeMotionEvent(d, DefaultScreen(d), 100 + (int)(i % 500), 100 + (int)((i * 7) % 400),
                           CurrentTime);
    } else {
      XTestFakeKeyEvent(d, a, True, CurrentTime);
      XTestFakeKeyEvent(d, a, False, CurrentTime);
    }
    XSync(d, False);
  }
  printf("seconds %.6f\n", now_s() - t0);
  XCloseDisplay(d);
  return 0;
}

static int window(void) {
  Display* d = XOpenDisplay(NULL);
  if (!d) return 1;
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 700, 600, 0, 0, 0);
  XSizeHints hints = {.flags = USPosition | USSize, .x = 0, .y = 0, .width = 700, .height = 600};
  XSetWMNormalHints(d, w, &hints);
  XSelectInput(d, w, StructureNotifyMask);
  XMapRaised(d, w);
  for (XEvent e;;) {
    XNextEvent(d, &e);
    if (e.type == MapNotify) break;
  }
  XSelectInput(d, w, NoEventMask);
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
  printf("ready 1\n");
  fflush(stdout);
  char buf[64];
  while (read(0, buf, sizeof buf) > 0) {
  }
  XCloseDisplay(d);
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 2 && strcmp(argv[1], "window") == 0) return window();
  if (argc >= 2 && strcmp(argv[1], "count") == 0) return count();
  if (argc >= 3 && (strcmp(argv[1], "moves") == 0 || strcmp(argv[1], "keys") == 0)) {
    return raw(argv[1], atol(argv[2]));
  }
  fprintf(stderr, "usage: server_probe count | moves N | keys N | window\n");
  return 2;
}
