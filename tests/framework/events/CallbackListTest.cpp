/*
 * Checks two building blocks of the event code: a list that adjusts registered cursors when an
 * item is erased, so that a walk survives removals, and the id that names a registration by type
 * and serial. The list is given pointers to the caller's iterators and updates them in place. The
 * caller must therefore clear a cursor slot before its iterator goes away.
 */
#include <gtest/gtest.h>

#include "framework/events/CCallbackList.h"
#include "framework/events/CEventId.h"

using Korvo::CCallbackList;
using Korvo::CEventId;

TEST(CallbackList, EraseMovesBothCursorsOnToTheNextItem)
{
    CCallbackList<int> list;
    for (int i = 1; i <= 4; ++i) {
        list.push_back(i);
    }
    auto first = list.begin();
    ++first;  // at 2
    auto second = first;
    // Two slots allow two walks to be tracked at once. Both cursors stand on item 2 here, so a
    // single erase has to move both.
    list.SetCursor(&first, 0);
    list.SetCursor(&second, 1);

    // The iterator passed in is itself a registered cursor, so it is changed by the call. The list
    // now holds 1, 3 and 4.
    auto after = list.erase(second);
    EXPECT_EQ(*first, 3) << "a cursor on the removed item moves to the item after it";
    EXPECT_EQ(*second, 3) << "the second cursor slot is kept up to date too";
    EXPECT_EQ(*after, 3) << "erase returns the position after the removed item";

    // Both slots are cleared, so removing item 1 has no cursor to adjust and leaves 3 and 4.
    list.SetCursor(nullptr, 0);
    list.SetCursor(nullptr, 1);
    list.erase(list.begin());
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(*list.begin(), 3) << "without cursors erase is a plain removal";
}

TEST(CallbackList, CopyTakesItemsButNoCursor)
{
    CCallbackList<int> list;
    list.push_back(1);
    auto it = list.begin();
    list.SetCursor(&it);
    CCallbackList<int> copy(list);
    EXPECT_EQ(copy.GetCursor(), nullptr) << "a copy must not point at the original's walk";
    EXPECT_EQ(copy.size(), 1u);
    // The cursor refers to a local iterator, so it is detached before that iterator goes out of
    // scope.
    list.SetCursor(nullptr);
}

TEST(EventId, DefaultIsNoRegistrationAndEqualityNeedsBothFields)
{
    EXPECT_FALSE(static_cast<bool>(CEventId())) << "the default id means no registration";
    EXPECT_TRUE(static_cast<bool>(CEventId(7u))) << "an id with a serial is valid";
    EXPECT_EQ(CEventId(5u).GetType(), 0u) << "the serial constructor leaves the type 0";
    EXPECT_TRUE(CEventId(3, 9) == CEventId(3, 9));
    EXPECT_FALSE(CEventId(3, 9) == CEventId(4, 9)) << "same serial, other type: not the same registration";
    // The largest 32-bit serial: one more step gives 0, the value that means no registration.
    CEventId id(0xFFFFFFFFu);
    ++id;
    EXPECT_FALSE(static_cast<bool>(id)) << "the serial wraps to 0 (the dispatcher then skips it)";
}
