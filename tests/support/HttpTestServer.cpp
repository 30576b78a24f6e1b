/*
 * One thread accepts connections and starts a worker thread for each, which reads a single
 * request, answers it and closes the socket. The test's calls and the workers share the files,
 * behaviours, request log and open sockets under one mutex, and a worker copies what it needs so
 * that no lock is held while it sends or waits. Stopping is a flag plus a condition variable: the
 * destructor sets the flag, shuts the open sockets down, wakes paused workers, then joins the
 * threads.
 */
#include "tests/support/HttpTestServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// A request head larger than this is refused; tests never send one.
constexpr size_t kMaxHead = 64 * 1024;
// A client that sends nothing for this long is dropped.
constexpr int kReadTimeoutMs = 5000;

std::string lower(std::string s)
{
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    // The carriage return is stripped here because getline splits on the newline and leaves it at
    // the end of each header line.
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

const char* reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Parses "bytes=A-" or "bytes=A-B" (one range). Returns false for anything else.
bool parseRange(const std::string& value, long long& first, long long& last)
{
    std::string v = trim(value);
    if (v.compare(0, 6, "bytes=") != 0) return false;
    v = v.substr(6);
    size_t dash = v.find('-');
    // A dash in first place is the suffix form ("bytes=-5"), and a comma means several ranges;
    // both are refused.
    if (dash == std::string::npos || dash == 0 || v.find(',') != std::string::npos) return false;
    try {
        size_t used = 0;
        first = std::stoll(v.substr(0, dash), &used);
        // stoll stops at the first character it can't use, so a count short of the dash means
        // junk, as in "4x-9".
        if (used != dash || first < 0) return false;
        std::string rest = v.substr(dash + 1);
        if (rest.empty()) {
            // -1 marks an open end; serve() turns it into the last byte of the body.
            last = -1;
        } else {
            last = std::stoll(rest, &used);
            if (used != rest.size() || last < first) return false;
        }
    } catch (const std::exception&) {
        // stoll throws when there are no digits or the number overflows.
        return false;
    }
    return true;
}

}  // namespace

HttpTestServer::HttpTestServer(const std::string& rootDir) : root_(rootDir)
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("HttpTestServer: socket() failed");
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // the system picks a free port
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("HttpTestServer: bind/listen on 127.0.0.1 failed");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    // The port was bound as 0, so the number the system chose is read back here, before anyone can
    // ask for a URL.
    port_ = ntohs(addr.sin_port);
    // Started last, since the loop uses the listening socket at once.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

HttpTestServer::~HttpTestServer()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that no connection slips through: acceptLoop() checks the flag
        // under the same lock, so a new socket is either already listed and shut down below, or
        // closed by the loop itself. It also keeps a worker entering pause() from missing the
        // wake-up.
        stopping_ = true;
        // Wake workers blocked in recv/send.
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    stopCv_.notify_all();
    // The accept thread goes first; once it has ended, nothing adds to workers_.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The threads are moved out and joined without the lock, because each worker takes the
        // mutex on its way out and would otherwise deadlock with the join.
        workers.swap(workers_);
    }
    for (auto& t : workers) t.join();
    ::close(listenFd_);
}

std::string HttpTestServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string HttpTestServer::url(const std::string& path) const { return baseUrl() + path; }

void HttpTestServer::addFile(const std::string& path, const std::string& body)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces an earlier body for the same path. A reply already under way keeps the copy that
    // lookup() made.
    files_[path] = body;
}

void HttpTestServer::removeFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    files_.erase(path);
}

void HttpTestServer::setBehavior(const std::string& path, const Behavior& behavior)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces the path's whole behaviour; fields are not merged with the earlier one.
    behaviors_[path] = behavior;
}

void HttpTestServer::clearBehavior(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    behaviors_.erase(path);
}

void HttpTestServer::setIgnoreRanges(bool ignore)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ignoreRanges_ = ignore;
}

void HttpTestServer::setStallTimeoutMs(int ms)
{
    std::lock_guard<std::mutex> lock(mutex_);
    stallTimeoutMs_ = ms;
}

int HttpTestServer::requestCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(requests_.size());
}

std::vector<HttpTestServer::Request> HttpTestServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

HttpTestServer::Request HttpTestServer::lastRequest() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.empty() ? Request{} : requests_.back();
}

void HttpTestServer::clearRequests()
{
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

void HttpTestServer::acceptLoop()
{
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 50 ms limit lets the loop notice stopping_ even when no client connects.
        int r = ::poll(&p, 1, 50);
        if (r <= 0 || stopping_) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            ::close(fd);
            break;
        }
        openFds_.push_back(fd);
        // Finished threads stay in workers_ until the destructor joins them.
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

bool HttpTestServer::pause(int ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate guards against spurious wake-ups and makes the wait return at once if the
    // server is already stopping.
    return !stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
}

bool HttpTestServer::sendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL turns a client that has hung up into an error return instead of a SIGPIPE
        // that would end the test process. A send may take only part of the data, hence the loop.
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool HttpTestServer::readRequest(int fd, Request& req)
{
    std::string head;
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > kMaxHead || stopping_) return false;
        pollfd p{fd, POLLIN, 0};
        // The timeout applies to each wait for data, not to the whole head.
        if (::poll(&p, 1, kReadTimeoutMs) <= 0) return false;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        head.append(buf, static_cast<size_t>(n));
    }
    // Cuts the blank line and whatever arrived after it; a request body is not kept.
    head.resize(head.find("\r\n\r\n"));
    std::istringstream in(head);
    std::string line;
    std::getline(in, line);
    std::istringstream first(trim(line));
    std::string version;
    first >> req.method >> req.target >> version;
    if (req.method.empty() || req.target.empty()) return false;
    size_t q = req.target.find('?');
    req.path = req.target.substr(0, q);
    req.query = q == std::string::npos ? "" : req.target.substr(q + 1);
    while (std::getline(in, line)) {
        size_t colon = line.find(':');
        // Stores "Range: bytes=0-9" under "range" as "bytes=0-9". A repeated header keeps its last
        // value, and a line without a colon is skipped.
        if (colon != std::string::npos) req.headers[lower(trim(line.substr(0, colon)))] = trim(line.substr(colon + 1));
    }
    return true;
}

bool HttpTestServer::lookup(const std::string& path, std::string& body)
{
    {
        // The lock covers only the map, so reading from the folder below does not hold up other
        // requests.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = files_.find(path);
        if (it != files_.end()) {
            body = it->second;
            return true;
        }
    }
    if (root_.empty() || path.empty() || path[0] != '/') return false;
    // Only plain names below the root: no "..", no empty segments.
    std::istringstream segs(path.substr(1));
    std::string seg;
    while (std::getline(segs, seg, '/'))
        if (seg.empty() || seg == "." || seg == "..") return false;
    std::ifstream f(root_ + path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    body = ss.str();
    return true;
}

void HttpTestServer::serve(int fd)
{
    Request req;
    if (readRequest(fd, req)) {
        Behavior b;
        bool ignoreAll;
        int stallMs;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Logged before any answer goes out, so a client that has its reply will find its
            // request in requests().
            requests_.push_back(req);
            auto it = behaviors_.find(req.path);
            // Behaviours are found by the path without its query, and copied, so later changes do
            // not affect this reply.
            if (it != behaviors_.end()) b = it->second;
            ignoreAll = ignoreRanges_;
            stallMs = stallTimeoutMs_;
        }
        if (b.stall) {
            pause(stallMs);
        } else {
            std::string body;
            int status = 200;
            // The full target is tried before the plain path, so "/a?x=1" can have its own body
            // and otherwise falls back to "/a".
            bool found = !b.notFound && ((!req.query.empty() && lookup(req.target, body)) || lookup(req.path, body));
            std::string extra;
            // The first match wins: a forced status goes before the method check, and that before
            // the 404.
            if (b.status != 0) {
                status = b.status;
                body.clear();
                if (!b.location.empty()) extra = "Location: " + b.location + "\r\n";
            } else if (req.method != "GET" && req.method != "HEAD") {
                status = 405;
                body.clear();
            } else if (!found) {
                status = 404;
                body = "not found";
            }
            size_t from = 0, count = body.size();
            auto range = req.headers.find("range");
            long long first = 0, last = -1;
            // Only a normal 200 reply can become partial. A range that parseRange refuses is
            // ignored and the whole body is sent.
            if (status == 200 && range != req.headers.end() && !b.ignoreRanges && !ignoreAll &&
                parseRange(range->second, first, last)) {
                long long size = static_cast<long long>(body.size());
                // Moves the start after parsing; a value at or past the end of the body becomes
                // size and so gives a 416.
                if (b.wrongRangeStart >= 0) first = std::min<long long>(b.wrongRangeStart, size);
                // An empty body has no valid start, so a range request for one ends here too.
                if (first >= size) {
                    status = 416;
                    extra = "Content-Range: bytes */" + std::to_string(size) + "\r\n";
                    body.clear();
                    count = 0;
                } else {
                    // With a 10-byte body, "bytes=4-" gives last 9 and count 6, reported as "bytes
                    // 4-9/10".
                    if (last < 0 || last >= size) last = size - 1;
                    status = 206;
                    from = static_cast<size_t>(first);
                    count = static_cast<size_t>(last - first + 1);
                    extra = "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                            std::to_string(size) + "\r\n";
                }
            }
            // Content-Length is the count before cutAfter shortens the body, so the client sees a
            // connection that broke off early. HEAD gets the same length with no body.
            std::string headOut = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n" +
                                  "Content-Length: " + std::to_string(count) + "\r\n" + "Accept-Ranges: bytes\r\n" +
                                  extra + "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
            bool ok = sendAll(fd, headOut.data(), headOut.size());
            if (ok && req.method != "HEAD") {
                size_t toSend = count;
                if (b.cutAfter >= 0) toSend = std::min(toSend, static_cast<size_t>(b.cutAfter));
                const char* p = body.data() + from;
                if (b.chunkDelayMs > 0) {
                    // At least one byte per chunk, or the loop would never finish.
                    size_t chunk = std::max<size_t>(1, b.chunkSize);
                    int budget = stallMs;  // bounds the total delay
                    while (ok && toSend > 0) {
                        size_t n = std::min(chunk, toSend);
                        ok = sendAll(fd, p, n);
                        p += n;
                        toSend -= n;
                        if (toSend > 0 && budget > 0) {
                            // Once the budget is spent, the remaining chunks go out without delay.
                            // With a 5000 ms limit and 2000 ms per chunk, the waits are 2000,
                            // 2000, 1000, then none.
                            int d = std::min(b.chunkDelayMs, budget);
                            budget -= d;
                            ok = ok && pause(d);
                        }
                    }
                } else {
                    sendAll(fd, p, toSend);
                }
            }
        }
    }
    // The descriptor leaves the list and is closed under one lock, so the destructor can't shut
    // down a number the system has since given to another socket.
    std::lock_guard<std::mutex> lock(mutex_);
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace testsupport
