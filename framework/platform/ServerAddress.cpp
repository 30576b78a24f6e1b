/*
 * Keeps one address in a function-local static, built on first use whatever the order of static
 * initialisers; an empty string is what marks it as unset.
 */
#include "framework/platform/ServerAddress.h"

#include "framework/platform/NativeEntries.h"

namespace {

std::string& Stored()
{
    static std::string base;
    return base;
}

}  // namespace

namespace ServerAddress {

void SetBase(const std::string& base) { Stored() = base; }

const std::string& Base() { return Stored(); }

std::string Or(const char* buildSetting) { return Stored().empty() ? std::string(buildSetting) : Stored(); }

}  // namespace ServerAddress

extern "C" void nativeSetServerBase(const char* base) { ServerAddress::SetBase(base != nullptr ? base : ""); }
