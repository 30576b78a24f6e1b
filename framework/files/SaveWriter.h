// SaveWriter: the one background thread that writes the game's saves, so that a
// pause or an autosave costs the frame only the building of the bytes.
//
// The main thread builds every file's bytes and hands them over; the writer
// applies the files strictly in the order they were handed over, each as
// Help::WriteFileAtomically does (temporary file, file sync, rename, folder
// sync), so a process killed at any moment leaves the old or the new whole file.
// The writer touches no game object: it gets finished bytes only.
//
// Collecting: while a Batch is open on the main thread, SaveWriter::Write (and
// so OFileStream and OFStream) adds the file to the batch instead of writing it;
// the outermost batch hands all of them over as one job when it closes. Without
// an open batch, Write writes at once on the calling thread, as before.
//
// Waiting: every read, existence test, deletion or direct write of a file that a
// handed-over job still has to write waits until the writer has applied
// everything handed over so far (Help's file calls and the file streams do it
// themselves through Settle). Drain waits for everything; the background
// handler and the process's exit drain.
//
// Failures: a file that was not written (its write failed, or the job's first
// file failed and it depended on it) runs its failure handler on the main
// thread at the next Drain or the next outermost Batch, whichever comes first.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class SaveWriter {
public:
    SaveWriter() = delete;

    // One whole file to write.
    struct File {
        std::string path;
        std::vector<unsigned char> bytes;
        // Creates the file's folder (one level) first, as a package's first save needs.
        bool makeFolder = false;
        // Main thread, when the file was not written. May be empty.
        std::function<void()> onFailure;
    };

    // Collects the writes made while it is open (see above). Nested batches add
    // to the outermost one. Opening the outermost one first runs the failure
    // handlers of finished jobs. Main thread; on the stack only.
    class Batch {
    public:
        Batch();
        // The outermost batch hands its files over as one job (nothing when
        // none was collected). A full queue makes it wait for the writer.
        ~Batch();
        // Makes `file` the next file of the job; the files collected after it
        // in this batch are written only when its rename succeeded. A failed
        // lead file skips them (their failure handlers run).
        void Lead(File file);

        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        bool outermost_;
        bool led_ = false;
    };

    // Inside a Batch: adds a copy of the bytes to it (a later write of the same
    // path in the same part of the batch replaces this one) and returns true.
    // Otherwise writes at once (Help::WriteFileAtomically) and returns its
    // result; onFailure is then not used. Main thread for the batched form.
    static bool Write(const std::string& path, const void* bytes, size_t size,
                      std::function<void()> onFailure = nullptr);
    // True while a Batch is open on this thread.
    static bool Collecting();

    // Waits until the writer has applied every job handed over so far, then
    // runs the failure handlers of finished jobs. Main thread.
    static void Drain();
    // When a handed-over job still has to write `path` (compared after
    // lexical normalisation), waits until the writer has applied everything
    // handed over so far; otherwise returns at once. Any thread but the writer.
    static void Settle(const std::string& path);
    // The same for any pending file inside `folder` (or the folder itself).
    static void SettleFolder(const std::string& folder);
    // Number of files handed over and not yet applied. Any thread.
    static size_t Pending();
    // Writes everything handed over, then ends the writer thread (the next
    // hand-over starts a new one); failure handlers are left for the next
    // Drain. The process's exit (static destruction, exit()) does it; a test
    // does it before it forks. Main thread.
    static void Shutdown();
};
