#pragma once
// A small HTTP server on this machine's loopback address, for tests of the game's web requests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_http {

/// Answers every request with the reply set by answer() (a whole HTTP response) after its delay, or with
/// the JSON body that answerWith()'s function makes from the request line; an empty reply closes the
/// connection without a word. The server runs on its own thread: what the test sets and reads goes through
/// a lock.
class LoopbackServer {
public:
    std::atomic<int> requests{0};

    void answer(std::string reply, int delayMs = 0) {
        std::lock_guard<std::mutex> l(mutex_);
        reply_ = std::move(reply);
        delayMs_ = delayMs;
    }
    /// Answers each request with a 200 response whose JSON body `body` makes from the request line (on the
    /// server's thread).
    void answerWith(std::function<std::string(const std::string& line)> body) {
        std::lock_guard<std::mutex> l(mutex_);
        bodyFor_ = std::move(body);
    }
    std::string lastRequest() const {
        std::lock_guard<std::mutex> l(mutex_);
        return lastRequest_;
    }
    /// The first line of every request so far, in the order they came.
    std::vector<std::string> requestLines() const {
        std::lock_guard<std::mutex> l(mutex_);
        return lines_;
    }

    LoopbackServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }

    static std::string ok(const std::string& body, int status = 200) {
        return "HTTP/1.1 " + std::to_string(status) +
               " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void serve() {
        while (!stop_) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string req;
            char buf[1024];
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, size_t(n));
            }
            const std::string line = req.substr(0, req.find("\r\n"));
            std::string reply;
            std::function<std::string(const std::string&)> bodyFor;
            int delayMs;
            {
                std::lock_guard<std::mutex> l(mutex_);
                lastRequest_ = req;
                lines_.push_back(line);
                reply = reply_;
                bodyFor = bodyFor_;
                delayMs = delayMs_;
            }
            if (bodyFor) reply = ok(bodyFor(line));
            ++requests;
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            if (!reply.empty()) ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    mutable std::mutex mutex_;
    std::string reply_, lastRequest_;
    std::function<std::string(const std::string&)> bodyFor_;
    std::vector<std::string> lines_;
    int delayMs_ = 0;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace testing_http
