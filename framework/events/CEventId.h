// Korvo::CEventId: the handle of one registration with the event dispatcher.
#pragma once

#include <cstdint>

namespace Korvo {

// An event type and a serial. The default (0, 0) means "no registration"; a
// handle is valid while its serial is not 0. Plain value type, any thread.
class CEventId {
public:
    CEventId() = default;
    // Type 0 with the given serial (the dispatcher's serial counter).
    explicit CEventId(uint32_t serial) : m_serial(serial) {}
    CEventId(uint32_t type, uint32_t serial) : m_type(type), m_serial(serial) {}

    explicit operator bool() const { return m_serial != 0; }

    // Advances the serial by one (wrapping to 0 after the largest value).
    CEventId& operator++()
    {
        ++m_serial;
        return *this;
    }

    bool operator==(const CEventId& other) const { return m_type == other.m_type && m_serial == other.m_serial; }
    bool operator!=(const CEventId& other) const { return !(*this == other); }

    uint32_t GetType() const { return m_type; }
    uint32_t GetSerial() const { return m_serial; }

private:
    uint32_t m_type = 0;
    uint32_t m_serial = 0;
};

}  // namespace Korvo
