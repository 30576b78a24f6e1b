/*
 * Plain C entries take the platform's values and pass them to CEnviroment, the event dispatcher or
 * the installed screen-size handler. With VESTRO_WITH_JNI defined, the Java entries borrow the
 * characters of their strings and call the same C entries, so both routes share one set of null
 * checks. Loading the library also hooks the engine's renderer entry, whose event is dispatched
 * immediately, whereas platform messages are queued.
 */
#include "framework/platform/NativeEntries.h"
#include "framework/events/EventTypes.h"

#include <string>

#include "engine/platform/Platform.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/platform/CEnviroment.h"

#if defined(VESTRO_WITH_JNI)
#include <jni.h>
#endif

namespace {
// Constant initialisation sets this null before any dynamic initialiser runs, so the handler
// CEnviromentScreen.cpp installs during loading survives whichever file is initialised first.
NativeEntries::ScreenSizeHandler g_screenSizeHandler = nullptr;

// The engine's renderer entry tells the game first that the GL context was
// re-created, so pictures and atlases refill their textures.
[[maybe_unused]] const bool g_rendererHookInstalled =
    (ve::platform::setRendererRecreatedHook(
         [] { Korvo::CEventDispatcher::Instance()->Dispatch(Korvo::kEventRendererRecreated, 0, nullptr); }),
     true);
}  // namespace

void NativeEntries::SetScreenSizeHandler(ScreenSizeHandler handler) { g_screenSizeHandler = handler; }

extern "C" void nativeSetEnviroment(const char* externalStorageDir, const char* writeDir, const char* packageName,
                                    const char* userIds, const char* language)
{
    // All or nothing: one null leaves the earlier environment whole instead of mixing old and new
    // fields.
    if (externalStorageDir == nullptr || writeDir == nullptr || packageName == nullptr || userIds == nullptr ||
        language == nullptr) {
        return;
    }
    CEnviroment::Instance()->Init(externalStorageDir, writeDir, packageName, userIds, packageName, language);
}

extern "C" void nativeOnMessage(int type, int param, const char* text)
{
    if (text == nullptr) {
        return;
    }
    // The std::string is built before the call is queued, so the caller may free its text as soon
    // as this returns.
    Korvo::CEventDispatcher::Instance()->AsyncDispatch(static_cast<unsigned int>(type),
                                                       static_cast<unsigned int>(param), std::string(text));
}

extern "C" void nativeSetScreenSize(int width, int height, int bannerHeight)
{
    // Without a handler the size is dropped, but the banner height is still stored.
    if (g_screenSizeHandler != nullptr) {
        g_screenSizeHandler(width, height);
    }
    CEnviroment::Instance()->SetSmartBannerHeight(bannerHeight);
}

#if defined(VESTRO_WITH_JNI)

namespace {

// A Java string's characters for the length of one call; null for a null string.
class JavaChars {
public:
    // m_chars is also null when GetStringUTFChars fails, so the entries treat that like a null
    // string.
    JavaChars(JNIEnv* env, jstring text)
        : m_env(env), m_text(text), m_chars(text != nullptr ? env->GetStringUTFChars(text, nullptr) : nullptr)
    {
    }
    ~JavaChars()
    {
        if (m_chars != nullptr) {
            m_env->ReleaseStringUTFChars(m_text, m_chars);
        }
    }
    // A copy would release the same characters twice.
    JavaChars(const JavaChars&) = delete;
    JavaChars& operator=(const JavaChars&) = delete;

    const char* get() const { return m_chars; }

private:
    JNIEnv* m_env;
    jstring m_text;
    const char* m_chars;
};

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_vestro_lib_VestroHelper_nativeSetEnviroment(JNIEnv* env, jclass,
                                                                            jstring externalStorageDir,
                                                                            jstring writeDir, jstring packageName,
                                                                            jstring userIds, jstring language)
{
    // These five locals hold the characters until the function ends, which is long enough because
    // Init copies each text into a std::string.
    JavaChars external(env, externalStorageDir);
    JavaChars writable(env, writeDir);
    JavaChars package(env, packageName);
    JavaChars ids(env, userIds);
    JavaChars lang(env, language);
    nativeSetEnviroment(external.get(), writable.get(), package.get(), ids.get(), lang.get());
}

JNIEXPORT void JNICALL Java_com_vestro_lib_VestroHelper_nativeSetScreenSize(JNIEnv*, jclass, jint width, jint height,
                                                                            jint bannerHeight)
{
    nativeSetScreenSize(width, height, bannerHeight);
}

JNIEXPORT void JNICALL Java_com_vestro_lib_VestroRenderer_nativeOnMessage(JNIEnv* env, jclass, jint type, jint param,
                                                                          jstring text)
{
    JavaChars chars(env, text);
    nativeOnMessage(type, param, chars.get());
}

}  // extern "C"

#endif  // VESTRO_WITH_JNI
