#pragma once
// Hooks between the engine and the host program (the desktop stand-in of the
// phone's system side). The host fills the handlers; the engine and the game
// call the entries.

#include <functional>
#include <string>

namespace ve {
namespace platform {

using MessageBoxHandler = std::function<void(const std::string& text, const std::string& title)>;
using LogHandler = std::function<void(const std::string& line)>;

/** Installs the receiver of message boxes (the host). Main thread. */
void setMessageBoxHandler(MessageBoxHandler handler);
/** Shows a message box: hands (text, title) to the handler, or logs it when
 *  there is none. Returns at once (no answer). Main thread. */
void messageBox(const std::string& text, const std::string& title);

/** Installs the receiver of log lines; an empty handler restores stderr.
 *  Call before other threads log. */
void setLogHandler(LogHandler handler);
/** Writes one log line through the handler. Any thread (serialised). */
void logLine(const std::string& line);

/** The game's hook, run first when the renderer was re-created. Main thread. */
void setRendererRecreatedHook(std::function<void()> hook);
/** Registers engine-side re-creation work (e.g. a texture refilling itself).
 *  Returns an id (never 0) for removeRendererRecreatedListener. Main thread. */
int addRendererRecreatedListener(std::function<void()> listener);
/** Forgets a listener; unknown ids are ignored. Main thread. */
void removeRendererRecreatedListener(int id);
/** The host's entry after the drawing context was lost and made again: calls
 *  the game's hook, then every registered listener in registration order
 *  (listeners may add or remove listeners meanwhile). Main thread. */
void onRendererRecreated();

/** Receives text typed while an edit box has the keyboard: UTF-8 text to
 *  insert, "\b" to delete the last character, "\n" to finish editing. */
using TextInputHandler = std::function<void(const std::string& utf8)>;
/** The edit box installs (or clears with {}) the receiver of typed text. Main thread. */
void setTextInputHandler(TextInputHandler handler);
/** The host's entry for typed text; ignored when no receiver is set. Main thread. */
void textInput(const std::string& utf8);

/** The host installs what shows or hides its keyboard / text entry. Main thread. */
void setKeyboardVisibleHandler(std::function<void(bool visible)> handler);
/** Asks the host to show or hide the keyboard. Main thread. */
void setKeyboardVisible(bool visible);
/** The last state asked for with setKeyboardVisible. */
bool isKeyboardVisible();

/** Clears every handler, hook and listener (for tests). Main thread. */
void resetHandlers();

}  // namespace platform
}  // namespace ve
