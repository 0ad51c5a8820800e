// Asks an X11 window to close the way a window manager's close button does:
// a WM_DELETE_WINDOW client message. xdotool's windowclose destroys the
// window instead, which no application sees as a close request.
//
// usage: send_close_request WINDOW-ID   (DISPLAY names the server)

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Waits for a round trip on each call. The 0 is only_if_exists, so the server makes an atom it
// doesn't know yet, and a null reply means an error or a lost connection, turned here into
// XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const unsigned long window = std::strtoul(argv[1], &end, 0);
    // Base 0 takes 0x1a00007 as well as decimal. An end that hasn't moved means no digits, and
    // "12x" stops at the x.
    if (end == argv[1] || *end != '\0' || window == 0) {
        std::fprintf(stderr, "%s: not a window id: %s\n", argv[0], argv[1]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "%s: cannot connect to the X server\n", argv[0]);
        // xcb_connect returns an object even when it fails, and that object still has to be
        // released.
        xcb_disconnect(connection);
        return 1;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    // Tells the server to treat the data as 32-bit words, which it swaps for a client of the other
    // byte order.
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = internAtom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = internAtom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the event goes to the client that created the window.
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&message));
    // Flushes the request and waits for the server's answer, so the message has arrived before the
    // disconnect.
    xcb_generic_error_t* error = xcb_request_check(connection, sent);
    const int status = error == nullptr ? 0 : 1;
    if (error != nullptr) {
        std::fprintf(stderr, "%s: the server refused the message (error %d)\n", argv[0],
                     error->error_code);
    }
    std::free(error);
    xcb_disconnect(connection);
    return status;
}
