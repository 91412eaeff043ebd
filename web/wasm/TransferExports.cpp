// The transfer's rules (core/Transfer), for the web page. A transfer lives in
// the module between calls: the page makes it, tells it each event and reads
// the commands that the event gave, one by one, then frees it. Identities
// cross as UTF-8 in buffers of the module's memory, sizes given by the caller.

#include "core/Transfer.h"
#include "web/wasm/TextCrossing.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <optional>

namespace
{
struct TransferInWeb
{
    core::Transfer transfer;
    // The identities of the pedals that answered, gathered before an event.
    std::vector<std::string> answering;
    core::TransferCommands commands;
};

// A command crosses as these ints, in this order.
enum CommandInt
{
    kind,
    frame,
    milliseconds,
    looks,
    restarting,
    seconds,
    revision,
    verdict,
    afterRestart,
    besideCount,
    commandInts
};

using text_crossing::stringOf;
using text_crossing::writeText;

std::int32_t commandCount (TransferInWeb* web, core::TransferCommands commands)
{
    web->answering.clear();
    web->commands = std::move (commands);
    return static_cast<std::int32_t> (web->commands.size());
}

const core::TransferCommand* commandAt (const TransferInWeb* web, std::int32_t index)
{
    if (web == nullptr || index < 0 || static_cast<std::size_t> (index) >= web->commands.size())
        return nullptr;
    return &web->commands[static_cast<std::size_t> (index)];
}

core::SearchOutcome outcomeOf (std::int32_t outcome)
{
    switch (outcome)
    {
        case 0:  return core::SearchOutcome::taken;
        case 2:  return core::SearchOutcome::notIdentified;
        default: return core::SearchOutcome::noneAnswered;
    }
}
} // namespace

extern "C"
{
// `automatic` 0: an interactive run. `shown`: the identity of the pedal shown
// when the update was asked for; empty when none was.
EMSCRIPTEN_KEEPALIVE TransferInWeb* zorvy_transfer_new (std::int32_t automatic, std::int32_t frameCount, const char* shown, std::size_t shownSize)
{
    if (frameCount < 1)
        return nullptr;
    const auto run = automatic != 0 ? protocol::RunKind::automatic : protocol::RunKind::interactive;
    return new (std::nothrow) TransferInWeb { core::Transfer (run, frameCount, stringOf (shown, shownSize)), {}, {} };
}

EMSCRIPTEN_KEEPALIVE void zorvy_transfer_free (TransferInWeb* web)
{
    delete web;
}

// Adds a pedal that answered the search that found the link, before begin
// or searched.
EMSCRIPTEN_KEEPALIVE void zorvy_transfer_add_answering (TransferInWeb* web, const char* identity, std::size_t size)
{
    if (web != nullptr)
        web->answering.push_back (stringOf (identity, size));
}

// Each event returns how many commands it gave.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_transfer_begin (TransferInWeb* web, const char* name, std::size_t nameSize, const char* identity, std::size_t identitySize)
{
    if (web == nullptr)
        return 0;
    return commandCount (web, web->transfer.begin ({ stringOf (name, nameSize), stringOf (identity, identitySize) }, web->answering));
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_transfer_waited (TransferInWeb* web)
{
    return web == nullptr ? 0 : commandCount (web, web->transfer.waited());
}

// `outcome`: 0 taken, 1 none answered, 2 not identified.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_transfer_searched (TransferInWeb* web, std::int32_t outcome, const char* name, std::size_t nameSize,
                                                       const char* identity, std::size_t identitySize)
{
    if (web == nullptr)
        return 0;
    const core::LinkedPedal link { stringOf (name, nameSize), stringOf (identity, identitySize) };
    return commandCount (web, web->transfer.searched (outcomeOf (outcome), link, web->answering));
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_transfer_revision_read (TransferInWeb* web, std::int32_t read, std::int32_t revision)
{
    if (web == nullptr)
        return 0;
    return commandCount (web, web->transfer.revisionRead (read != 0 ? std::optional<std::int32_t> (revision) : std::nullopt));
}

// The command's ints (CommandInt) into `out`; 0 when there is no such command.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_transfer_command (const TransferInWeb* web, std::int32_t index, std::int32_t* out)
{
    const auto* command = commandAt (web, index);
    if (command == nullptr || out == nullptr)
        return 0;
    out[kind] = static_cast<std::int32_t> (command->kind);
    out[frame] = command->frame;
    out[milliseconds] = command->milliseconds;
    out[looks] = command->looks;
    out[restarting] = command->part == core::UnderWayPart::restarting ? 1 : 0;
    out[seconds] = command->seconds;
    out[revision] = command->revision;
    out[verdict] = static_cast<std::int32_t> (command->verdict);
    out[afterRestart] = command->scope.afterRestart ? 1 : 0;
    out[besideCount] = static_cast<std::int32_t> (command->scope.pedalsBeside.size());
    return 1;
}

EMSCRIPTEN_KEEPALIVE double zorvy_transfer_command_progress (const TransferInWeb* web, std::int32_t index)
{
    const auto* command = commandAt (web, index);
    return command == nullptr ? 0.0 : command->progress;
}

// A search's scope: the only identity it may take, and the pedals beside.
EMSCRIPTEN_KEEPALIVE std::size_t zorvy_transfer_scope_only (const TransferInWeb* web, std::int32_t index, char* out, std::size_t capacity)
{
    const auto* command = commandAt (web, index);
    return command == nullptr ? 0 : writeText (command->scope.onlyIdentity, out, capacity);
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_transfer_scope_beside (const TransferInWeb* web, std::int32_t index, std::int32_t beside, char* out,
                                                          std::size_t capacity)
{
    const auto* command = commandAt (web, index);
    if (command == nullptr || beside < 0 || static_cast<std::size_t> (beside) >= command->scope.pedalsBeside.size())
        return 0;
    return writeText (command->scope.pedalsBeside[static_cast<std::size_t> (beside)], out, capacity);
}

// The verdict of an update whose transfer read `pedalRevision` back.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_verdict_of_revisions (std::int32_t pedalRevision, std::int32_t imageRevision)
{
    return static_cast<std::int32_t> (core::verdictOfRevisions (pedalRevision, imageRevision));
}
}
