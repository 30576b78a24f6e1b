/*
 * Fetches files over HTTP with libcurl on a small pool of worker threads and hands the outcome
 * back through the scheduler's main-thread queue. Creating a task puts a TaskState on a queue
 * guarded by one mutex; a worker moves it to the active list, and run() makes up to two transfer
 * attempts, with an Attempt gathering headers, body bytes and error flags from the curl callbacks.
 * The temporary file is synced and closed before the rename. Cancelling a running task only sets
 * an atomic flag that the transfer polls. The shared Core can outlive the Downloader while posted
 * reports still hold it.
 */
#include "engine/net/Downloader.h"

#include "engine/io/DiskSync.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <curl/curl.h>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace ve {

namespace {

using Clock = std::chrono::steady_clock;

// One task with its cancel flag, shared by the queue, the active list and the posted reports. The
// flag is atomic because a worker reads it during a transfer without taking the mutex.
struct TaskState {
    std::shared_ptr<DownloadTask> task;
    std::atomic<bool> cancelled{false};
};

bool startsWithNoCase(const std::string& s, const char* prefix)
{
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool isHttpUrl(const std::string& url)
{
    return (startsWithNoCase(url, "http://") && url.size() > 7) ||
           (startsWithNoCase(url, "https://") && url.size() > 8);
}

// Gives -1 on an error, a missing file included, so a test for > 0 treats missing and empty files
// alike.
int64_t fileSize(const std::string& path)
{
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

// The overload with an error code does not throw on a filesystem error, and a missing file is no
// error, so callers need not look first.
void removeQuietly(const std::string& path)
{
    std::error_code ec;
    fs::remove(path, ec);
}

// Parses a header value as a non-negative integer; -1 when it is not one.
int64_t parseCount(const std::string& s, size_t from, size_t to)
{
    int64_t v = 0;
    bool any = false;
    // Leading white space is skipped and the first non-digit after a digit ends the number: "200
    // OK" gives 200, " 1000\r\n" gives 1000, "*" gives -1.
    for (size_t i = from; i < to; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isdigit(c)) {
            // Tested before the multiplication: while v is at most (INT64_MAX - 9) / 10, v * 10 +
            // 9 still fits. Anything longer counts as not a number.
            if (v > (INT64_MAX - 9) / 10) return -1;
            v = v * 10 + (c - '0');
            any = true;
        } else if (any || !std::isspace(c)) {
            break;
        }
    }
    return any ? v : -1;
}

}  // namespace

// State shared by the downloader, its workers and the posted reports. The mutex guards queue,
// active, workers, idle and stopping. Settings and scheduler are set in the constructor before a
// worker exists and only read later, so they need no lock.
struct Downloader::Core {
    Settings settings;
    Downloader* owner = nullptr;     // main thread only; null once the downloader is gone
    Scheduler* scheduler = nullptr;  // taken on the main thread; its queue is callable from any thread

    void postToMain(std::function<void()> fn) { scheduler->performFunctionInMainThread(std::move(fn)); }

    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::shared_ptr<TaskState>> queue;
    std::vector<std::shared_ptr<TaskState>> active;
    std::vector<std::thread> workers;
    // Workers waiting in workerLoop(); compared with the queue length to decide whether another
    // thread is needed.
    int idle = 0;
    bool stopping = false;

    void workerLoop();
    void run(const std::shared_ptr<TaskState>& ts);

    // Reports, posted to the main thread; dropped once cancelled or destroyed.
    void reportProgress(const std::shared_ptr<Core>& self, const std::shared_ptr<TaskState>& ts, int64_t now,
                        int64_t total, int64_t expected);
    void reportSuccess(const std::shared_ptr<Core>& self, const std::shared_ptr<TaskState>& ts);
    void reportError(const std::shared_ptr<Core>& self, const std::shared_ptr<TaskState>& ts, int code, int internal,
                     const std::string& message);

    // Weak, because a shared pointer to itself would keep the Core alive forever. run() locks it
    // to get the owning pointer that the reports capture.
    std::weak_ptr<Core> weakSelf;
};

// The tests run at delivery on the main thread, not when the report is posted, so a flag set in
// between still drops it. The captured self keeps the Core valid after the downloader is gone;
// owner is null by then.
void Downloader::Core::reportProgress(const std::shared_ptr<Core>& self, const std::shared_ptr<TaskState>& ts,
                                      int64_t now, int64_t total, int64_t expected)
{
    postToMain([self, ts, now, total, expected] {
        if (ts->cancelled || !self->owner || !self->owner->onTaskProgress) return;
        self->owner->onTaskProgress(*ts->task, now, total, expected);
    });
}

void Downloader::Core::reportSuccess(const std::shared_ptr<Core>& self, const std::shared_ptr<TaskState>& ts)
{
    postToMain([self, ts] {
        if (ts->cancelled || !self->owner || !self->owner->onFileTaskSuccess) return;
        self->owner->onFileTaskSuccess(*ts->task);
    });
}

// The message is captured by value, since the caller's string may be gone when the main thread
// gets to the report.
void Downloader::Core::reportError(const std::shared_ptr<Core>& self, const std::shared_ptr<TaskState>& ts, int code,
                                   int internal, const std::string& message)
{
    postToMain([self, ts, code, internal, message] {
        if (ts->cancelled || !self->owner || !self->owner->onTaskError) return;
        self->owner->onTaskError(*ts->task, code, internal, message);
    });
}

// Takes tasks in queue order until stopping is set. The wait ends only for stopping or a non-empty
// queue, so once stopping has been ruled out front() is valid.
void Downloader::Core::workerLoop()
{
    for (;;) {
        std::shared_ptr<TaskState> ts;
        {
            std::unique_lock<std::mutex> lock(mutex);
            ++idle;
            cv.wait(lock, [this] { return stopping || !queue.empty(); });
            --idle;
            if (stopping) return;
            ts = queue.front();
            queue.pop_front();
            // Done under the same lock as the pop, so cancel() finds the task in one list or the
            // other, with no gap between them.
            active.push_back(ts);
        }
        // Runs without the lock, so that tasks can be created and cancelled during a long
        // transfer.
        run(ts);
        std::lock_guard<std::mutex> lock(mutex);
        active.erase(std::remove(active.begin(), active.end(), ts), active.end());
    }
}

namespace {

// One transfer attempt's state, shared with the curl callbacks.
struct Attempt {
    TaskState* ts = nullptr;
    std::string tmpPath;
    std::FILE* file = nullptr;
    int64_t offset = 0;  // bytes of the partial file asked to continue from
    bool rangeAsked = false;

    long status = 0;
    int64_t contentLength = -1;
    int64_t rangeStart = -1;  // from Content-Range
    int64_t rangeTotal = -1;

    // Set by decide(), so that the reply is judged and the file opened once per attempt.
    bool decided = false;
    bool restart = false;  // the range reply was unusable: start over from zero
    bool httpError = false;
    bool fileError = false;
    int64_t base = 0;       // bytes of the file before this reply's body
    int64_t written = 0;    // body bytes of this reply
    int64_t expected = -1;  // total file size, -1 unknown

    // Progress throttling.
    std::function<void(int64_t, int64_t, int64_t)> progress;
    double interval = 0.25;
    Clock::time_point lastReport;
    int64_t reported = 0;

    // Called before the first body byte (or at the end for an empty body).
    bool decide()
    {
        decided = true;
        // A status line that could not be read leaves 0 or -1 here and so counts as an HTTP error
        // too.
        if (status < 200 || status >= 300) {
            // 416 answers a range that starts at or past the end of the file, so the partial file
            // cannot be continued, while a request for the whole file may still work.
            if (rangeAsked && status == 416)
                restart = true;
            else
                httpError = true;
            return false;
        }
        const char* mode = "wb";
        if (status == 206) {
            // With 500 bytes on disk only a reply starting at byte 500 fits; appending one that
            // starts at 0 would repeat bytes and damage the file.
            if (!rangeAsked || rangeStart != offset) {
                // Not the rest of our partial file: drop it and ask for everything.
                if (rangeAsked)
                    restart = true;
                else
                    httpError = true;
                return false;
            }
            mode = "ab";
            base = offset;
            // Content-Length covers only the part being sent, so the offset is added: 500 bytes on
            // disk and a length of 500 give 1000.
            expected = rangeTotal >= 0 ? rangeTotal : (contentLength >= 0 ? offset + contentLength : -1);
        } else {
            base = 0;  // a full body replaces whatever partial file there was
            expected = contentLength;
        }
        file = std::fopen(tmpPath.c_str(), mode);
        if (!file) {
            fileError = true;
            return false;
        }
        return true;
    }

    void maybeReport(bool force)
    {
        auto now = Clock::now();
        int64_t total = base + written;
        // With an interval of 0.25 a chunk arriving 0.1 seconds after the last report is only
        // counted; its bytes show up in the next report.
        if (!force && std::chrono::duration<double>(now - lastReport).count() < interval) return;
        lastReport = now;
        progress(total - reported, total, expected);
        reported = total;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user)
    {
        auto* a = static_cast<Attempt*>(user);
        size_t n = size * count;
        std::string line(data, n);
        if (line.compare(0, 5, "HTTP/") == 0) {
            // A new reply (after a redirect or an interim reply): start over.
            a->status = 0;
            a->contentLength = a->rangeStart = a->rangeTotal = -1;
            size_t sp = line.find(' ');
            // The number after the first space is the status, whatever the protocol version:
            // "HTTP/1.1 206 Partial Content" gives 206.
            if (sp != std::string::npos) a->status = static_cast<long>(parseCount(line, sp + 1, line.size()));
            return n;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) return n;
        std::string name = line.substr(0, colon);
        // Header names are case-insensitive, and HTTP/2 sends them in lower case, so they are
        // lowered before comparing.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name == "content-length") {
            a->contentLength = parseCount(line, colon + 1, line.size());
        } else if (name == "content-range") {
            // "bytes START-END/TOTAL" (TOTAL may be "*")
            size_t b = line.find("bytes", colon);
            size_t dash = line.find('-', colon);
            size_t slash = line.find('/', colon);
            if (b != std::string::npos && dash != std::string::npos) {
                a->rangeStart = parseCount(line, b + 5, dash);
                if (slash != std::string::npos) a->rangeTotal = parseCount(line, slash + 1, line.size());
            }
        }
        return n;
    }

    // Returning anything but n ends the transfer with a curl write error, which does not tell why;
    // the flags set here or in decide() carry the real cause to run().
    static size_t onWrite(char* data, size_t size, size_t count, void* user)
    {
        auto* a = static_cast<Attempt*>(user);
        size_t n = size * count;
        if (!a->decided && !a->decide()) return CURL_WRITEFUNC_ERROR;
        if (!a->file) return CURL_WRITEFUNC_ERROR;
        if (n > 0 && std::fwrite(data, 1, n, a->file) != n) {
            a->fileError = true;
            return CURL_WRITEFUNC_ERROR;
        }
        a->written += static_cast<int64_t>(n);
        a->maybeReport(false);
        return n;
    }

    // A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK. Curl also calls this while
    // no data arrives, so a stalled transfer can be cancelled as well.
    static int onXfer(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto* a = static_cast<Attempt*>(user);
        return a->ts->cancelled ? 1 : 0;
    }

    // A full disk may show up only on the flush or the close, so both can set fileError, which
    // keeps run() from renaming an incomplete file.
    void closeFile()
    {
        if (file) {
            // Bytes on the disk before the file is renamed into place and reported.
            if (!syncStream(file)) fileError = true;
            if (std::fclose(file) != 0) fileError = true;
            file = nullptr;
        }
    }
};

}  // namespace

// Carries out one task on a worker thread. The result of an attempt is examined in a fixed order:
// cancellation, restart, HTTP error, file error, short body, other curl errors, and only then the
// rename.
void Downloader::Core::run(const std::shared_ptr<TaskState>& ts)
{
    std::shared_ptr<Core> self = weakSelf.lock();
    const DownloadTask& task = *ts->task;
    const std::string tmp = task.storagePath + kTempFileSuffix;

    // The partial file is dropped unless the task may resume; a kept one is measured with
    // fileSize() by a later task for the same path.
    auto fail = [&](int code, int internal, const std::string& message) {
        if (!task.resume) removeQuietly(tmp);
        reportError(self, ts, code, internal, message);
    };

    std::error_code ec;
    fs::path parent = fs::path(task.storagePath).parent_path();
    // An empty parent means a bare file name in the working folder, where there is nothing to
    // create.
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) {
            fail(kErrorFile, 0, "cannot create the folder " + parent.string() + ": " + ec.message());
            return;
        }
    }

    // Cleared after an unusable range reply, so the second pass asks for the whole file and cannot
    // request another restart.
    bool allowRange = task.resume;
    for (int attemptNo = 0; attemptNo < 2; ++attemptNo) {
        // A new Attempt for each pass, so flags and counters of a discarded reply do not reach the
        // next one.
        Attempt a;
        a.ts = ts.get();
        a.tmpPath = tmp;
        a.interval = settings.progressIntervalSeconds;
        a.lastReport = Clock::now();
        a.progress = [&](int64_t now, int64_t total, int64_t expected) {
            reportProgress(self, ts, now, total, expected);
        };
        int64_t partial = allowRange ? fileSize(tmp) : -1;
        if (partial > 0) {
            a.offset = partial;
            a.rangeAsked = true;
        }

        CURL* curl = curl_easy_init();
        if (!curl) {
            fail(kErrorNetwork, 0, "cannot start a transfer");
            return;
        }
        char errbuf[CURL_ERROR_SIZE] = {0};
        std::string range = std::to_string(a.offset) + "-";
        curl_easy_setopt(curl, CURLOPT_URL, task.requestURL.c_str());
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
        // Keeps libcurl from using signals for time-outs, which do not work well with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 8L);
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        // Loopback never goes through a proxy from the environment.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, settings.lowSpeedBytesPerSecond);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, settings.lowSpeedSeconds);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Attempt::onHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &a);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Attempt::onWrite);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &a);
        // Curl calls the transfer callback only when this is 0; without it a cancel would not be
        // noticed during the transfer.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Attempt::onXfer);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &a);
        if (a.rangeAsked) curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());

        // The task may have been cancelled since it left the queue; then no connection is made.
        CURLcode res = ts->cancelled ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(curl);
        if (res == CURLE_OK && !a.decided) a.decide();  // an empty body: the reply has not been looked at yet
        curl_easy_cleanup(curl);
        // Has to come before the fileError test and the rename, since closing can still set
        // fileError.
        a.closeFile();

        // Tested first, because an aborted transfer also leaves a curl error that would otherwise
        // be reported as a failure.
        if (ts->cancelled || res == CURLE_ABORTED_BY_CALLBACK) {
            if (!task.resume) removeQuietly(tmp);
            return;  // cancelled or shutting down: no report
        }
        // The flags are looked at before res: when decide() refuses a reply, curl returns a write
        // error, which would otherwise be reported as a network failure.
        if (a.restart) {
            removeQuietly(tmp);
            allowRange = false;
            continue;
        }
        if (a.httpError) {
            fail(kErrorHttpStatus, static_cast<int>(a.status), "HTTP status " + std::to_string(a.status));
            return;
        }
        if (a.fileError) {
            fail(kErrorFile, 0, "cannot write " + tmp);
            return;
        }
        int64_t body = a.written;
        // Compares the bytes of this reply alone, since Content-Length does not count the resumed
        // part: continuing at 500 of 1000 expects 500 more, and a body of 300 is short.
        if (res == CURLE_PARTIAL_FILE || (res == CURLE_OK && a.contentLength >= 0 && body < a.contentLength)) {
            // The internal code is an int, so larger byte counts are capped at INT32_MAX; the
            // message has the exact number.
            fail(kErrorShortBody, static_cast<int>(std::min<int64_t>(body, INT32_MAX)),
                 "the reply ended after " + std::to_string(body) + " of " + std::to_string(a.contentLength) + " bytes");
            return;
        }
        if (res != CURLE_OK) {
            // The buffer holds the more detailed text but stays empty when curl wrote nothing
            // there.
            std::string message = errbuf[0] ? errbuf : curl_easy_strerror(res);
            int code = res == CURLE_OPERATION_TIMEDOUT ? kErrorTimeout : kErrorNetwork;
            fail(code, static_cast<int>(res), message);
            return;
        }
        // Reached only with a complete body in a closed file, so a half-written body is not moved
        // onto the storage path.
        fs::rename(tmp, task.storagePath, ec);
        if (ec) {
            fail(kErrorFile, 0, "cannot rename onto " + task.storagePath + ": " + ec.message());
            return;
        }
        if (!syncParentFolder(task.storagePath)) {
            fail(kErrorFile, 0, "cannot flush the folder of " + task.storagePath);
            return;
        }
        a.maybeReport(true);
        reportSuccess(self, ts);
        return;
    }
    fail(kErrorHttpStatus, 0, "the server did not send the file after a failed range request");
}

Downloader::Downloader() : Downloader(Settings()) {}

Downloader::Downloader(const Settings& settings) : core_(std::make_shared<Core>())
{
    static std::once_flag curlOnce;
    // Global set-up has to be finished before worker threads use curl handles; call_once keeps
    // further downloaders from repeating it.
    std::call_once(curlOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    core_->settings = settings;
    // With 0 or less no worker would ever start and tasks would stay in the queue, so at least one
    // is allowed.
    core_->settings.maxParallel = std::max(1, settings.maxParallel);
    core_->owner = this;
    core_->scheduler = Director::getInstance()->getScheduler();
    core_->weakSelf = core_;
}

Downloader::~Downloader()
{
    // Needs no lock, as reports read owner on the main thread too. Those still waiting in the
    // scheduler's queue find null and do nothing.
    core_->owner = nullptr;
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(core_->mutex);
        core_->stopping = true;
        for (auto& ts : core_->queue) ts->cancelled = true;
        for (auto& ts : core_->active) ts->cancelled = true;
        core_->queue.clear();
        workers.swap(core_->workers);
    }
    core_->cv.notify_all();
    // Joined after the lock is released, because each worker needs the mutex to drop its task and
    // see stopping. This blocks until running transfers have noticed their flag.
    for (auto& t : workers) t.join();
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(const std::string& url,
                                                                       const std::string& storagePath,
                                                                       const std::string& identifier, bool resume)
{
    auto ts = std::make_shared<TaskState>();
    ts->task = std::make_shared<DownloadTask>();
    ts->task->identifier = identifier;
    ts->task->requestURL = url;
    ts->task->storagePath = storagePath;
    ts->task->resume = resume;

    if (!url.empty() && !storagePath.empty() && !resume) removeQuietly(storagePath + kTempFileSuffix);

    if (!isHttpUrl(url) || storagePath.empty()) {
        // The task does not enter the queue. The error is posted, so the caller already has the
        // returned task when it arrives.
        core_->reportError(core_, ts, kErrorInvalidUrl, 0,
                           storagePath.empty() ? "no storage path" : "not an http or https address: " + url);
        return ts->task;
    }

    {
        std::lock_guard<std::mutex> lock(core_->mutex);
        // Pushed before the comparison below so that the new task counts: one queued task and one
        // idle worker start no thread, two queued tasks and one idle worker do.
        core_->queue.push_back(ts);
        // Workers start on demand, up to maxParallel.
        if (static_cast<int>(core_->queue.size()) > core_->idle &&
            static_cast<int>(core_->workers.size()) < core_->settings.maxParallel) {
            // A plain pointer is enough, since the destructor joins the workers before it lets go
            // of core_.
            Core* c = core_.get();
            core_->workers.emplace_back([c] { c->workerLoop(); });
        }
    }
    // A worker started just above does not depend on this notice: it finds the queue non-empty
    // before it would wait.
    core_->cv.notify_one();
    return ts->task;
}

// Identifiers need not be unique, and an empty one matches the tasks created without one. Queued
// matches are erased here; running ones are only flagged and leave the active list when their
// worker is done.
void Downloader::cancel(const std::string& identifier)
{
    std::lock_guard<std::mutex> lock(core_->mutex);
    auto& q = core_->queue;
    for (auto it = q.begin(); it != q.end();) {
        if ((*it)->task->identifier == identifier) {
            (*it)->cancelled = true;
            it = q.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& ts : core_->active)
        if (ts->task->identifier == identifier) ts->cancelled = true;
}

void Downloader::cancelAll()
{
    std::lock_guard<std::mutex> lock(core_->mutex);
    for (auto& ts : core_->queue) ts->cancelled = true;
    core_->queue.clear();
    // The active list is not cleared, because each worker erases its own entry after run()
    // returns.
    for (auto& ts : core_->active) ts->cancelled = true;
}

}  // namespace ve
