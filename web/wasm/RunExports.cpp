// The run's rules (core/Run), for the web page: its state, when an update
// begins, when it closes. A run lives in the module between calls; names
// cross as UTF-8 in buffers of the module's memory.

#include "core/Run.h"
#include "web/wasm/TextCrossing.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <new>

extern "C"
{
// `automatic` 0: an interactive run.
EMSCRIPTEN_KEEPALIVE core::Run* zorvy_run_new (std::int32_t automatic)
{
    return new (std::nothrow) core::Run (automatic != 0 ? protocol::RunKind::automatic : protocol::RunKind::interactive);
}

EMSCRIPTEN_KEEPALIVE void zorvy_run_free (core::Run* run)
{
    delete run;
}

// The state's number in core::RunState.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_run_state (const core::Run* run)
{
    return run == nullptr ? static_cast<std::int32_t> (core::RunState::closed) : static_cast<std::int32_t> (run->state());
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_run_pedal_found (core::Run* run, const char* name, std::size_t size)
{
    return run != nullptr && run->pedalFound (text_crossing::stringOf (name, size)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_run_pedal_not_found (core::Run* run, std::int32_t searchIsOver)
{
    return run != nullptr && run->pedalNotFound (searchIsOver != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_run_update_asked (core::Run* run)
{
    return run != nullptr && run->updateAsked() ? 1 : 0;
}

// `verdict`: its number in core::Verdict.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_run_verdict_given (core::Run* run, std::int32_t verdict)
{
    if (run == nullptr || verdict < static_cast<std::int32_t> (core::Verdict::succeeded)
        || verdict > static_cast<std::int32_t> (core::Verdict::pedalNotIdentified))
        return 0;
    return run->verdictGiven (static_cast<core::Verdict> (verdict)) ? 1 : 0;
}

// 1: close; 0: ask the user first.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_run_close_asked (core::Run* run, std::int32_t userHasAnswered)
{
    return run == nullptr || run->closeAsked (userHasAnswered != 0) == core::Run::CloseAnswer::close ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_run_exit_code (const core::Run* run)
{
    return run == nullptr ? core::Run::exitFailure : run->exitCode();
}
}
