#pragma once
// Reads back everything a settings file holds through every typed lookup, so that
// a fuzz input reaches the conversions as well as the parser.
#include "framework/files/Ini.h"

namespace walk_fuzz_test {

inline void WalkIni(CIni& ini)
{
    ini.ForEach([&](CSection& section) {
        if (ini.GetSection(section.GetName()) != &section) __builtin_trap();
        int count = 0;
        for (CRecord* record = section.First(); record != nullptr; record = section.Next()) ++count;
        if (count != section.Size() || section.Next() != nullptr) __builtin_trap();
        section.ForEach([](CRecord& record) {
            record.ForEach([&](const std::string& key, const std::string& value) {
                if (record.ToString(key) != value) __builtin_trap();
                int first = 0, second = 0, number = 0;
                std::string text;
                record.ToInt(key);
                record.ToInt(key, first, second);
                record.ToInts(key);
                record.ToStringAndInt(key, text, number);
                record.ToUint(key);
                record.ToDouble(key);
            });
        });
    });
}

}  // namespace walk_fuzz_test
