#pragma once
// A loopback listener whose accept queue is full: it drops further handshakes, so a connect to
// it hangs until the connecting side gives up. Header-only, POSIX sockets.
#include <QHostAddress>
#include <QTcpSocket>
#include <memory>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class StalledListener {
  public:
    StalledListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) return;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0 || ::listen(fd_, 0) != 0)
            return;
        port_ = ntohs(a.sin_port);
        for (int i = 0; i < 8 && !stalled_; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            s->connectToHost(QHostAddress::LocalHost, port_);
            stalled_ = !s->waitForConnected(300);
            fillers_.push_back(std::move(s));
        }
    }
    ~StalledListener() {
        fillers_.clear();
        if (fd_ >= 0) ::close(fd_);
    }
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    // False where the system completes every loopback handshake (the caller then skips).
    bool stalled() const { return stalled_; }
    quint16 port() const { return port_; }

  private:
    int fd_ = -1;
    quint16 port_ = 0;
    bool stalled_ = false;
    std::vector<std::unique_ptr<QTcpSocket>> fillers_;
};
