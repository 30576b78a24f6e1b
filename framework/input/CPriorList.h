// Korvo::CPriorList: items in buckets of equal priority, kept sorted.
#pragma once

#include <algorithm>
#include <list>
#include <utility>

namespace Korvo {

// Buckets of (priority, items), at most one per priority, sorted ascending
// (order flag true) or descending. Within a bucket the caller decides the
// order (touch targets add at the front). Buckets are never removed, so a
// bucket pointer stays valid for the life of the list. Main thread only.
template <class P, class T>
class CPriorList {
public:
    using Items = std::list<T>;
    using Bucket = std::pair<P, Items>;
    using Buckets = std::list<Bucket>;

    explicit CPriorList(bool ascending = true) : m_ascending(ascending) {}
    virtual ~CPriorList() = default;

    // The bucket of priority in an ascending list; when missing and create is
    // true, a new empty bucket at its sorted place; else null.
    Items* GetListLittleOrder(const P& priority, bool create)
    {
        return Find(priority, create, [](const P& a, const P& b) { return a > b; });
    }
    // The same for a descending list.
    Items* GetListBigOrder(const P& priority, bool create)
    {
        return Find(priority, create, [](const P& a, const P& b) { return a < b; });
    }
    // The bucket by the list's own order flag.
    Items* GetList(const P& priority, bool create)
    {
        return m_ascending ? GetListLittleOrder(priority, create) : GetListBigOrder(priority, create);
    }

    // Removes the first occurrence of item from the bucket of priority; false
    // when there is no such bucket or the item is not in it.
    bool Remove(const P& priority, const T& item)
    {
        Items* items = GetList(priority, false);
        if (items == nullptr) {
            return false;
        }
        auto found = std::find(items->begin(), items->end(), item);
        if (found == items->end()) {
            return false;
        }
        items->erase(found);
        return true;
    }

    bool IsAscending() const { return m_ascending; }
    const Buckets& GetBuckets() const { return m_buckets; }
    Buckets& GetBuckets() { return m_buckets; }

    // The bucket a walk is visiting (null outside walks); set by the walker.
    Bucket* GetVisiting() const { return m_visiting; }
    void SetVisiting(Bucket* bucket) { m_visiting = bucket; }

private:
    // `after(existing, wanted)` tells when a bucket belongs behind the wanted one.
    template <class After>
    Items* Find(const P& priority, bool create, After after)
    {
        auto it = m_buckets.begin();
        for (; it != m_buckets.end(); ++it) {
            if (it->first == priority) {
                return &it->second;
            }
            if (after(it->first, priority)) {
                break;
            }
        }
        if (!create) {
            return nullptr;
        }
        return &m_buckets.insert(it, Bucket(priority, Items()))->second;
    }

    bool m_ascending;
    Buckets m_buckets;
    Bucket* m_visiting = nullptr;
};

}  // namespace Korvo
