// Korvo::CCallbackList: a callback list whose removals keep a running walk valid.
#pragma once

#include <cstddef>
#include <list>

namespace Korvo {

// A doubly linked list of T with two walk-cursor slots. Code that walks the
// list and may see items removed during the walk registers the address of its
// own iterator in a slot (SetCursor) before the walk and clears it after; the
// iterator should always designate the next item to visit. erase() moves a
// registered cursor that designates the removed item on to the item after it,
// so the walk neither visits a removed item nor touches freed memory.
// Items added during a walk never disturb it (std::list keeps iterators).
// Main thread only, like everything that walks it.
template <class T>
class CCallbackList {
public:
    using List = std::list<T>;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;

    CCallbackList() = default;
    // A copy takes the items, never the cursors of a walk on the original.
    CCallbackList(const CCallbackList& other) : m_items(other.m_items) {}
    CCallbackList& operator=(const CCallbackList& other)
    {
        m_items = other.m_items;
        return *this;
    }
    virtual ~CCallbackList() = default;

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }

    void push_back(const T& item) { m_items.push_back(item); }
    void push_front(const T& item) { m_items.push_front(item); }

    // Removes the item at pos and returns the position after it. A walk cursor
    // that designates pos is first moved to the next item.
    iterator erase(iterator pos)
    {
        if (m_cursor1 != nullptr && *m_cursor1 == pos) {
            ++*m_cursor1;
        }
        if (m_cursor2 != nullptr && *m_cursor2 == pos) {
            ++*m_cursor2;
        }
        return m_items.erase(pos);
    }

    // Slot 0 is the first cursor (used by the dispatcher's and the hub's walks),
    // slot 1 the second. Pass null to clear. Returns the cursor it replaced, so
    // a nested walk can put the outer one back.
    iterator* SetCursor(iterator* cursor, int slot = 0)
    {
        iterator*& place = slot == 0 ? m_cursor1 : m_cursor2;
        iterator* previous = place;
        place = cursor;
        return previous;
    }
    iterator* GetCursor(int slot = 0) const { return slot == 0 ? m_cursor1 : m_cursor2; }

private:
    iterator* m_cursor1 = nullptr;
    iterator* m_cursor2 = nullptr;
    List m_items;
};

}  // namespace Korvo
