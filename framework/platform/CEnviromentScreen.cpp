// The screen-size half of CEnviroment: the stored size, the layout scales and
// the view's orientation switch.
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/events/EventTypes.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "framework/platform/NativeEntries.h"

namespace {

// Framework event: the view was resized to a new orientation.
using Korvo::kEventOrientationChanged;

// The native screen-size entry hands its size to the environment from the
// moment the library is loaded.
[[maybe_unused]] const bool g_handlerInstalled =
    (NativeEntries::SetScreenSizeHandler(&CEnviroment::OnScreenSizeReported), true);

}  // namespace

void CEnviroment::OnScreenSizeReported(int width, int height) { Instance()->SetScreenSize(width, height); }

void CEnviroment::FixScale()
{
    if (m_screenWidth <= 0 || m_screenHeight <= 0) {
        return;
    }
    const ve::Vec2 centre = Globaldef::PosCenter();
    const float design = centre.x / centre.y;
    const float screen = static_cast<float>(m_screenWidth) / static_cast<float>(m_screenHeight);
    if (screen > design) {
        m_scaleX = design / screen;
        m_scaleY = 1.0f;
    } else {
        m_scaleX = 1.0f;
        m_scaleY = screen / design;
    }
}

void CEnviroment::SetScreenSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    m_screenWidth = width;
    m_screenHeight = height;
    m_scale = 2;
    FixScale();

    ve::View* view = ve::Director::getInstance()->getView();
    if (view == nullptr) {
        return;
    }
    const ve::Size frame = view->getFrameSize();
    const bool frameLandscape = frame.height < frame.width;
    if (frameLandscape == Globaldef::IsLandscape()) {
        return;
    }
    const bool wide = width > height;
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    ve::Director::getInstance()->onFrameSizeChanged();
    if (wide) {
        view->setDesignResolutionSize(960.0f, 640.0f);
    } else {
        view->setDesignResolutionSize(640.0f, 960.0f);
    }
    Korvo::CEventDispatcher::Instance()->AsyncDispatch(kEventOrientationChanged, wide ? 1u : 0u, std::string());
}
