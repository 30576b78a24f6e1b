// The framework's event types, as they travel over Korvo::CEventDispatcher.
// Types below 256 come from the Java side through nativeOnMessage (queued); the
// others are raised inside the library.
#pragma once

namespace Korvo {

enum EventType : unsigned int {
    kEventFullAdClosed = 3,          // a full-screen advertisement was closed
    kEventImageChosen = 4,           // answer to "choose_image": orientation code, path
    kEventMusicList = 5,             // answer to "get_musiclist": record count, records
    kEventAppList = 6,               // answer to "applist": 0 or not, installed package names
    kEventCancelTouches = 7,         // parameter 1 cancels every active touch
    kEventSplashMayEnd = 10,         // the start-up splash may end
    kEventHideGame = 11,             // non-zero hides the running scene, 0 shows it
    kEventFullAdReady = 12,          // non-zero when a full-screen advertisement is ready
    kEventRendererRecreated = 256,   // the GL context was re-created (dispatched at once)
    kEventAppState = 257,            // 0 launched or in the foreground, 1 in the background
    kEventOrientationChanged = 258,  // 1 when the view is now wider than high (queued)
    kEventAppListRefreshed = 2048,   // the installed-app list changed (queued)
};

}  // namespace Korvo
