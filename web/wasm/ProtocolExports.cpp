// The wire format and the update plan for the web page, as plain C functions
// of a standalone WebAssembly module: the page's own JavaScript instantiates
// it (web/src/protocol.js), with no glue that needs eval. Bytes cross in
// buffers of the module's memory that the page allocates and frees; every
// size comes from the caller and is trusted no further than the buffer it
// describes.

#include "core/BootMode.h"
#include "protocol/ReceivedMessage.h"
#include "protocol/SvnNumber.h"
#include "protocol/UpdatePlan.h"
#include "web/wasm/ImageCheck.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <string_view>

namespace
{
// The page names frame kinds and steps by these numbers (web/src/protocol.js).
static_assert (static_cast<int> (protocol::FrameKind::pingAnswer) == 1 && static_cast<int> (protocol::FrameKind::replyData) == 2);
static_assert (static_cast<int> (protocol::UpdateStep::pause) == 1 && static_cast<int> (protocol::UpdateStep::readBack) == 4);

// What zorvy_classify answers for a model identifier that no frame carries.
constexpr std::int32_t invalidModelId = -1;

// The longest image the plan is asked about: far beyond any real one, and
// small enough that none of the plan's sums of milliseconds leaves an int.
constexpr std::int32_t maxFrameCount = 1 << 20;

std::optional<std::uint8_t> modelIdOf (std::uint32_t value)
{
    if (value >= protocol::highBit)
        return std::nullopt;
    return static_cast<std::uint8_t> (value);
}

// The frame for `command` into `out`, when it fits; its size either way, or
// 0 for a model identifier that no frame can carry.
std::size_t writeRequest (std::uint32_t modelId, std::uint8_t command, std::uint8_t* out, std::size_t capacity)
{
    const auto model = modelIdOf (modelId);
    if (! model)
        return 0;

    const auto frame = protocol::buildFrame (*model, command);
    if (out != nullptr && frame.size() <= capacity)
        std::copy (frame.begin(), frame.end(), out);
    return frame.size();
}

bool isWithin (std::int32_t value, std::int32_t highest)
{
    return value >= 0 && value <= highest;
}

std::optional<protocol::UpdatePlan> planOf (std::int32_t automatic, std::int32_t frameCount)
{
    if (frameCount <= 0 || frameCount > maxFrameCount)
        return std::nullopt;
    return protocol::UpdatePlan (automatic != 0 ? protocol::RunKind::automatic : protocol::RunKind::interactive, frameCount);
}

// A plan and a position that its update can reach; at none of them is the
// progress or the time left negative.
struct PlanAt
{
    protocol::UpdatePlan plan;
    protocol::UpdatePosition position;
};

std::optional<PlanAt> planAt (std::int32_t automatic, std::int32_t frameCount, std::int32_t step, std::int32_t pauseStepsDone, std::int32_t framesLeft,
                              std::int32_t failedReconnects)
{
    using protocol::UpdatePlan;
    const auto plan = planOf (automatic, frameCount);
    if (! plan || ! isWithin (step, static_cast<std::int32_t> (protocol::UpdateStep::readBack)) || ! isWithin (pauseStepsDone, UpdatePlan::pauseSteps)
        || ! isWithin (framesLeft, frameCount) || ! isWithin (failedReconnects, UpdatePlan::reconnectAttempts))
        return std::nullopt;
    return PlanAt { *plan, { static_cast<protocol::UpdateStep> (step), pauseStepsDone, framesLeft, failedReconnects } };
}
} // namespace

extern "C"
{
// Memory: the page's buffers in the module's memory. Null when there is no
// room left.
EMSCRIPTEN_KEEPALIVE std::uint8_t* zorvy_alloc (std::size_t size)
{
    return static_cast<std::uint8_t*> (std::malloc (std::max<std::size_t> (size, 1)));
}

EMSCRIPTEN_KEEPALIVE void zorvy_free (std::uint8_t* buffer)
{
    std::free (buffer);
}

// The requests, as whole messages F0 ... F7 (what Web MIDI sends). Each
// returns the frame's size and writes the frame when `capacity` holds it.
EMSCRIPTEN_KEEPALIVE std::size_t zorvy_ping_frame (std::uint32_t modelId, std::uint8_t* out, std::size_t capacity)
{
    return writeRequest (modelId, protocol::pingCommand, out, capacity);
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_svn_query_frame (std::uint32_t modelId, std::uint8_t* out, std::size_t capacity)
{
    return writeRequest (modelId, protocol::svnNumberCommand, out, capacity);
}

// A received whole message: 0 ignored, 1 ping answer, 2 reply data (the
// order of protocol::FrameKind); -1 for a model identifier above 7F.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_classify (const std::uint8_t* message, std::size_t size, std::uint32_t modelId)
{
    const auto model = modelIdOf (modelId);
    if (! model)
        return invalidModelId;
    return static_cast<std::int32_t> (protocol::classifyMessage (message, size, *model));
}

// The SVN number of a reply, a whole message: 1 with it in `number`, or 0.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_read_svn_number (const std::uint8_t* message, std::size_t size, std::int32_t* number)
{
    const auto data = protocol::sysExDataOf (message, size);
    const auto value = data ? protocol::readSvnNumber (data->data, data->size) : std::nullopt;
    if (! value || number == nullptr)
        return 0;
    *number = *value;
    return 1;
}

// A port name in UTF-8: 1 in boot mode, 0 not.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_is_boot_mode_name (const char* name, std::size_t size)
{
    if (name == nullptr)
        return 0;
    return core::isBootModeName (std::string_view (name, size)) ? 1 : 0;
}

// The image check: made by zorvy_check_image (null when there is no room),
// read by the accessors, freed by zorvy_image_check_free.
EMSCRIPTEN_KEEPALIVE ImageCheck* zorvy_check_image (const std::uint8_t* image, std::size_t size)
{
    return new (std::nothrow) ImageCheck (image, size);
}

EMSCRIPTEN_KEEPALIVE void zorvy_image_check_free (ImageCheck* check)
{
    delete check;
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_image_ok (const ImageCheck* check)
{
    return check->ok() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* zorvy_image_error_text (const ImageCheck* check)
{
    return check->errorText().data();
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_image_error_size (const ImageCheck* check)
{
    return check->errorText().size();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t zorvy_image_model_id (const ImageCheck* check)
{
    return check->modelId();
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_image_blocks (const ImageCheck* check)
{
    return check->blocks();
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_image_frame_count (const ImageCheck* check)
{
    return check->frameCount();
}

// The place of frame `index` in the image; 0 past the last frame.
EMSCRIPTEN_KEEPALIVE std::size_t zorvy_image_frame_offset (const ImageCheck* check, std::size_t index)
{
    const auto frame = check->frame (index);
    return frame ? frame->offset : 0;
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_image_frame_size (const ImageCheck* check, std::size_t index)
{
    const auto frame = check->frame (index);
    return frame ? frame->size : 0;
}

// Whether the image carries the stand-in firmware, whole; and then the SVN
// number in its header.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_image_is_standin (const ImageCheck* check)
{
    return check->standinSvnNumber() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_image_standin_svn_number (const ImageCheck* check)
{
    return check->standinSvnNumber().value_or (0);
}

// The update plan's constants.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_plan_pause_steps()
{
    return protocol::UpdatePlan::pauseSteps;
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_plan_pause_step_ms()
{
    return protocol::UpdatePlan::pauseStepMs;
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_plan_restart_wait_ms()
{
    return protocol::UpdatePlan::restartWaitMs;
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_plan_reconnect_attempts()
{
    return protocol::UpdatePlan::reconnectAttempts;
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_plan_ping_answer_wait_ms()
{
    return protocol::UpdatePlan::pingAnswerWaitMs;
}

// The plan of an update of `frameCount` frames (1 to 2^20), at a position it
// can reach; -1 or NaN for values out of range. `step` counts in the order of
// protocol::UpdateStep.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_plan_frame_gap_ms (std::int32_t automatic, std::int32_t frameCount)
{
    const auto plan = planOf (automatic, frameCount);
    return plan ? plan->frameGapMs() : -1;
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_plan_pauses_after_opening_frame (std::int32_t automatic, std::int32_t frameCount)
{
    const auto plan = planOf (automatic, frameCount);
    if (! plan)
        return -1;
    return plan->pausesAfterOpeningFrame() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double zorvy_plan_progress_at (std::int32_t automatic, std::int32_t frameCount, std::int32_t step, std::int32_t pauseStepsDone,
                                                    std::int32_t framesLeft, std::int32_t failedReconnects)
{
    const auto at = planAt (automatic, frameCount, step, pauseStepsDone, framesLeft, failedReconnects);
    return at ? at->plan.progressAt (at->position) : std::numeric_limits<double>::quiet_NaN();
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_plan_milliseconds_left_at (std::int32_t automatic, std::int32_t frameCount, std::int32_t step,
                                                                   std::int32_t pauseStepsDone, std::int32_t framesLeft, std::int32_t failedReconnects)
{
    const auto at = planAt (automatic, frameCount, step, pauseStepsDone, framesLeft, failedReconnects);
    return at ? at->plan.millisecondsLeftAt (at->position) : -1;
}
}
