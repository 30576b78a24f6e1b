#include "framework/files/SaveWriter.h"

#include <pthread.h>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"
#include "framework/files/Help.h"

namespace {

// A lead file and the files that depend on it, or plain files (gated false).
struct Group {
    std::vector<SaveWriter::File> files;
    bool gated = false;
};

struct Job {
    std::vector<Group> groups;
    std::vector<std::string> targets;  // normalised paths of every file
    uint64_t number = 0;
};

// Enough for any burst of saves; a producer faster than the disk waits here
// instead of piling up copies of the game.
constexpr size_t kMaxQueuedJobs = 16;

struct State {
    std::mutex mutex;
    std::condition_variable work;  // the writer: a job came or it should stop
    std::condition_variable done;  // waiters: a job was applied
    std::condition_variable room;  // producers: the queue has room again
    std::deque<Job> queue;
    std::unordered_map<std::string, int> targets;  // pending files by normalised path
    uint64_t submitted = 0;
    uint64_t applied = 0;
    std::vector<std::function<void()>> failed;  // for the main thread
    std::thread* thread = nullptr;
    bool stopping = false;
};

std::atomic<size_t> g_pending{0};
std::atomic<State*> g_state{nullptr};

void BeforeFork()
{
    if (State* s = g_state.load()) s->mutex.lock();
}

void AfterForkInParent()
{
    if (State* s = g_state.load()) s->mutex.unlock();
}

// The child has no writer thread. A state whose writer had stopped (a test
// forks after Shutdown) serves on: nobody waits on it, and this thread holds its
// mutex since BeforeFork. Otherwise its copy (waiters that do not exist) is left
// alone and the child starts from a fresh one; the jobs the parent queued are
// the parent's to write.
State* g_leftByFork = nullptr;

void AfterForkInChild()
{
    State* parents = g_state.load();
    if (parents != nullptr && parents->thread == nullptr && parents->queue.empty()) {
        parents->mutex.unlock();
    } else if (parents != nullptr) {
        g_leftByFork = parents;
        g_state.store(new State);
    }
    g_pending.store(0);
}

State& Shared()
{
    State* s = g_state.load();
    if (s != nullptr) return *s;
    static std::once_flag atFork;
    std::call_once(atFork, [] { ::pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild); });
    State* made = new State;
    if (!g_state.compare_exchange_strong(s, made)) {
        delete made;
        return *s;
    }
    return *made;
}

std::string Normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

bool WriteOne(SaveWriter::File& file)
{
    if (file.makeFolder) {
        const std::string folder = Help::GetDirFromFileName(file.path);
        if (!folder.empty()) ::mkdir(folder.c_str(), 0777);  // an existing folder is fine
    }
    return Help::WriteFileAtomicallyNow(file.path, file.bytes.data(), file.bytes.size());
}

void Apply(Job& job, std::vector<std::function<void()>>& failed)
{
    for (Group& group : job.groups) {
        bool leadWritten = true;
        for (size_t i = 0; i < group.files.size(); ++i) {
            SaveWriter::File& file = group.files[i];
            const bool skipped = group.gated && i > 0 && !leadWritten;
            const bool written = !skipped && WriteOne(file);
            if (group.gated && i == 0) leadWritten = written;
            if (written) continue;
            if (skipped)
                ve::log("save writer: %s not written, the save it names failed", file.path.c_str());
            else
                ve::log("save writer: writing %s failed", file.path.c_str());
            if (file.onFailure) failed.push_back(std::move(file.onFailure));
        }
    }
}

void Run(State* s)
{
    std::unique_lock<std::mutex> lock(s->mutex);
    for (;;) {
        s->work.wait(lock, [s] { return s->stopping || !s->queue.empty(); });
        if (s->queue.empty()) return;  // stopping, and everything is written
        Job job = std::move(s->queue.front());
        s->queue.pop_front();
        s->room.notify_all();
        lock.unlock();
        std::vector<std::function<void()>> failed;
        Apply(job, failed);
        lock.lock();
        for (const std::string& target : job.targets) {
            auto it = s->targets.find(target);
            if (it != s->targets.end() && --it->second <= 0) s->targets.erase(it);
        }
        g_pending.fetch_sub(job.targets.size());
        for (auto& handler : failed) s->failed.push_back(std::move(handler));
        s->applied = job.number;
        s->done.notify_all();
    }
}

// Waits, with the lock held, until every job handed over so far is applied.
void WaitApplied(State& s, std::unique_lock<std::mutex>& lock)
{
    const uint64_t target = s.submitted;
    s.done.wait(lock, [&s, target] { return s.applied >= target; });
}

// The process's exit writes what is still queued before the files go away.
// Made when the first writer thread starts, so it is destroyed before the
// statics the writer itself uses.
struct DrainAtExit {
    ~DrainAtExit() { SaveWriter::Shutdown(); }
};

void Submit(Job job)
{
    State& s = Shared();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.room.wait(lock, [&s] { return s.queue.size() < kMaxQueuedJobs; });
    job.number = ++s.submitted;
    for (const std::string& target : job.targets) ++s.targets[target];
    g_pending.fetch_add(job.targets.size());
    s.queue.push_back(std::move(job));
    if (s.thread == nullptr) {
        static DrainAtExit drainAtExit;
        s.thread = new std::thread(Run, &s);
    }
    s.work.notify_one();
}

std::vector<std::function<void()>> TakeFailed()
{
    State& s = Shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    return std::move(s.failed);
}

void RunFailed()
{
    for (auto& handler : TakeFailed()) handler();
}

// The batch being collected on this thread.
struct Collector {
    std::vector<Group> groups;
};
thread_local Collector* t_collector = nullptr;

}  // namespace

SaveWriter::Batch::Batch() : outermost_(t_collector == nullptr)
{
    if (!outermost_) return;
    if (g_state.load() != nullptr) RunFailed();
    t_collector = new Collector;
    t_collector->groups.emplace_back();
}

SaveWriter::Batch::~Batch()
{
    if (!outermost_) {
        if (led_) t_collector->groups.emplace_back();  // the outer batch's later files do not depend on this lead
        return;
    }
    Collector* collector = t_collector;
    t_collector = nullptr;
    Job job;
    for (Group& group : collector->groups) {
        if (group.files.empty()) continue;
        for (const File& file : group.files) job.targets.push_back(Normal(file.path));
        job.groups.push_back(std::move(group));
    }
    delete collector;
    if (!job.groups.empty()) Submit(std::move(job));
}

void SaveWriter::Batch::Lead(File file)
{
    Group group;
    group.gated = true;
    group.files.push_back(std::move(file));
    t_collector->groups.push_back(std::move(group));
    led_ = true;
}

bool SaveWriter::Write(const std::string& path, const void* bytes, size_t size, std::function<void()> onFailure)
{
    if (t_collector == nullptr) return Help::WriteFileAtomically(path, bytes, size);
    if (path.empty()) return false;
    Group& group = t_collector->groups.back();
    // Only the last content of a path counts (the registry can be rewritten
    // twice in one save); a gated group's lead stays where it is.
    for (size_t i = group.gated ? 1 : 0; i < group.files.size(); ++i) {
        if (group.files[i].path == path) {
            group.files.erase(group.files.begin() + static_cast<long>(i));
            break;
        }
    }
    File file;
    file.path = path;
    const auto* first = static_cast<const unsigned char*>(bytes);
    file.bytes.assign(first, first + size);
    file.onFailure = std::move(onFailure);
    group.files.push_back(std::move(file));
    return true;
}

bool SaveWriter::Collecting() { return t_collector != nullptr; }

void SaveWriter::Drain()
{
    if (g_state.load() == nullptr) return;
    State& s = Shared();
    {
        std::unique_lock<std::mutex> lock(s.mutex);
        WaitApplied(s, lock);
    }
    RunFailed();
}

void SaveWriter::Settle(const std::string& path)
{
    if (g_pending.load() == 0 || path.empty()) return;
    const std::string normal = Normal(path);
    State& s = Shared();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.targets.count(normal) != 0) WaitApplied(s, lock);
}

void SaveWriter::SettleFolder(const std::string& folder)
{
    if (g_pending.load() == 0 || folder.empty()) return;
    std::string prefix = Normal(folder);
    if (prefix.back() != '/') prefix += '/';
    State& s = Shared();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (const auto& target : s.targets) {
        if (target.first.compare(0, prefix.size(), prefix) == 0 || target.first + "/" == prefix) {
            WaitApplied(s, lock);
            return;
        }
    }
}

size_t SaveWriter::Pending() { return g_pending.load(); }

void SaveWriter::Shutdown()
{
    State* s = g_state.load();
    if (s == nullptr) return;
    std::thread* thread = nullptr;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        if (s->thread == nullptr) return;
        s->stopping = true;
        thread = s->thread;
        s->work.notify_one();
    }
    thread->join();
    delete thread;
    std::lock_guard<std::mutex> lock(s->mutex);
    s->thread = nullptr;
    s->stopping = false;
    if (!s->queue.empty()) s->thread = new std::thread(Run, s);  // handed over while it stopped
}
