#include "services/LocalizeQuery.h"

#include "framework/files/DictMap.h"
#include "framework/platform/CEnviroment.h"

namespace Korvo {
namespace LocalizeQuery {
namespace {

std::function<bool()>& Query()
{
    static std::function<bool()> query;
    return query;
}

// Language codes that can name a table file: letters, digits, "-" and "_".
bool IsFileCode(const std::string& code)
{
    if (code.empty()) {
        return false;
    }
    for (unsigned char c : code) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool HasOwnTable(const std::string& language)
{
    // English is the fallback table itself, so English is always "in use".
    if (language == "en") {
        return true;
    }
    if (!IsFileCode(language)) {
        return false;
    }
    CDictMap table;
    return table.Load(language + ".xml") > 0;
}

bool IsLocalize()
{
    if (Query()) {
        return Query()();
    }
    return HasOwnTable(CEnviroment::Instance()->GetLanguage());
}

void Set(std::function<bool()> query) { Query() = std::move(query); }

}  // namespace LocalizeQuery
}  // namespace Korvo
