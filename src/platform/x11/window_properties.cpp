/*
 * Reads window properties through Xlib and hands them out as plain C++ values, freeing Xlib's
 * buffers on the way. read_property fetches raw data into a Property, whose destructor releases
 * it; the callers check the format before they interpret the bytes. Captions come from the UTF-8
 * property first, with read_wm_name as the fallback that converts older encodings.
 */
#include "platform/x11/window_properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace quillon::platform::x11 {

namespace {
// Longer properties are cut: no window list or caption comes near this.
constexpr long kMaxLongs = 1 << 16;

// Owns the buffer that Xlib allocates. Fill each object once and don't copy it: a second read
// would lose the first buffer, and a copy would free it twice.
struct Property {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned char* data = nullptr;
  ~Property() {
    if (data != nullptr) XFree(data);
  }
};

// When the property has a type other than the one asked for, Xlib still reports Success, with the
// actual type and a count of 0. Callers therefore have to allow for no values.
bool read_property(::Display* display, Window window, Atom property, Atom type, Property& out) {
  unsigned long after = 0;
  const int status = XGetWindowProperty(display, window, property, 0, kMaxLongs, False, type,
                                        &out.type, &out.format, &out.count, &after, &out.data);
  return status == Success && out.data != nullptr && out.type != None;
}

std::string latin1_to_utf8(const unsigned char* text, std::size_t length) {
  std::string out;
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char c = text[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Latin-1 codes equal the first 256 Unicode code points, so two bytes suffice: 0xE9 becomes
      // 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string read_wm_name(::Display* display, Window window, Atom utf8_string) {
  XTextProperty name{};
  if (XGetWMName(display, window, &name) == 0 || name.value == nullptr) return {};
  std::string out;
  if (name.encoding == XA_STRING) {
    out = latin1_to_utf8(name.value, name.nitems);
  } else if (name.encoding == utf8_string) {
    out.assign(reinterpret_cast<const char*>(name.value), name.nitems);
  } else {
    char** list = nullptr;
    int count = 0;
    // A positive result counts characters that could not be converted, and the list is still
    // usable; only negative results are errors.
    if (Xutf8TextPropertyToTextList(display, &name, &list, &count) >= Success && list != nullptr) {
      // Several strings in one property are joined without a separator.
      for (int i = 0; i < count; ++i) out += list[i];
      XFreeStringList(list);
    }
  }
  // Xlib allocated the value, and each branch has copied what it needs by now.
  XFree(name.value);
  return out;
}
}  // namespace

std::optional<std::vector<unsigned long>> read_cardinals(::Display* display, Window window,
                                                         Atom property, Atom type) {
  Property p;
  if (!read_property(display, window, property, type, p) || p.format != 32) return std::nullopt;
  // Xlib hands 32-bit items as longs.
  const auto* values = reinterpret_cast<const unsigned long*>(p.data);
  // The values are copied out because p frees the buffer on return.
  return std::vector<unsigned long>(values, values + p.count);
}

std::string read_caption(::Display* display, Window window, Atom net_wm_name, Atom utf8_string) {
  {
    Property p;
    // An empty _NET_WM_NAME counts as missing, so WM_NAME still gets its chance.
    if (read_property(display, window, net_wm_name, utf8_string, p) && p.format == 8 &&
        p.count > 0) {
      return std::string(reinterpret_cast<const char*>(p.data), p.count);
    }
  }
  return read_wm_name(display, window, utf8_string);
}

std::optional<std::string> read_client_machine(::Display* display, Window window) {
  XTextProperty machine{};
  if (XGetWMClientMachine(display, window, &machine) == 0 || machine.value == nullptr) {
    return std::nullopt;
  }
  // The length comes from nitems, and the bytes are taken as they are, with no conversion of the
  // encoding.
  std::string out(reinterpret_cast<const char*>(machine.value), machine.nitems);
  XFree(machine.value);
  return out;
}

bool on_other_desktop(::Display* display, Window window) {
  // Xlib keeps interned atoms, so asking again costs no round trip; an atom that no
  // window manager made yet does not exist, and nothing is on another desktop.
  const Atom wm_desktop = XInternAtom(display, "_NET_WM_DESKTOP", True);
  const Atom current_desktop = XInternAtom(display, "_NET_CURRENT_DESKTOP", True);
  if (wm_desktop == None || current_desktop == None) return false;
  const auto desktop = read_cardinals(display, window, wm_desktop, XA_CARDINAL);
  const auto current =
      read_cardinals(display, DefaultRootWindow(display), current_desktop, XA_CARDINAL);
  // A window or root without a usable value can't be placed, so it counts as being on the current
  // desktop; the check also guards the front() calls below.
  if (!desktop || desktop->empty() || !current || current->empty()) return false;
  constexpr unsigned long kAllDesktops = 0xFFFFFFFF;
  return desktop->front() != kAllDesktops && desktop->front() != current->front();
}

}  // namespace quillon::platform::x11
