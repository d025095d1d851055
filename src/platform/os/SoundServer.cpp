/*
 * Finds out whether a sound server accepts a connection by making a short-lived one and dropping
 * it again. The client library is loaded at run time and its functions are kept in one table
 * shared by all calls, filled on first use. Each call then builds its own main loop and context,
 * turns the loop by hand until the context is ready, has failed or the time is up, and releases
 * both before it returns.
 */
#include "os/SoundServer.h"

#include <QElapsedTimer>
#include <QLibrary>

#include <pulse/context.h>
#include <pulse/mainloop.h>

#include <type_traits>

namespace peltra::os {

namespace {

// The sound server's client library, loaded on the first question instead of
// with the program.
struct PulseApi
{
    decltype(&::pa_mainloop_new) mainloopNew = nullptr;
    decltype(&::pa_mainloop_get_api) mainloopGetApi = nullptr;
    decltype(&::pa_mainloop_prepare) mainloopPrepare = nullptr;
    decltype(&::pa_mainloop_poll) mainloopPoll = nullptr;
    decltype(&::pa_mainloop_dispatch) mainloopDispatch = nullptr;
    decltype(&::pa_mainloop_free) mainloopFree = nullptr;
    decltype(&::pa_context_new) contextNew = nullptr;
    decltype(&::pa_context_connect) contextConnect = nullptr;
    decltype(&::pa_context_get_state) contextGetState = nullptr;
    decltype(&::pa_context_disconnect) contextDisconnect = nullptr;
    decltype(&::pa_context_unref) contextUnref = nullptr;
    bool ok = false;
};

PulseApi loadPulse()
{
    PulseApi api;
    // Kept for the life of the process: the functions point into it.
    static QLibrary library(QStringLiteral("pulse"), 0);
    if (!library.load()) {
        return api;
    }
    // Casts the looked-up address to the type of the table field passed in, so each field keeps
    // the signature from the library's header.
    const auto resolve = [](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        return function != nullptr;
    };
    // One missing function leaves ok false, and then no entry of the table may be called.
    api.ok = resolve(api.mainloopNew, "pa_mainloop_new") && resolve(api.mainloopGetApi, "pa_mainloop_get_api")
        && resolve(api.mainloopPrepare, "pa_mainloop_prepare") && resolve(api.mainloopPoll, "pa_mainloop_poll")
        && resolve(api.mainloopDispatch, "pa_mainloop_dispatch") && resolve(api.mainloopFree, "pa_mainloop_free")
        && resolve(api.contextNew, "pa_context_new") && resolve(api.contextConnect, "pa_context_connect")
        && resolve(api.contextGetState, "pa_context_get_state")
        && resolve(api.contextDisconnect, "pa_context_disconnect") && resolve(api.contextUnref, "pa_context_unref");
    return api;
}

const PulseApi& pulse()
{
    // Filled once, even with several threads asking at the same time. A failed load is remembered
    // too, so a library installed later is not noticed until the program restarts.
    static const PulseApi api = loadPulse();
    return api;
}

} // namespace

bool soundServerReachable(int timeoutMs)
{
    const PulseApi& pa = pulse();
    if (!pa.ok) {
        return false;
    }
    pa_mainloop* loop = pa.mainloopNew();
    if (!loop) {
        return false;
    }
    pa_context* context = pa.contextNew(pa.mainloopGetApi(loop), "peltra");
    bool ready = false;
    // Asking must not start a server where none runs.
    if (context && pa.contextConnect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const pa_context_state_t state = pa.contextGetState(context);
            // The state is looked at before the time, so a connection that became ready in the
            // last turn still counts.
            if (state == PA_CONTEXT_READY) {
                ready = true;
                break;
            }
            if (!PA_CONTEXT_IS_GOOD(state)) {
                break;
            }
            // The limit covers the whole wait, not each turn: with 500 ms allowed and 120 gone,
            // 380 are left, passed to the loop as 380000 microseconds.
            const qint64 left = timeoutMs - waited.elapsed();
            if (left <= 0) {
                break;
            }
            // One turn of the loop, waiting at most for what is left.
            if (pa.mainloopPrepare(loop, int(left * 1000)) < 0 || pa.mainloopPoll(loop) < 0
                || pa.mainloopDispatch(loop) < 0) {
                break;
            }
        }
        pa.contextDisconnect(context);
    }
    // A context that was created but failed to connect must be released as well. This comes before
    // the loop is freed, because the context works through the loop's interface.
    if (context) {
        pa.contextUnref(context);
    }
    pa.mainloopFree(loop);
    return ready;
}

} // namespace peltra::os
