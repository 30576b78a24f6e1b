// Shared set-up of the services tests: a temporary folder that is the
// environment's external and writable folder and the only search path, the
// commands the game sends (captured through the message-box hook), and
// fixtures written with the project's own packer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/platform/Platform.h"
#include "framework/files/Help.h"
#include "framework/files/PackageWriter.h"
#include "framework/platform/CEnviroment.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempDir.h"

namespace services_test {

inline const std::string kArg = "\x01\x02";
inline const std::string kJoin = "\x01\x03";
inline const std::string kAppId = "com.vestro.puzzle";

// One command as the platform side receives it.
struct Sent {
    std::string text;
    std::string title;
};

class ServicesTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Help::InstallResourceReadHook();
        ve::FileUtils::getInstance()->setSearchPaths({dir.path()});
        ve::FileUtils::getInstance()->setWritablePath(dir.path());
        SetLanguage("en");
        ve::platform::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
            sent.push_back({text, title});
        });
    }

    // Sets the environment with the temporary folder as external and writable
    // folder, and the given platform language.
    void SetLanguage(const std::string& language)
    {
        CEnviroment::Instance()->Init(dir.path().c_str(), dir.path().c_str(), kAppId.c_str(), "user1", kAppId.c_str(),
                                      language.c_str());
        ve::FileUtils::getInstance()->setSearchPaths({dir.path()});
    }

    // The command texts sent with the "@cmd@" title.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> out;
        for (const Sent& s : sent) {
            if (s.title == "@cmd@") {
                out.push_back(s.text);
            }
        }
        return out;
    }

    static PackageWriter::Bytes Bytes(const std::string& text)
    {
        return PackageWriter::Bytes(text.begin(), text.end());
    }
    // Writes a settings file (or any resource) as its ".cpt" twin.
    bool WriteResource(const std::string& name, const std::string& plain) const
    {
        return PackageWriter::WriteEnciphered(dir.file(Help::GetCryptFileName(name)), Bytes(plain));
    }

    testsupport::TempDir dir;
    std::vector<Sent> sent;
};

}  // namespace services_test
