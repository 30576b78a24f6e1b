// A loopback HTTP/1.1 server for tests: serves in-memory files (and, optionally,
// a folder) on 127.0.0.1 at a free port chosen by the system, on its own threads.
//
//   testsupport::HttpTestServer server;              // listening once constructed
//   server.addFile("/a.zip", bytes);
//   std::string url = server.url("/a.zip");          // "http://127.0.0.1:PORT/a.zip"
//   ... server.requestCount(), server.requests() ...
//                                                    // stops in its destructor
//
// Every reply carries "Connection: close" and the connection is closed after it.
// GET and HEAD are served; a "Range: bytes=A-B" / "bytes=A-" header gets a 206 with
// Content-Range (416 when A is past the end). Per-path behaviours simulate faults.
// All calls are thread-safe; requests are served concurrently (one thread each).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class HttpTestServer {
public:
    // How the server answers one path. Defaults: a normal reply.
    struct Behavior {
        int status = 0;             // non-zero: reply with this status and an empty body
        std::string location;       // with status: sent as the Location header (a redirect)
        bool notFound = false;      // reply 404 even if the file exists
        long cutAfter = -1;         // >= 0: advertise the full Content-Length, send this many
                                    // body bytes, then close the connection
        int chunkDelayMs = 0;       // > 0: send the body in chunks with this delay between them
        size_t chunkSize = 1024;    // chunk size used with chunkDelayMs
        bool ignoreRanges = false;  // answer a range request with 200 and the full body
        long wrongRangeStart = -1;  // >= 0: answer a range request with a 206 starting here
        bool stall = false;         // read the request, never answer; the connection closes
                                    // after stallTimeoutMs (or when the server stops)
    };

    // One request as received.
    struct Request {
        std::string method;
        std::string target;                          // as sent: path plus "?query"
        std::string path;                            // target without the query
        std::string query;                           // after '?', "" when none
        std::map<std::string, std::string> headers;  // names in lower case
    };

    // rootDir: a folder served for paths that are not in-memory files ("" = none).
    // Throws std::runtime_error when no socket can be opened.
    explicit HttpTestServer(const std::string& rootDir = "");
    ~HttpTestServer();

    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string baseUrl() const;
    // baseUrl() + path (path starts with '/').
    std::string url(const std::string& path) const;

    // Serves body at path (path starts with '/'). A path with a query ("/a?x=1") is
    // served only to that exact target and goes before the plain path's file.
    void addFile(const std::string& path, const std::string& body);
    void removeFile(const std::string& path);
    void setBehavior(const std::string& path, const Behavior& behavior);
    void clearBehavior(const std::string& path);
    // Applies to every path without its own behaviour.
    void setIgnoreRanges(bool ignore);
    // Upper bound of a stall, and of the per-chunk delays' total (default 5000 ms).
    void setStallTimeoutMs(int ms);

    int requestCount() const;
    std::vector<Request> requests() const;
    Request lastRequest() const;  // an empty Request when there was none
    void clearRequests();

private:
    void acceptLoop();
    void serve(int fd);
    bool readRequest(int fd, Request& req);
    bool sendAll(int fd, const char* data, size_t size);
    // Waits up to ms; returns false when the server is stopping.
    bool pause(int ms);
    bool lookup(const std::string& path, std::string& body);

    std::string root_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    std::map<std::string, std::string> files_;
    std::map<std::string, Behavior> behaviors_;
    bool ignoreRanges_ = false;
    int stallTimeoutMs_ = 5000;
    std::vector<Request> requests_;
    std::vector<std::thread> workers_;
    std::vector<int> openFds_;
};

}  // namespace testsupport
