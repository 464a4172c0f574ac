#pragma once

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 that answers every request with one canned body, after an
// optional delay; or, as a hostile one, never answers, or streams without end and without a
// length. It runs on its own thread, so a synchronous request can reach it.
class LocalRpcServer {
  public:
    enum class Mode { Answer, Silent, Stream };

    explicit LocalRpcServer(QByteArray body, Mode mode = Mode::Answer, int delayMs = 0)
        : body_(std::move(body)), mode_(mode), delayMs_(delayMs) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd_, 8) != 0)
            return;
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LocalRpcServer() {
        stop_ = true;
        if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }

    bool ok() const { return port_ != 0; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/rpc").arg(port_); }

    // Bytes of reply sent so far, and whether the client has hung up on a silent or streaming
    // reply.
    qint64 bytesSent() const { return sent_; }
    bool clientLeft() const { return left_; }

    // Each request as it arrived: head and body together.
    std::vector<QByteArray> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

  private:
    void serve() {
        while (!stop_) {
            const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            QByteArray request;
            char buf[4096];
            // Read the head, then as many body bytes as it announces.
            while (true) {
                const int headEnd = request.indexOf("\r\n\r\n");
                if (headEnd >= 0) {
                    const QByteArray head = request.left(headEnd).toLower();
                    const int at = head.indexOf("content-length:");
                    const int length =
                        at < 0
                            ? 0
                            : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toInt();
                    if (request.size() >= headEnd + 4 + length) break;
                }
                const ssize_t n = ::recv(client, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<int>(n));
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
            }
            if (mode_ == Mode::Silent) {
                waitForHangUp(client);
            } else if (mode_ == Mode::Stream) {
                const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n";
                ::send(client, head.constData(), head.size(), MSG_NOSIGNAL);
                const QByteArray chunk(64 * 1024, 'x');
                while (!stop_) {
                    pollfd p{client, POLLOUT, 0};
                    if (::poll(&p, 1, 20) <= 0) continue;
                    const ssize_t n = ::send(client, chunk.constData(), chunk.size(),
                                             MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (n < 0 && errno == EAGAIN) continue;
                    if (n <= 0) break;
                    sent_ += n;
                }
                left_ = !stop_;
            } else {
                for (int waited = 0; waited < delayMs_ && !stop_; waited += 10)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                const QByteArray reply =
                    "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                    QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
                ::send(client, reply.constData(), reply.size(), MSG_NOSIGNAL);
            }
            ::close(client);
        }
    }

    // Holds the connection open, saying nothing, until the client goes or the server stops.
    void waitForHangUp(int client) {
        while (!stop_) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char c;
                if (::recv(client, &c, 1, 0) <= 0) {
                    left_ = true;
                    return;
                }
            }
        }
    }

    QByteArray body_;
    Mode mode_;
    int delayMs_;
    std::atomic<qint64> sent_{0};
    std::atomic<bool> left_{false};
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<QByteArray> requests_;
};
