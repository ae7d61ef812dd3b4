/*
 * Keeps a shared list of key bindings in a root-window property, four 32-bit values to an entry,
 * so that it outlives the process that wrote it. Recording only appends, without a grab. Giving
 * back and reclaiming both go through with_entries, which grabs the server, reads the list and the
 * keyboard map, lets a callback unbind keys and drop entries, and writes the list back. A key is
 * unbound only while the map still shows the recorded keysym on it.
 */
#include "platform/x11/spare_key_record.h"

#include <X11/Xatom.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quillon::platform::x11 {

namespace {

constexpr const char* kProperty = "_QUILLON_SPARE_KEYS";

// The field order is the order in the property; read_entries, write_entries and record_spare_key
// must all agree on it.
struct Entry {
  unsigned long host = 0;
  unsigned long pid = 0;
  unsigned long keycode = 0;
  unsigned long keysym = 0;
};

// The host as a 32-bit FNV-1a hash of its name: pids are only unique on one host.
unsigned long host_tag() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name) != 0) return 0;
  // gethostname may leave a cut name without a terminator, so the last byte is set by hand.
  name[HOST_NAME_MAX] = '\0';
  std::uint32_t hash = 2166136261U;
  for (const char c : std::string_view(name)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619U;
  }
  return hash;
}

unsigned long own_pid() {
  return static_cast<unsigned long>(getpid());
}

bool alive(unsigned long pid) {
  // kill gives 0 and negative pids a special meaning, process groups among them, and a value above
  // INT_MAX could turn negative in the cast.
  if (pid == 0 || pid > static_cast<unsigned long>(INT_MAX)) return false;
  // Signal 0 delivers nothing and only tests for existence. EPERM means that the process exists
  // but belongs to another user, so it counts as alive.
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

Atom property(::Display* display) {
  return XInternAtom(display, kProperty, False);
}

std::vector<Entry> read_entries(::Display* display) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<Entry> out;
  if (XGetWindowProperty(display, DefaultRootWindow(display), property(display), 0, 1 << 16, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) != Success) {
    return out;
  }
  if (data != nullptr && type == XA_CARDINAL && format == 32) {
    // Xlib hands 32-bit items as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    // A trailing partial entry is ignored: a count of 10 yields two entries, and the last two
    // values are dropped.
    for (unsigned long i = 0; i + 4 <= count; i += 4) {
      out.push_back({values[i], values[i + 1], values[i + 2], values[i + 3]});
    }
  }
  if (data != nullptr) XFree(data);
  return out;
}

void write_entries(::Display* display, const std::vector<Entry>& entries) {
  const Window root = DefaultRootWindow(display);
  // An empty list removes the property altogether instead of leaving one of zero length.
  if (entries.empty()) {
    XDeleteProperty(display, root, property(display));
    return;
  }
  std::vector<long> values;
  for (const Entry& e : entries) {
    for (const unsigned long v : {e.host, e.pid, e.keycode, e.keysym}) {
      values.push_back(static_cast<long>(v));
    }
  }
  XChangeProperty(display, root, property(display), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()),
                  static_cast<int>(values.size()));
}

// The key carries nothing again, as the free keys of the server's map do.
void unbind(::Display* display, int keycode) {
  KeySym none = NoSymbol;
  XChangeKeyboardMapping(display, keycode, 1, &none, 1);
}

// Runs edit on the entries and the current keyboard map with the server grabbed, so
// that no other run reads or binds in between.
template <class Edit>
void with_entries(Connection& connection, Edit edit) {
  ::Display* display = connection.display();
  // From here to the ungrab the server handles no other client's requests, so edit should stay
  // short and must not wait for another client.
  XGrabServer(display);
  std::vector<Entry> entries = read_entries(display);
  // This precedes keyboard_map so that the map given to edit reflects the state under the grab,
  // not one from before it.
  connection.owner().keyboard_changed();
  const KeyboardMap& map = connection.keyboard_map();
  if (edit(entries, map)) write_entries(display, entries);
  XUngrabServer(display);
  // The ungrab only sits in Xlib's buffer until it is flushed; the sync sends it, so that other
  // clients can go on.
  XSync(display, False);
  // edit may have unbound keys, so the map read above can be out of date.
  connection.owner().keyboard_changed();
}

}  // namespace

void record_spare_key(::Display* display, int keycode, KeySym keysym) {
  // Appending is one request, which no other client's append can split.
  const long entry[4] = {static_cast<long>(host_tag()), static_cast<long>(own_pid()),
                         static_cast<long>(keycode), static_cast<long>(keysym)};
  // Append mode needs the type and format of the existing property to match, hence XA_CARDINAL and
  // 32 as in write_entries.
  XChangeProperty(display, DefaultRootWindow(display), property(display), XA_CARDINAL, 32,
                  PropModeAppend, reinterpret_cast<const unsigned char*>(entry), 4);
}

void give_back_spare_keys(Connection& connection, const std::map<int, SpareKeys::Use>& bound) {
  const unsigned long host = host_tag();
  const unsigned long pid = own_pid();
  with_entries(connection, [&](std::vector<Entry>& entries, const KeyboardMap& map) {
    for (const auto& [keycode, use] : bound) {
      if (map.bound_to(keycode, use.keysym)) unbind(connection.display(), keycode);
    }
    // The entries go even where the key was left alone, since this process no longer claims it.
    std::erase_if(entries, [&](const Entry& e) { return e.host == host && e.pid == pid; });
    return true;
  });
}

void reclaim_dead_spare_keys(Connection& connection) {
  // Most starts find nothing, and grab nothing.
  if (read_entries(connection.display()).empty()) return;
  const unsigned long host = host_tag();
  const unsigned long pid = own_pid();
  with_entries(connection, [&](std::vector<Entry>& entries, const KeyboardMap& map) {
    std::erase_if(entries, [&](const Entry& e) {
      // Returning false keeps the entry. The pid test before alive keeps this process's own
      // entries without a probe.
      if (e.host != host || e.pid == pid || alive(e.pid)) return false;
      const int keycode = static_cast<int>(e.keycode);
      if (map.bound_to(keycode, static_cast<KeySym>(e.keysym))) {
        unbind(connection.display(), keycode);
      }
      // The entry is dropped whether or not its key was unbound: a key with another binding now
      // belongs to someone else.
      return true;
    });
    return true;
  });
}

}  // namespace quillon::platform::x11
