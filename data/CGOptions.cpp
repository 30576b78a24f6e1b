#include "data/CGOptions.h"

#include "data/StreamProxy.h"
#include "framework/files/FileStreams.h"
#include "framework/files/Help.h"
#include "framework/platform/Globaldef.h"

namespace {

bool LandscapeOption() { return CGOptions::Instance()->GetLandscapeMode(); }

// The layout constants follow the option from the moment the library is
// loaded: the platform may report the screen size before anything else has
// asked for the options, and the scales must then be those of the stored
// orientation, not of a guess.
[[maybe_unused]] const bool g_layoutFollowsOption = (Globaldef::SetLandscapeQuery(&LandscapeOption), true);

}  // namespace

CGOptions* CGOptions::Instance()
{
    static CGOptions* const instance = [] {
        auto* options = new CGOptions();
        options->SetFileName("options.dat");
        options->Load();
        // From now on the layout constants follow the landscape option.
        Globaldef::SetLandscapeQuery(&LandscapeOption);
        return options;
    }();
    return instance;
}

void CGOptions::SetFileName(const std::string& name) { path_ = Help::GetWriteFileName(name); }

bool CGOptions::Load()
{
    if (path_.empty()) return false;
    IFStream file(path_.c_str());
    IStreamProxy in(&file);
    in >> music_ >> soundFx_ >> fitScreen_ >> landscape_ >> musicUrl_;
    return in.Good();
}

bool CGOptions::Save()
{
    if (changed_ == 0 || path_.empty()) return false;
    MemoryStream file;
    OStreamProxy out(&file);
    out << music_ << soundFx_ << fitScreen_ << landscape_ << musicUrl_;
    if (!out.Good()) return false;
    if (!Help::WriteFileAtomically(path_, file.GetBuf(), static_cast<size_t>(file.Size()))) return false;
    changed_ = 0;
    return true;
}

void CGOptions::ToggleSoundFx()
{
    changed_ = 1;
    soundFx_ = GetSoundFx() ? 0 : 1;
}

void CGOptions::ToggleLandscapeMode()
{
    changed_ = 1;
    landscape_ = GetLandscapeMode() ? 0 : 1;
}
