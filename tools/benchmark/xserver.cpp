/*
 * Owns a private Xvfb child and a single xcb connection to it. start launches Xvfb with
 * -displayfd, reads the display number it chose from a pipe, connects, and selects substructure
 * notifications on the root window, so that later maps of top-level windows reach this client.
 * start must succeed before any other call. waitForMap scans those events against a monotonic
 * deadline and compares WM_NAME, and requestClose sends the standard delete message. The
 * destructor disconnects and then terminates and reaps the server.
 */
#include "xserver.h"

#include "processclock.h"
#include "spawner.h"

#include <QByteArray>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int XvfbStartTimeoutMs = 20'000;
}

XServer::~XServer()
{
    if (connection_)
        xcb_disconnect(connection_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waiting for the child after SIGTERM reaps it, so the server does not linger as a zombie.
        waitpid(pid_, nullptr, 0);
    }
}

bool XServer::start(QString *error)
{
    // Xvfb writes the display number it chose to this pipe once it accepts
    // clients, so there is neither a guessed number nor a sleep.
    int fds[2];
    if (pipe(fds) != 0) {
        *error = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Only the read end is marked close-on-exec; the write end has to be inherited by Xvfb, which
    // is told its number through -displayfd.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const QStringList args{QStringLiteral("-displayfd"), QString::number(fds[1]),
                           QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")};
    pid_ = Spawner::spawn(QStringLiteral("Xvfb"), args, Spawner::environment({}), error);
    // Closing the parent's write end lets read return 0 if Xvfb dies, which ends the loop early
    // instead of waiting out the 20 s.
    close(fds[1]);
    if (pid_ <= 0) {
        close(fds[0]);
        return false;
    }

    QByteArray number;
    pollfd pfd{fds[0], POLLIN, 0};
    const qint64 deadline = ProcessClock::nowNs() + qint64(XvfbStartTimeoutMs) * 1'000'000;
    // The loop reads until a newline ends the number, and the 100 ms poll lets it recheck the
    // deadline. An error or end of file breaks out and falls through to the failure below.
    while (!number.endsWith('\n') && ProcessClock::nowNs() < deadline) {
        if (poll(&pfd, 1, 100) <= 0)
            continue;
        char buffer[32];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        number.append(buffer, n);
    }
    close(fds[0]);
    if (!number.endsWith('\n')) {
        *error = QStringLiteral("Xvfb did not start (is the package xvfb installed?)");
        return false;
    }
    // For example, "1\n" trimmed becomes the display ":1".
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

    int screenNo = 0;
    connection_ = xcb_connect(display_.toLatin1().constData(), &screenNo);
    if (xcb_connection_has_error(connection_)) {
        *error = QStringLiteral("cannot connect to Xvfb at %1").arg(display_);
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // xcb_connect reports the preferred screen number, so the iterator is advanced that many times
    // to reach that screen's root.
    for (int i = 0; i < screenNo; ++i)
        xcb_screen_next(&it);
    root_ = it.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Substructure notify on the root delivers a MapNotify for each child of the root, which means
    // each top-level window.
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    return true;
}

void XServer::discardEvents()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
        std::free(event);
}

XServer::Mapped XServer::waitForMap(const QByteArray &title, qint64 deadlineNs)
{
    const pollfd idle{xcb_get_file_descriptor(connection_), POLLIN, 0};
    while (true) {
        xcb_generic_event_t *event = xcb_poll_for_event(connection_);
        if (!event) {
            if (xcb_connection_has_error(connection_))
                return {};
            const qint64 left = deadlineNs - ProcessClock::nowNs();
            if (left <= 0)
                return {};
            pollfd pfd = idle;
            // The wait lasts at most 100 ms and never past the deadline, rounded up by 1 ms: 2 500
            // 000 ns left gives 3 ms, and 500 ms left gives 100.
            poll(&pfd, 1, int(std::min<qint64>(left / 1'000'000 + 1, 100)));
            continue;
        }
        // Taken before anything else is asked of the server.
        const qint64 seen = ProcessClock::nowNs();
        // The top bit of response_type marks events delivered through SendEvent; masking it off
        // lets those count as maps too. Override-redirect windows are not matched.
        const bool isMap = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
        const xcb_window_t window = isMap && !map->override_redirect ? map->window : 0;
        std::free(event);
        // windowTitle makes a round trip to the server, which is why seen is read first; events
        // that arrive meanwhile stay queued for the next turn of the loop.
        if (window && windowTitle(window) == title)
            return {window, seen};
    }
}

QByteArray XServer::windowTitle(xcb_window_t window)
{
    const xcb_get_property_cookie_t cookie
        = xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection_, cookie, nullptr);
    if (!reply)
        return {};
    const QByteArray title(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return title;
}

xcb_atom_t XServer::atom(const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
    // A failed request yields XCB_ATOM_NONE; freeing a null reply does nothing.
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

void XServer::requestClose(xcb_window_t window)
{
    // Zero-initialising leaves the unused data words and other fields at 0. Sent with an empty
    // event mask and no propagation, the message goes to the client that created the window.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    xcb_flush(connection_);
}
