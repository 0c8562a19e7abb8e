/*
 * Tests with plain sockets, before Qt starts, whether the display named by the environment accepts
 * a connection. CanShowWindows picks X or Wayland from QT_QPA_PLATFORM, or tries X and then
 * Wayland when that variable is unset. X addresses come from DISPLAY, and Wayland sockets from
 * WAYLAND_DISPLAY and XDG_RUNTIME_DIR. Each probe holds its descriptor in a CSocket, which closes
 * it when it goes out of scope, so every return path releases it.
 */
#include "shell/DisplayCheck.h"

#include <QDir>
#include <QLibraryInfo>
#include <QRegularExpression>

#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A remote display that does not answer within this time counts as gone.
constexpr int kConnectTimeoutMs = 2000;

class CSocket {
public:
    explicit CSocket(int fd) : m_fd(fd) {}
    ~CSocket() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// `abstractName` puts the path in the abstract namespace, where X servers
// listen first on Linux.
bool ConnectsToUnixSocket(const QByteArray& path, bool abstractName) {
    // The address is zero-filled, so with offset 1 the first byte of sun_path stays zero, which
    // marks an abstract name.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const qsizetype offset = abstractName ? 1 : 0;
    if (path.isEmpty() || path.size() + offset >= qsizetype(sizeof address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path + offset, path.constData(), size_t(path.size()));
    const CSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // An abstract name is counted without a terminating zero and a file path with one: for the
    // 17-byte "/tmp/.X11-unix/X0" both come to the header plus 18.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstractName ? 0 : 1));
    return socket.Get() >= 0 && connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), length) == 0;
}

bool ConnectsToTcp(const QByteArray& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.constData(), QByteArray::number(port).constData(), &hints, &found) != 0) {
        return false;
    }
    bool connected = false;
    for (addrinfo* a = found; a != nullptr && !connected; a = a->ai_next) {
        // Non-blocking, so an address that never answers costs at most kConnectTimeoutMs before
        // the next one is tried.
        const CSocket socket(::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol));
        if (socket.Get() < 0) {
            continue;
        }
        if (connect(socket.Get(), a->ai_addr, a->ai_addrlen) == 0) {
            connected = true;
            break;
        }
        pollfd waiting{socket.Get(), POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        // errno is read straight after connect. The connection counts only if the socket became
        // writable within the timeout and SO_ERROR then reports no error.
        connected = errno == EINPROGRESS && poll(&waiting, 1, kConnectTimeoutMs) == 1 &&
                    getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    freeaddrinfo(found);
    return connected;
}

// DISPLAY is [host]:number[.screen]; no host (or "unix") means the local
// socket of that number, any other host its TCP port 6000 + number.
bool XDisplayAnswers(const QString& display) {
    // The host part is greedy, so the number is taken after the last colon; a value that does not
    // match, including an empty one, counts as no display.
    static const QRegularExpression form(QStringLiteral("^(.*):(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch match = form.match(display);
    if (!match.hasMatch()) {
        return false;
    }
    const QString host = match.captured(1);
    const int number = match.captured(2).toInt();
    if (host.isEmpty() || host == QLatin1String("unix")) {
        // Example: ":0" or "unix:0" probes the abstract name and then the file /tmp/.X11-unix/X0,
        // while "box:1.0" probes TCP port 6001 on box.
        const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
        return ConnectsToUnixSocket(path, true) || ConnectsToUnixSocket(path, false);
    }
    return ConnectsToTcp(host.toLocal8Bit(), 6000 + number);
}

bool WaylandPluginInstalled() {
    // Looks in Qt's platforms plugin folder for any file whose name starts with libqwayland.
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

bool WaylandDisplayAnswers(const QProcessEnvironment& environment) {
    const QString display = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
    if (display.isEmpty()) {
        return false;
    }
    // A relative name is taken inside XDG_RUNTIME_DIR: "wayland-0" becomes that folder plus
    // "/wayland-0", or just "/wayland-0" when the variable is unset.
    const QString path = QDir::isAbsolutePath(display)
                             ? display
                             : environment.value(QStringLiteral("XDG_RUNTIME_DIR")) + QLatin1Char('/') + display;
    return ConnectsToUnixSocket(QFile::encodeName(path), false);
}

bool XAnswers(const QProcessEnvironment& environment) {
    return XDisplayAnswers(environment.value(QStringLiteral("DISPLAY")));
}

} // namespace

bool CanShowWindows(const QProcessEnvironment& environment) {
    const QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    // These are prefix tests, so values that add options after "xcb" or "wayland" still match.
    if (platform.startsWith(QLatin1String("xcb"))) {
        return XAnswers(environment);
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        return WaylandDisplayAnswers(environment);
    }
    if (!platform.isEmpty()) {
        return true; // offscreen, vnc, a framebuffer...: the user chose one that needs no display
    }
    // Wayland is tried only when X does not answer and Qt has a Wayland platform plugin.
    return XAnswers(environment) || (WaylandPluginInstalled() && WaylandDisplayAnswers(environment));
}

QString NoDisplayMessage() {
    return QStringLiteral("skelvar: no display found (DISPLAY and WAYLAND_DISPLAY are unset or do not answer); "
                          "use 'skelvar --export png FILE...' to render mockups without a window.");
}
