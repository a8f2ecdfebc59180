#pragma once

#include <QString>
#include <sys/types.h>
#include <xcb/xcb.h>

// A private Xvfb for the measured programs, and a client connection to it
// that sees every top-level window being mapped. Both programs are measured
// against this one server, so what X costs is the same for both.
class XServer
{
public:
    XServer() = default;
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Starts Xvfb on a display number it picks itself and connects to it.
    // Returns false (with the reason in *error) when that fails.
    bool start(QString *error);

    // ":N", for the DISPLAY of the programs started on this server.
    QString display() const { return display_; }

    // Throws away the events seen so far, so that the next wait only sees
    // windows of the next program.
    void discardEvents();

    // Waits until a top-level window titled title is mapped, up to the
    // monotonic deadline. Returns the window and the monotonic time at which
    // the map was seen, or window 0 on timeout.
    struct Mapped
    {
        xcb_window_t window = 0;
        qint64 seenNs = 0;
    };
    Mapped waitForMap(const QByteArray &title, qint64 deadlineNs);

    // Asks the window to close as a window manager would (WM_DELETE_WINDOW).
    void requestClose(xcb_window_t window);

private:
    QByteArray windowTitle(xcb_window_t window);
    xcb_atom_t atom(const char *name);

    pid_t pid_ = -1;
    QString display_;
    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = 0;
};
