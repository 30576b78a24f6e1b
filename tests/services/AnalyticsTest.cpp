/*
 * Sends analytics events and page views and compares the exact command text that reaches the
 * platform. An event is always three values after the command name, so the receiver can split it
 * by position; the tests cover the mix of argument types, empty values and values that contain the
 * separator themselves.
 */
#include "services/Analytics.h"

#include <cstdint>

#include "tests/services/ServicesTestSupport.h"

using namespace services_test;

namespace {
class AnalyticsEvents : public ServicesTest {};
}  // namespace

TEST_F(AnalyticsEvents, EveryCombinationOfTextsAndNumbers)
{
    const std::string category = "main";
    const std::string text = "Daily";
    // A literal 0 could also be taken for a null text, so this call checks that it is sent as a
    // number.
    Analytics::Event(category, "Daily", 0);
    Analytics::Event(category, "Play", "ok");
    // Does not fit a signed 32-bit integer, where it would come out as -294967296.
    Analytics::Event(category, "Save", static_cast<uint32_t>(4000000000u));
    Analytics::Event(category, text, text);
    Analytics::Event(category, text, "x");
    Analytics::Event(category, text, -42);
    Analytics::Event(category, "a", text);
    const std::string e = "analytics_event" + kArg;
    EXPECT_EQ(Commands(), (std::vector<std::string>{
                              e + "main" + kJoin + "Daily" + kJoin + "0",
                              e + "main" + kJoin + "Play" + kJoin + "ok",
                              e + "main" + kJoin + "Save" + kJoin + "4000000000",
                              e + "main" + kJoin + "Daily" + kJoin + "Daily",
                              e + "main" + kJoin + "Daily" + kJoin + "x",
                              e + "main" + kJoin + "Daily" + kJoin + "-42",
                              e + "main" + kJoin + "a" + kJoin + "Daily",
                          }))
        << "three values joined by 0x01 0x03; unsigned above 2^31-1 in full, negatives with a sign";
}

TEST_F(AnalyticsEvents, EmptyValuesKeepTheirPlacesAndSeparatorsCannotBeSmuggledIn)
{
    Analytics::Event("Play", "", "");
    Analytics::Event("Play", "Share", "a" + kJoin + "b");
    const std::string e = "analytics_event" + kArg;
    // Dropping 0x01 but keeping 0x03 turns the joined value into a, 0x03, b. The literal is split
    // because b is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(Commands(), (std::vector<std::string>{e + "Play" + kJoin + kJoin, e + "Play" + kJoin + "Share" + kJoin +
                                                                                    "a\x03"
                                                                                    "b"}))
        << "empty values leave adjacent separators; a value's own 0x01 bytes are dropped so it stays one field";
}

TEST_F(AnalyticsEvents, PageViews)
{
    Analytics::Page("MainScene");
    EXPECT_EQ(Commands(), std::vector<std::string>{"analytics_page" + kArg + "MainScene"})
        << "a page view is analytics_page with the page name";
}
