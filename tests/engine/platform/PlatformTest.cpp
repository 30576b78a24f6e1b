/*
 * Checks the hooks through which the platform layer talks to the game and its host: renderer
 * re-creation, message boxes and log lines. Handlers are installed as lambdas that record their
 * calls, then the platform functions are called directly and the records compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

using namespace ve;

namespace {

// The handlers are global and the tests' lambdas refer to local variables, so the reset in
// TearDown must drop them before another test can call them.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { platform::resetHandlers(); }
    void TearDown() override { platform::resetHandlers(); }
};

TEST_F(PlatformTest, RendererRecreatedCallsTheGameHookBeforeTheEngineListeners)
{
    std::vector<std::string> order;
    // Captured by reference because the first listener is registered before the id exists; it is
    // filled in before any listener runs.
    int second = 0;
    platform::addRendererRecreatedListener([&] {
        order.push_back("texture1");
        platform::removeRendererRecreatedListener(second);  // listeners may remove others meanwhile
    });
    second = platform::addRendererRecreatedListener([&] { order.push_back("texture2"); });
    platform::addRendererRecreatedListener([&] { order.push_back("texture3"); });
    platform::setRendererRecreatedHook([&] { order.push_back("game"); });
    platform::onRendererRecreated();
    EXPECT_EQ(order, (std::vector<std::string>{"game", "texture1", "texture3"}));
}

TEST_F(PlatformTest, MessageBoxesAndLogLinesReachTheHost)
{
    std::vector<std::string> lines;
    platform::setLogHandler([&](const std::string& line) { lines.push_back(line); });
    platform::messageBox("no handler", "T");
    ASSERT_EQ(lines.size(), 1u) << "without a handler the box is logged";
    EXPECT_NE(lines[0].find("no handler"), std::string::npos);

    std::string text, title;
    platform::setMessageBoxHandler([&](const std::string& x, const std::string& t) {
        text = x;
        title = t;
    });
    // The literal is split because a hex escape takes every hex digit that follows, so \x02 would
    // swallow the a of arg. The length is 3 + 2 + 3 = 8.
    platform::messageBox(std::string("cmd\x01\x02"
                                     "arg",
                                     8),
                         "@cmd@");
    EXPECT_EQ(text, std::string("cmd\x01\x02"
                                "arg",
                                8))
        << "the text reaches the host byte for byte";
    EXPECT_EQ(title, "@cmd@");

    ve::log("h=%d", 102);
    EXPECT_EQ(lines.back(), "h=102");
}

}  // namespace
