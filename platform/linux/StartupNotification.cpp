// The startup-notification "remove" message: quoted by the protocol's rules and sent in 20-byte
// pieces, each named by a window of its own, to every root window.
#include "platform/linux/StartupNotification.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The bytes of a client message of format 8.
constexpr std::size_t kPiece = 20;

xcb_atom_t AtomOf(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

std::string StartupRemoveMessage(const std::string& id) {
    if (id.find_first_of(" \"\\") == std::string::npos)
        return "remove: ID=" + id;
    std::string quoted = "remove: ID=\"";
    for (const char c : id) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

void CompleteStartup(xcb_connection_t* connection, const std::string& id) {
    if (connection == nullptr || id.empty() || xcb_connection_has_error(connection) != 0)
        return;
    const xcb_atom_t begin = AtomOf(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = AtomOf(connection, "_NET_STARTUP_INFO");
    if (begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE)
        return;
    // The text ends with its zero byte, which the last piece carries.
    const std::string message = StartupRemoveMessage(id);
    const std::size_t size = message.size() + 1;
    for (xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
         screen.rem > 0; xcb_screen_next(&screen)) {
        const xcb_window_t root = screen.data->root;
        // Receivers put the pieces together by this window; it is never shown.
        const xcb_window_t sender = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, sender, root, -100, -100, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        for (std::size_t offset = 0; offset < size; offset += kPiece) {
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 8;
            event.window = sender;
            event.type = offset == 0 ? begin : more;
            std::memcpy(event.data.data8, message.c_str() + offset,
                        std::min(kPiece, size - offset));
            xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                           reinterpret_cast<const char*>(&event));
        }
        xcb_destroy_window(connection, sender);
    }
    xcb_flush(connection);
}
