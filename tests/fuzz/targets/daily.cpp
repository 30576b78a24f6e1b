// The daily puzzle list (enciphered under the user-identifier key; the fuzz bytes
// are its plain content): any content gives a slot and dates within the ring.
#include "data/CDailyPackage.h"
#include "tests/fuzz/targets/FuzzEnv.h"

std::vector<std::string> FuzzSeeds()
{
    env_fuzz_test::Folder();
    std::vector<std::string> seeds;
    CDailyPackage daily;
    ::mkdir(daily.GetFileName().substr(0, daily.GetFileName().rfind('/')).c_str(), 0777);
    if (daily.Save()) seeds.push_back(env_fuzz_test::OpenSealed(daily.GetFileName()));
    // Hand-made lists in the same layout: slot, count, framed dates.
    auto list = [](int32_t slot, const std::vector<std::string>& dates) {
        std::string bytes(reinterpret_cast<const char*>(&slot), 4);
        const int32_t count = static_cast<int32_t>(dates.size());
        bytes.append(reinterpret_cast<const char*>(&count), 4);
        for (const std::string& date : dates) {
            const int32_t length = static_cast<int32_t>(date.size());
            bytes.append(reinterpret_cast<const char*>(&length), 4);
            bytes += date;
        }
        return bytes;
    };
    seeds.push_back(list(2, {"20240105", "20240106"}));
    seeds.push_back(list(7, {"20240101", "20240102", "20240103", "20240104", "20240105", "20240106", "20240107"}));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    env_fuzz_test::Folder();
    static const std::string path = [] {
        CDailyPackage probe;
        const std::string file = probe.GetFileName();
        ::mkdir(file.substr(0, file.rfind('/')).c_str(), 0777);
        return file;
    }();
    env_fuzz_test::WriteSealed(path, data, size);
    CDailyPackage daily;
    if (daily.GetSlot() < 0 || daily.GetSlot() > CDailyPackage::kSlots) __builtin_trap();
    if (daily.GetDates().size() > static_cast<size_t>(CDailyPackage::kSlots)) __builtin_trap();
    if (daily.GetSlot() > static_cast<int>(daily.GetDates().size())) __builtin_trap();
    return 0;
}
