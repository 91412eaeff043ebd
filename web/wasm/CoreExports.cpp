// The rules of an update that need no I/O (core/), for the web page: which
// pedals answered a search, how they are told apart and which may be taken,
// and every text of an update that a user reads. A search lives in the module between calls; the
// page makes it with the ports present, pings the pairs that it names, tells
// it which answered, asks which pedal to take, and frees it. Strings cross
// as UTF-8 in buffers of the module's memory, sizes given by the caller.

#include "core/PedalSearch.h"
#include "core/Texts.h"
#include "web/wasm/TextCrossing.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>

namespace
{
// The page builds one of these: the ports first, then the search over them.
struct SearchInWeb
{
    std::vector<core::Port> inputs;
    std::vector<core::Port> outputs;
    std::optional<core::PedalSearch> search;
    core::PedalScope scope;
    // The pairs of the last round asked for.
    std::vector<core::PortPairCandidate> pairs;
};

// What zorvy_search_choose answers when no pedal is taken.
constexpr std::int32_t noneAnswered = -1;
constexpr std::int32_t notIdentified = -2;
constexpr std::int32_t noSearch = -3;

using text_crossing::stringOf;
using text_crossing::writeText;

const core::Pedal* pedalAt (const SearchInWeb* web, std::int32_t index)
{
    if (web == nullptr || ! web->search || index < 0 || static_cast<std::size_t> (index) >= web->search->pedals().size())
        return nullptr;
    return &web->search->pedals()[static_cast<std::size_t> (index)];
}
} // namespace

extern "C"
{
EMSCRIPTEN_KEEPALIVE SearchInWeb* zorvy_search_new()
{
    return new (std::nothrow) SearchInWeb();
}

EMSCRIPTEN_KEEPALIVE void zorvy_search_free (SearchInWeb* web)
{
    delete web;
}

// Adds a port to the inputs (`output` 0) or the outputs, before the search is dealt.
EMSCRIPTEN_KEEPALIVE void zorvy_search_add_port (SearchInWeb* web, std::int32_t output, const char* name, std::size_t nameSize, const char* identity,
                                                 std::size_t identitySize)
{
    if (web == nullptr || web->search)
        return;
    auto& ports = output != 0 ? web->outputs : web->inputs;
    ports.push_back ({ stringOf (name, nameSize), stringOf (identity, identitySize) });
}

// Deals the pairs into rounds; returns how many.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_search_deal (SearchInWeb* web)
{
    if (web == nullptr)
        return 0;
    if (! web->search)
        web->search.emplace (web->inputs, web->outputs);
    return web->search->roundCount();
}

// The pairs of `round` to ping: how many; each then by zorvy_search_pair.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_search_round (SearchInWeb* web, std::int32_t round)
{
    if (web == nullptr || ! web->search)
        return 0;
    web->pairs = web->search->pairsToPing (round);
    return static_cast<std::int32_t> (web->pairs.size());
}

// The pair's order, input index and output index into `out` (three ints).
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_search_pair (const SearchInWeb* web, std::int32_t index, std::int32_t* out)
{
    if (web == nullptr || out == nullptr || index < 0 || static_cast<std::size_t> (index) >= web->pairs.size())
        return 0;
    const auto& pair = web->pairs[static_cast<std::size_t> (index)];
    out[0] = pair.order;
    out[1] = pair.input;
    out[2] = pair.output;
    return 1;
}

EMSCRIPTEN_KEEPALIVE void zorvy_search_note_answer (SearchInWeb* web, std::int32_t order, std::int32_t input, std::int32_t output)
{
    if (web != nullptr && web->search)
        web->search->noteAnswer ({ order, input, output });
}

EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_search_pedal_count (const SearchInWeb* web)
{
    return web == nullptr || ! web->search ? 0 : static_cast<std::int32_t> (web->search->pedals().size());
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_search_pedal_name (const SearchInWeb* web, std::int32_t index, char* out, std::size_t capacity)
{
    const auto* pedal = pedalAt (web, index);
    return pedal == nullptr ? 0 : writeText (pedal->name, out, capacity);
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_search_pedal_identity (const SearchInWeb* web, std::int32_t index, char* out, std::size_t capacity)
{
    const auto* pedal = pedalAt (web, index);
    return pedal == nullptr ? 0 : writeText (pedal->identity, out, capacity);
}

// The pedal's order in the search, which names its pair; -1 for none.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_search_pedal_order (const SearchInWeb* web, std::int32_t index)
{
    const auto* pedal = pedalAt (web, index);
    return pedal == nullptr ? -1 : pedal->pair.order;
}

// The scope of the next choice, set part by part.
EMSCRIPTEN_KEEPALIVE void zorvy_search_scope_beside (SearchInWeb* web, const char* identity, std::size_t size)
{
    if (web != nullptr)
        web->scope.pedalsBeside.push_back (stringOf (identity, size));
}

EMSCRIPTEN_KEEPALIVE void zorvy_search_scope_after_restart (SearchInWeb* web, std::int32_t afterRestart)
{
    if (web != nullptr)
        web->scope.afterRestart = afterRestart != 0;
}

EMSCRIPTEN_KEEPALIVE void zorvy_search_scope_preferred (SearchInWeb* web, const char* identity, std::size_t size)
{
    if (web != nullptr)
        web->scope.preferredIdentity = stringOf (identity, size);
}

EMSCRIPTEN_KEEPALIVE void zorvy_search_scope_only (SearchInWeb* web, const char* identity, std::size_t size)
{
    if (web != nullptr)
        web->scope.onlyIdentity = stringOf (identity, size);
}

// The index of the pedal to take, or why none is.
EMSCRIPTEN_KEEPALIVE std::int32_t zorvy_search_choose (const SearchInWeb* web)
{
    if (web == nullptr || ! web->search)
        return noSearch;
    const auto choice = web->search->choose (web->scope);
    switch (choice.outcome)
    {
        case core::SearchOutcome::taken:         return choice.pedal;
        case core::SearchOutcome::notIdentified: return notIdentified;
        case core::SearchOutcome::noneAnswered:  break;
    }
    return noneAnswered;
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_verdict_text (std::int32_t verdict, char* out, std::size_t capacity)
{
    if (verdict < static_cast<std::int32_t> (core::Verdict::succeeded) || verdict > static_cast<std::int32_t> (core::Verdict::pedalNotIdentified))
        return 0;
    return writeText (core::Texts::verdict (static_cast<core::Verdict> (verdict)), out, capacity);
}

// The texts without parts of their own, by the page's numbers for them
// (web/src/protocol.js); 0 for a number without a text.
EMSCRIPTEN_KEEPALIVE std::size_t zorvy_text (std::int32_t text, char* out, std::size_t capacity)
{
    using Text = std::string (*)();
    static constexpr Text fixedTexts[] = {
        core::Texts::help,           core::Texts::helpTitle,       core::Texts::helpButton,
        core::Texts::helpButtonTip,  core::Texts::updateButton,    core::Texts::updateButtonTip,
        core::Texts::progressCaption, core::Texts::productLineBeforeInfo, core::Texts::standInNotice,
        core::Texts::deviceNotFound, core::Texts::deviceSearching, core::Texts::notInBootMode,
        core::Texts::deviceChoiceCaption,
    };
    if (text < 0 || static_cast<std::size_t> (text) >= std::size (fixedTexts))
        return 0;
    return writeText (fixedTexts[static_cast<std::size_t> (text)](), out, capacity);
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_text_device (const char* name, std::size_t size, char* out, std::size_t capacity)
{
    return writeText (core::Texts::device (stringOf (name, size)), out, capacity);
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_text_pedal_choice (const char* name, std::size_t size, char* out, std::size_t capacity)
{
    return writeText (core::Texts::pedalChoice (stringOf (name, size)), out, capacity);
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_text_status (const char* text, std::size_t size, char* out, std::size_t capacity)
{
    return writeText (core::Texts::status (stringOf (text, size)), out, capacity);
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_text_under_way (std::int32_t restarting, std::int32_t secondsLeft, char* out, std::size_t capacity)
{
    return writeText (core::Texts::underWay (restarting != 0, secondsLeft), out, capacity);
}

EMSCRIPTEN_KEEPALIVE std::size_t zorvy_text_product_line (const char* name, std::size_t nameSize, const char* version, std::size_t versionSize,
                                                     const char* svnNumber, std::size_t svnNumberSize, std::int32_t standIn, char* out,
                                                     std::size_t capacity)
{
    return writeText (core::Texts::productLine (stringOf (name, nameSize), stringOf (version, versionSize), stringOf (svnNumber, svnNumberSize), standIn != 0),
                      out, capacity);
}
}
