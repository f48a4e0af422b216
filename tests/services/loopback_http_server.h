/*
 * Accepts connections on one thread and hands each to a worker thread, which reads a single
 * request, records it, copies the route for its path and plays that route out before closing.
 * Tests script the routes, point the client at Url() and then read back what arrived. Routes,
 * recorded requests and the release flag are shared under one mutex, while the connection counters
 * are atomics. One condition variable serves both the tests waiting for requests and the workers
 * waiting for Release().
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace PJ::Helper::Test {

// An HTTP/1.1 server on 127.0.0.1 (port chosen by the system) for the tests, answering each path by
// its route script. Runs on threads of its own; stopped by its destructor.
class LoopbackHttpServer {
public:
    // The fields combine in a fixed order: the delay, then the hang, then the silent close, and
    // only then an answer. `oversized` replaces `body` when it is not zero, and `redirect`
    // replaces `status`.
    struct Route {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        int delay_ms = 0;
        bool trickle = false;    // one byte at a time, 1 ms apart
        bool hang = false;       // no answer until Release() or the client closes
        bool close_silently = false;
        bool truncated = false;  // Content-Length larger than the body
        size_t oversized = 0;    // a body of this many bytes
        std::string redirect;    // a 302 to this address
    };

    struct Request {
        std::string method;
        std::string path;
        std::string query;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };

    LoopbackHttpServer() {
        listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_fd_, 16);
        // Port 0 made the system pick a free port, so the real number has to be read back from the
        // socket.
        socklen_t len = sizeof addr;
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, because the thread uses the listening socket straight away.
        accept_thread_ = std::thread([this] { AcceptLoop(); });
    }

    // The order matters. The flag ends the accept loop and the hanging workers; the accept thread
    // is joined first because it alone adds to `workers_`, so the list can then be walked without
    // the lock; the socket closes once nobody polls it.
    ~LoopbackHttpServer() {
        stopping_ = true;
        Release();
        accept_thread_.join();
        for (auto& t : workers_) t.join();
        ::close(listen_fd_);
    }

    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Replaces any earlier route for the path. A request already being served keeps the copy it
    // took.
    void SetRoute(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(route);
    }
    // Lets every hanging answer go on (with its route's body).
    void Release() {
        std::lock_guard lock(mutex_);
        // Never set back, so after the first Release() a hanging route answers without waiting.
        released_ = true;
        cv_.notify_all();
    }

    // Returns a copy, since workers may append while the caller is reading.
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Compares the path without its query string.
    int requestCount(const std::string& path) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& r : requests_) n += r.path == path ? 1 : 0;
        return n;
    }
    int peakOpen() const { return peak_open_; }
    int closedByClient() const { return closed_by_client_; }

    // Waits (real time) until `n` requests have arrived.
    bool WaitForRequests(size_t n, int timeout_ms = 2000) const {
        std::unique_lock lock(mutex_);
        // The condition is tested before sleeping, so requests that came in earlier count too.
        // False means the time ran out.
        return cv_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return requests_.size() >= n; });
    }

private:
    void AcceptLoop() {
        while (!stopping_) {
            pollfd p{listen_fd_, POLLIN, 0};
            // The 20 ms limit lets the loop notice `stopping_` even when no client connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listen_fd_, nullptr, nullptr);
            if (fd < 0) continue;
            const int open = ++open_;
            int peak = peak_open_;
            // Raises the peak to `open` if that is higher. The weak exchange may fail for no
            // reason; it then reloads `peak` and the loop tests again.
            while (open > peak && !peak_open_.compare_exchange_weak(peak, open)) {
            }
            std::lock_guard lock(mutex_);
            workers_.emplace_back([this, fd] {
                // Stays true when Serve returns without answering, and then the count is lowered
                // here. Serve clears it when it has lowered the count itself, so each connection
                // is subtracted exactly once.
                bool counted = true;
                Serve(fd, counted);
                if (counted) --open_;
                ::close(fd);
            });
        }
    }

    // Returns false if the client closes, fails or stays quiet for 2 s before the headers are
    // complete. A body that stops short is still accepted with what arrived.
    static bool ReadRequest(int fd, Request& out) {
        std::string data;
        char buffer[4096];
        size_t header_end = std::string::npos;
        // Searches everything received so far, because the blank line may be split between two
        // reads.
        while ((header_end = data.find("\r\n\r\n")) == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) return false;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            data.append(buffer, static_cast<size_t>(n));
        }
        const std::string head = data.substr(0, header_end);
        // The last read may already have brought in the start of the body.
        std::string rest = data.substr(header_end + 4);
        size_t line_end = head.find("\r\n");
        const std::string first = head.substr(0, line_end);
        const size_t sp1 = first.find(' ');
        const size_t sp2 = first.find(' ', sp1 + 1);
        out.method = first.substr(0, sp1);
        std::string target = first.substr(sp1 + 1, sp2 - sp1 - 1);
        const size_t q = target.find('?');
        // "GET /a.png?x=1 HTTP/1.1" gives the path "/a.png" and the query "x=1". Without a
        // question mark `q` is npos and the whole target is the path.
        out.path = target.substr(0, q);
        out.query = q == std::string::npos ? "" : target.substr(q + 1);
        size_t pos = line_end == std::string::npos ? head.size() : line_end + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            // The cut at the blank line removed the final line break, so the last header runs to
            // the end of `head`.
            if (end == std::string::npos) end = head.size();
            const std::string line = head.substr(pos, end - pos);
            const size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                std::string value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.erase(value.begin());
                // A repeated header keeps its last value.
                out.headers[name] = value;
            }
            pos = end + 2;
        }
        size_t length = 0;
        if (auto it = out.headers.find("content-length"); it != out.headers.end()) length = std::stoul(it->second);
        while (rest.size() < length) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            rest.append(buffer, static_cast<size_t>(n));
        }
        out.body = rest;
        return true;
    }

    static void SendAll(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
            // closed by the client into an error return instead of a signal that would end the
            // test program.
            const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    // A connection stops counting as open just before its answer's first bytes go out: the client may
    // move on as soon as the head arrives (an error status, a body over its cap, a refused redirect),
    // while this thread is still sending.
    void Serve(int fd, bool& counted) {
        Request request;
        if (!ReadRequest(fd, request)) return;
        Route route;
        {
            std::lock_guard lock(mutex_);
            // Recorded before any delay or hang, so tests can count requests that have not been
            // answered yet.
            requests_.push_back(request);
            if (auto it = routes_.find(request.path); it != routes_.end()) {
                route = it->second;
            } else {
                route.status = 404;
                route.body = "not found";
            }
            cv_.notify_all();
        }
        if (route.delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(route.delay_ms));
        if (route.hang) {
            while (!stopping_) {
                {
                    std::unique_lock lock(mutex_);
                    if (cv_.wait_for(lock, std::chrono::milliseconds(10), [&] { return released_; })) break;
                }
                pollfd p{fd, POLLIN, 0};
                char c;
                // Polls without waiting, so the loop keeps watching for Release(). A read of 0
                // bytes means the client closed its side, which is how a cancelled request gets
                // counted.
                if (::poll(&p, 1, 0) > 0 && ::recv(fd, &c, 1, MSG_DONTWAIT) == 0) {
                    ++closed_by_client_;
                    return;
                }
            }
        }
        if (route.close_silently) return;
        std::string body = route.oversized ? std::string(route.oversized, 'x') : route.body;
        int status = route.status;
        auto headers = route.headers;
        if (!route.redirect.empty()) {
            status = 302;
            headers.emplace_back("Location", route.redirect);
        }
        // Promises 100 bytes more than will be sent: a 20-byte body is announced as 120, and the
        // client sees the connection end early.
        size_t length = body.size() + (route.truncated ? 100 : 0);
        std::string head = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\nContent-Length: " +
                           std::to_string(length) + "\r\n";
        for (const auto& [k, v] : headers) head += k + ": " + v + "\r\n";
        head += "\r\n";
        counted = false;
        --open_;
        SendAll(fd, head);
        if (route.trickle) {
            for (size_t i = 0; i < body.size(); ++i) {
                // No pause before the first byte, so a 50-byte body takes at least 49 ms.
                if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                SendAll(fd, std::string(1, body[i]));
            }
        } else {
            SendAll(fd, body);
        }
        ::shutdown(fd, SHUT_WR);
    }

    int listen_fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> open_{0};
    std::atomic<int> peak_open_{0};
    std::atomic<int> closed_by_client_{0};
    // Guards `released_`, `routes_`, `requests_` and additions to `workers_`. Mutable because the
    // const readers lock it as well.
    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    bool released_ = false;
    std::map<std::string, Route> routes_;
    std::vector<Request> requests_;
    std::thread accept_thread_;
    std::vector<std::thread> workers_;
};

}  // namespace PJ::Helper::Test
