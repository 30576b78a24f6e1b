// HTTP(S) file downloader: transfers run with libcurl on the downloader's own
// worker threads; every report is delivered on the main thread through the
// scheduler's main-thread queue (Scheduler::performFunctionInMainThread), so the
// reports arrive when the director runs its next frame.
//
// A file task writes the body to storagePath + kTempFileSuffix and renames it onto
// storagePath when the transfer is complete; missing folders of storagePath are
// created. Resume flag:
//   * clear: a partial file of an earlier attempt is removed when the task is
//     created, and the transfer starts from the first byte;
//   * set: when a partial file exists, the rest is asked for with a range request;
//     only a 206 reply whose Content-Range starts exactly at the partial size is
//     appended; a 200 reply replaces the partial file, and any other range reply
//     (a 206 elsewhere, a 416) discards it and the transfer starts over once.
// Failures: a non-2xx reply, a connection failure, a time-out (connect time-out, and
// a low-speed time-out for a stalled transfer), a body shorter than its
// Content-Length, a file error, and an address that is not http:// or https://
// (reported on the main thread, never inside the call). A failed task writes no
// file at storagePath; its partial file is kept only when the resume flag was set.
// Redirects are followed only to http and https addresses.
//
// Threads: create, use and destroy a Downloader on the main thread. The director
// must run frames for the reports to arrive.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ve {

struct DownloadTask {
    std::string identifier;  // the caller's text, handed back with every report
    std::string requestURL;
    std::string storagePath;
    bool resume = false;
};

class Downloader {
public:
    // Appended to the storage path while the body is being written.
    static constexpr const char* kTempFileSuffix = ".tmp";

    // Error codes of onTaskError.
    enum ErrorCode {
        kErrorInvalidUrl = 1,  // not an http(s) address, or an empty storage path
        kErrorNetwork = 2,     // connection failure; internal code: the curl code
        kErrorTimeout = 3,     // connect or low-speed time-out; internal code: the curl code
        kErrorHttpStatus = 4,  // non-2xx reply; internal code: the HTTP status
        kErrorShortBody = 5,   // fewer bytes than Content-Length; internal code: bytes received
        kErrorFile = 6,        // the storage file could not be written, renamed or created
    };

    struct Settings {
        int maxParallel = 4;  // worker threads
        long connectTimeoutSeconds = 20;
        long lowSpeedBytesPerSecond = 1;        // a transfer slower than this...
        long lowSpeedSeconds = 30;              // ...for this long fails with kErrorTimeout
        double progressIntervalSeconds = 0.25;  // at most one progress report per task per interval
    };

    Downloader();
    explicit Downloader(const Settings& settings);
    // Cancels every task and joins the workers; no report is delivered afterwards.
    ~Downloader();

    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Reports (main thread). Set them before creating tasks.
    // Progress: bytes received since the previous report, total bytes of the file
    // received (a resumed part counted), total bytes expected (-1 when unknown).
    // Throttled; always one last report with the final totals before success.
    std::function<void(const DownloadTask& task, int64_t bytesReceived, int64_t totalBytesReceived,
                       int64_t totalBytesExpected)>
        onTaskProgress;
    // The file is complete at task.storagePath.
    std::function<void(const DownloadTask& task)> onFileTaskSuccess;
    // errorCode: an ErrorCode; errorCodeInternal: see ErrorCode; message: readable text.
    std::function<void(const DownloadTask& task, int errorCode, int errorCodeInternal, const std::string& message)>
        onTaskError;

    // Queues a file task and returns it. Every task ends with exactly one report of
    // success or error, unless it is cancelled.
    std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                                               const std::string& identifier = "", bool resume = false);

    // Stops every task with this identifier: no further report is delivered for it,
    // its partial file is kept when its resume flag was set, removed otherwise.
    void cancel(const std::string& identifier);
    void cancelAll();

private:
    struct Core;
    std::shared_ptr<Core> core_;
};

}  // namespace ve
