// Holds the X clipboard with the text of a file, as a spreadsheet holds it after Ctrl+C, until
// it is ended: the owner the clipboard tests paste from. A text larger than one piece is handed
// over in increments (the INCR protocol of X selections), as spreadsheets hand large tables
// over. It says "ready" on its output once the clipboard is its own.
// Usage: vortela_clipboard_owner <file> [piece bytes, 65536 unless given]
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r != nullptr ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(r);
  return a;
}

// A transfer in increments: what the requestor's property receives next.
struct Transfer {
  xcb_atom_t type = 0;
  std::size_t sent = 0;
  bool done = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: vortela_clipboard_owner <file> [piece bytes]\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "vortela_clipboard_owner: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t piece = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 65536;

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fputs("vortela_clipboard_owner: no X display\n", stderr);
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    screen->root_visual, 0, nullptr);
  const xcb_atom_t clipboard = atom(c, "CLIPBOARD"), targets = atom(c, "TARGETS"), incr = atom(c, "INCR"),
                   utf8 = atom(c, "UTF8_STRING"), plainUtf8 = atom(c, "text/plain;charset=utf-8");
  const std::vector<xcb_atom_t> offered = {targets, utf8, plainUtf8};
  xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
  const bool owns = owner != nullptr && owner->owner == window;
  std::free(owner);
  if (!owns) {
    std::fputs("vortela_clipboard_owner: the clipboard was not taken\n", stderr);
    return 1;
  }
  std::fputs("ready\n", stdout);
  std::fflush(stdout);

  std::map<std::pair<xcb_window_t, xcb_atom_t>, Transfer> transfers;
  while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(e, std::free);
    switch (e->response_type & 0x7F) {
      case XCB_SELECTION_REQUEST: {
        const auto* r = reinterpret_cast<xcb_selection_request_event_t*>(e);
        const xcb_atom_t property = r->property == XCB_ATOM_NONE ? r->target : r->property;
        xcb_selection_notify_event_t reply{};
        reply.response_type = XCB_SELECTION_NOTIFY;
        reply.time = r->time;
        reply.requestor = r->requestor;
        reply.selection = r->selection;
        reply.target = r->target;
        reply.property = property;
        if (r->target == targets) {
          xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, property, XCB_ATOM_ATOM, 32,
                              static_cast<std::uint32_t>(offered.size()), offered.data());
        } else if (r->target == utf8 || r->target == plainUtf8) {
          if (text.size() <= piece) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, property, r->target, 8,
                                static_cast<std::uint32_t>(text.size()), text.data());
          } else {
            // In increments: the requestor deletes each piece to ask for the next.
            const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, r->requestor, XCB_CW_EVENT_MASK, &events);
            const auto size = static_cast<std::uint32_t>(text.size());
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, property, incr, 32, 1, &size);
            transfers[{r->requestor, property}] = Transfer{r->target};
          }
        } else {
          reply.property = XCB_ATOM_NONE;
        }
        xcb_send_event(c, 0, r->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&reply));
        xcb_flush(c);
        break;
      }
      case XCB_PROPERTY_NOTIFY: {
        const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
        if (p->state != XCB_PROPERTY_DELETE) break;
        const auto it = transfers.find({p->window, p->atom});
        if (it == transfers.end()) break;
        Transfer& t = it->second;
        const std::size_t n = std::min(piece, text.size() - t.sent);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, p->window, p->atom, t.type, 8, static_cast<std::uint32_t>(n),
                            text.data() + t.sent);
        t.sent += n;
        // The empty piece after the last one ends the transfer.
        if (n == 0) transfers.erase(it);
        xcb_flush(c);
        break;
      }
      case XCB_SELECTION_CLEAR: xcb_disconnect(c); return 0;
      default: break;
    }
  }
  xcb_disconnect(c);
  return 0;
}
