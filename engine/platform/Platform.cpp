/*
 * Connects the engine to its host through replaceable handlers for message boxes, logging, text
 * input, the keyboard and renderer re-creation. They all live in one State object; only the log
 * handler is guarded by a mutex, so logLine() can be called from several threads. The other calls
 * take no lock and need a single thread. Handlers other than the log one are copied before the
 * call, so they can replace themselves while running.
 */
#include "engine/platform/Platform.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace ve {
namespace platform {

namespace {

struct State {
    MessageBoxHandler messageBox;
    std::mutex logMutex;
    LogHandler log;
    std::function<void()> recreatedHook;
    std::vector<std::pair<int, std::function<void()>>> recreatedListeners;
    int nextListenerId = 1;
    TextInputHandler textInput;
    std::function<void(bool)> keyboardHandler;
    bool keyboardVisible = false;
};

State& state()
{
    static State* s = new State();  // outlives static destructors that may still log
    return *s;
}

}  // namespace

void setMessageBoxHandler(MessageBoxHandler handler) { state().messageBox = std::move(handler); }

void messageBox(const std::string& text, const std::string& title)
{
    if (state().messageBox) {
        MessageBoxHandler handler = state().messageBox;  // the handler may replace itself
        handler(text, title);
    } else {
        logLine("message box [" + title + "]: " + text);
    }
}

void setLogHandler(LogHandler handler)
{
    std::lock_guard<std::mutex> lock(state().logMutex);
    state().log = std::move(handler);
}

// The handler runs with the mutex held, which keeps lines from mixing, so it must not call
// logLine() or setLogHandler() itself: the mutex is not recursive.
void logLine(const std::string& line)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.logMutex);
    if (s.log) {
        s.log(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void setRendererRecreatedHook(std::function<void()> hook) { state().recreatedHook = std::move(hook); }

int addRendererRecreatedListener(std::function<void()> listener)
{
    State& s = state();
    int id = s.nextListenerId++;
    if (s.nextListenerId <= 0) s.nextListenerId = 1;
    s.recreatedListeners.emplace_back(id, std::move(listener));
    return id;
}

void removeRendererRecreatedListener(int id)
{
    auto& list = state().recreatedListeners;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first == id) {
            list.erase(it);
            return;
        }
    }
}

void onRendererRecreated()
{
    State& s = state();
    if (s.recreatedHook) {
        auto hook = s.recreatedHook;
        hook();
    }
    // Walk by id so that listeners may add or remove listeners while called.
    std::vector<int> ids;
    // Collected after the hook, so a listener the hook adds is called in this round, while one
    // added by a listener waits for the next.
    for (auto& entry : s.recreatedListeners) ids.push_back(entry.first);
    for (int id : ids) {
        for (auto& entry : s.recreatedListeners) {
            if (entry.first == id) {
                // Copied because the listener may remove itself. The break is needed too: a
                // changed list would leave the inner loop's iterator invalid.
                auto fn = entry.second;
                if (fn) fn();
                break;
            }
        }
    }
}

void setTextInputHandler(TextInputHandler handler) { state().textInput = std::move(handler); }

void textInput(const std::string& utf8)
{
    if (state().textInput) {
        TextInputHandler handler = state().textInput;
        handler(utf8);
    }
}

void setKeyboardVisibleHandler(std::function<void(bool visible)> handler)
{
    state().keyboardHandler = std::move(handler);
}

void setKeyboardVisible(bool visible)
{
    // Stored before the call, so isKeyboardVisible() already gives the new value inside the
    // handler.
    state().keyboardVisible = visible;
    if (state().keyboardHandler) {
        auto handler = state().keyboardHandler;
        handler(visible);
    }
}

bool isKeyboardVisible() { return state().keyboardVisible; }

void resetHandlers()
{
    State& s = state();
    s.messageBox = nullptr;
    {
        std::lock_guard<std::mutex> lock(s.logMutex);
        s.log = nullptr;
    }
    s.recreatedHook = nullptr;
    // The id counter keeps running, so an id from before the reset does not match a listener added
    // soon after.
    s.recreatedListeners.clear();
    s.textInput = nullptr;
    s.keyboardHandler = nullptr;
    s.keyboardVisible = false;
}

}  // namespace platform
}  // namespace ve
