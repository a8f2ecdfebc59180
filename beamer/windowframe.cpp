#include "windowframe.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// Title bars of the usual desktops are 24 to 40 px high and their borders
// a few pixels wide.
constexpr QMargins assumedFrame{8, 40, 8, 8};

// A window manager answers within milliseconds; one that does not answer
// at all must not hold up the start for long.
constexpr int answerTimeoutMs = 500;

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window's property, empty when it has none of that
// type.
std::vector<uint32_t> property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

void setProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                 const std::vector<uint32_t> &values)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, name, type, 32,
                        static_cast<uint32_t>(values.size()), values.data());
}

// Asks an EWMH window manager for the frame of a window of kalmora's kind
// before any window is shown (_NET_REQUEST_FRAME_EXTENTS): an unmapped
// normal window of fixed size, for which many window managers leave out
// the resize handle.
QMargins askWindowManager(xcb_connection_t *connection, xcb_window_t root, const QSize &window)
{
    const xcb_atom_t frameExtents = atom(connection, "_NET_FRAME_EXTENTS");
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0,
                      static_cast<uint16_t>(std::max(window.width(), 1)),
                      static_cast<uint16_t>(std::max(window.height(), 1)), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    setProperty(connection, probe, atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                {atom(connection, "_NET_WM_WINDOW_TYPE_NORMAL")});
    // WM_NORMAL_HINTS: flags (program-specified minimum and maximum size),
    // four unused fields, then the minimum and maximum size.
    const auto width = static_cast<uint32_t>(window.width());
    const auto height = static_cast<uint32_t>(window.height());
    std::vector<uint32_t> sizeHints(18, 0);
    sizeHints[0] = (1u << 4) | (1u << 5);
    sizeHints[5] = sizeHints[7] = width;
    sizeHints[6] = sizeHints[8] = height;
    setProperty(connection, probe, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, sizeHints);

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe;
    request.type = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);

    // Qt reads the connection's events on its own thread, so the answer is
    // read as the property, not waited for as an event.
    std::vector<uint32_t> extents;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        extents = property(connection, probe, frameExtents, XCB_ATOM_CARDINAL);
        if (extents.size() == 4 || waited.elapsed() > answerTimeoutMs)
            break;
        QThread::msleep(5);
    }
    xcb_destroy_window(connection, probe);
    xcb_flush(connection);
    if (extents.size() != 4)
        return assumedFrame;
    // Left, right, top, bottom.
    return {static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
            static_cast<int>(extents[3])};
}
} // namespace

QMargins windowManagerFrame(const QSize &window)
{
    // Other platforms than xcb may offer an X connection too (offscreen does,
    // for OpenGL), but their windows are not framed by its window manager.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !connection)
        return assumedFrame;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    // A running EWMH window manager names a window of its own that names
    // itself; a stale name left by one that has ended does not.
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<uint32_t> manager = property(connection, root, check, XCB_ATOM_WINDOW);
    if (manager.empty() || property(connection, manager[0], check, XCB_ATOM_WINDOW) != manager)
        return {};

    const std::vector<uint32_t> supported =
        property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (std::find(supported.begin(), supported.end(), atom(connection, "_NET_REQUEST_FRAME_EXTENTS"))
        == supported.end())
        return assumedFrame;
    return askWindowManager(connection, root, window);
}
