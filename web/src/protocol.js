// The pedal's wire format, its firmware image check and the update plan, from
// the C++ of protocol/ compiled to protocol.wasm (web/wasm/). The page has no
// packer or parser of its own: every byte it sends or reads goes through here.
//
// The module is instantiated without emscripten's glue, which needs eval: the
// page's Content-Security-Policy allows 'wasm-unsafe-eval' and no more. It
// imports two functions, stubbed below.

const frameKinds = ['ignored', 'pingAnswer', 'reply'];
const steps = ['openingFrame', 'pause', 'dataFrames', 'reconnect', 'readBack'];
// The verdicts by their numbers in the module.
const verdicts = ['succeeded', 'failed', 'notInBootMode', 'pedalGone', 'pedalNotIdentified'];
// The transfer's commands by their numbers in the module, and the ints that
// each crosses as.
const commandKinds = ['sendFrame', 'frameGap', 'wait', 'closeLink', 'search', 'readRevision', 'showProgress', 'showUnderWay',
    'showPedalFound', 'showPedalNotFound', 'showPedalGone', 'reportRevision', 'fail'];
const commandInts = 10;
// The states of a run by their numbers in the module.
const runStates = ['searching', 'notFound', 'normalMode', 'ready', 'updating', 'closed'];
const searchOutcomeNumbers = new Map([['taken', 0], ['noneAnswered', 1], ['notIdentified', 2]]);
// What zorvy_search_choose answers when it takes no pedal.
const searchOutcomes = new Map([[-1, 'noneAnswered'], [-2, 'notIdentified']]);
// A pair crosses as three ints: its order, input index and output index.
const pairInts = 3;
// The texts without parts of their own, by their numbers in the module.
const fixedTexts = ['help', 'helpTitle', 'helpButton', 'helpButtonTip', 'updateButton', 'updateButtonTip', 'progressCaption',
    'productLineBeforeInfo', 'standInNotice', 'deviceNotFound', 'deviceSearching', 'notInBootMode', 'deviceChoiceCaption'];
// Room for a request frame; the ping and the query are 8 bytes.
const requestCapacity = 16;
const svnNumberSize = 4;
const highestModelId = 0x7f;

// The imports of a standalone module built with a growing memory. Its memory
// views are made afresh at each use, so growth needs no notice; an exit is
// an abort (no room left), which must not pass silently.
const imports = {
    env: {
        emscripten_notify_memory_growth() {},
    },
    wasi_snapshot_preview1: {
        proc_exit(code) {
            throw new Error(`protocol.wasm aborted (exit code ${code})`);
        },
    },
};

// In the browser: await loadProtocol(fetch('protocol.wasm')). `source` is a
// Response or a promise of one, or the module's bytes (an ArrayBuffer or a
// Uint8Array, as in Node).
export async function loadProtocol(source) {
    const resolved = await source;
    const isResponse = typeof Response !== 'undefined' && resolved instanceof Response;
    if (isResponse && !resolved.ok)
        throw new Error(`protocol.wasm could not be loaded: ${resolved.status} ${resolved.statusText}`);
    const bytes = isResponse ? await resolved.arrayBuffer() : resolved;
    const { instance } = await WebAssembly.instantiate(bytes, imports);
    instance.exports._initialize();
    return new Protocol(instance.exports);
}

function checkModelId(modelId) {
    if (!Number.isInteger(modelId) || modelId < 0 || modelId > highestModelId)
        throw new RangeError(`a model identifier is 0 to 127, not ${modelId}`);
}

// What crosses into the module as an int: an integer in its range, never a
// number that the call would wrap or truncate.
function int32(value, name) {
    if (!Number.isInteger(value) || value < -0x80000000 || value > 0x7fffffff)
        throw new RangeError(`${name} must be an integer, not ${value}`);
    return value;
}

function checkedPlanValue(value, what) {
    if (Number.isNaN(value) || value < 0)
        throw new RangeError(`no ${what}: a value of the plan or of the position is out of range`);
    return value;
}

class Protocol {
    #wasm;
    #encoder = new TextEncoder();
    #decoder = new TextDecoder();

    constructor(wasm) {
        this.#wasm = wasm;
    }

    // The frames the page sends, F0 ... F7, as Web MIDI's send() takes them.
    pingFrame(modelId) {
        return this.#request(this.#wasm.zorvy_ping_frame, modelId);
    }

    svnQueryFrame(modelId) {
        return this.#request(this.#wasm.zorvy_svn_query_frame, modelId);
    }

    // A received whole message (a MIDIMessageEvent's data):
    // 'ignored', 'pingAnswer' or 'reply'.
    classify(message, modelId) {
        checkModelId(modelId);
        return this.#withBytes(message, (pointer, size) =>
            frameKinds[this.#wasm.zorvy_classify(pointer, size, modelId)]);
    }

    // The SVN number a reply carries, or null.
    readSvnNumber(message) {
        return this.#withBytes(message, (pointer, size) =>
            this.#withBuffer(svnNumberSize, (number) =>
                this.#wasm.zorvy_read_svn_number(pointer, size, number) === 1
                    ? new DataView(this.#memory(), number, svnNumberSize).getInt32(0, true)
                    : null));
    }

    isBootModeName(name) {
        if (typeof name !== 'string')
            throw new TypeError('a port name is a string');
        return this.#withBytes(this.#encoder.encode(name), (pointer, size) =>
            this.#wasm.zorvy_is_boot_mode_name(pointer, size) === 1);
    }

    // The check of a firmware image's bytes. Its frames are views into
    // `bytes`, not copies: the page sends each as it is.
    checkImage(bytes) {
        return this.#withBytes(bytes, (pointer, size) => {
            const check = this.#wasm.zorvy_check_image(pointer, size);
            if (check === 0)
                throw new Error('protocol.wasm has no room to check the image');
            try {
                return this.#imageCheckResult(check, bytes);
            } finally {
                this.#wasm.zorvy_image_check_free(check);
            }
        });
    }

    // The plan of an update of `frameCount` frames, the opening frame
    // included. A position is { step, pauseStepsDone, framesLeft,
    // failedReconnects } with step one of 'openingFrame', 'pause',
    // 'dataFrames', 'reconnect', 'readBack'.
    plan(automatic, frameCount) {
        const wasm = this.#wasm;
        const flag = automatic ? 1 : 0;
        const count = int32(frameCount, 'frameCount');
        const at = (call, position, what) => checkedPlanValue(call(flag, count, ...positionArguments(position)), what);
        return {
            pauseSteps: wasm.zorvy_plan_pause_steps(),
            pauseStepMs: wasm.zorvy_plan_pause_step_ms(),
            frameGapMs: checkedPlanValue(wasm.zorvy_plan_frame_gap_ms(flag, count), 'frame gap'),
            restartWaitMs: wasm.zorvy_plan_restart_wait_ms(),
            reconnectAttempts: wasm.zorvy_plan_reconnect_attempts(),
            pingAnswerWaitMs: wasm.zorvy_plan_ping_answer_wait_ms(),
            pausesAfterOpeningFrame: checkedPlanValue(wasm.zorvy_plan_pauses_after_opening_frame(flag, count), 'pause rule') === 1,
            progressAt: (position) => at(wasm.zorvy_plan_progress_at, position, 'progress'),
            millisecondsLeftAt: (position) => at(wasm.zorvy_plan_milliseconds_left_at, position, 'time left'),
        };
    }

    // The status line's text of a verdict: one of 'succeeded', 'failed',
    // 'notInBootMode', 'pedalGone', 'pedalNotIdentified'.
    verdictText(verdict) {
        const number = verdicts.indexOf(verdict);
        if (number < 0)
            throw new RangeError(`a verdict is one of ${verdicts.join(', ')}, not ${verdict}`);
        return this.#readText((out, capacity) => this.#wasm.zorvy_verdict_text(number, out, capacity));
    }

    // The verdict of an update whose transfer read `pedalRevision` back.
    verdictOfRevisions(pedalRevision, imageRevision) {
        return verdicts[this.#wasm.zorvy_verdict_of_revisions(int32(pedalRevision, 'pedalRevision'), int32(imageRevision, 'imageRevision'))];
    }

    // The rules of one run: its state (one of 'searching', 'notFound',
    // 'normalMode', 'ready', 'updating', 'closed'), when an update begins
    // and when the run closes. Each event answers as core/Run.h says.
    // dispose() frees it.
    run({ automatic = false } = {}) {
        const wasm = this.#wasm;
        const run = wasm.zorvy_run_new(automatic ? 1 : 0);
        if (run === 0)
            throw new Error('protocol.wasm could not make a run');
        return {
            get state() {
                return runStates[wasm.zorvy_run_state(run)];
            },
            pedalFound: (name) => this.#withBytes(this.#encoder.encode(String(name)), (text, size) => wasm.zorvy_run_pedal_found(run, text, size) === 1),
            pedalNotFound: (searchIsOver) => wasm.zorvy_run_pedal_not_found(run, searchIsOver ? 1 : 0) === 1,
            updateAsked: () => wasm.zorvy_run_update_asked(run) === 1,
            verdictGiven: (verdict) => wasm.zorvy_run_verdict_given(run, verdicts.indexOf(verdict)) === 1,
            closeAsked: (userHasAnswered) => (wasm.zorvy_run_close_asked(run, userHasAnswered ? 1 : 0) === 1 ? 'close' : 'ask'),
            get exitCode() {
                return wasm.zorvy_run_exit_code(run);
            },
            dispose: () => wasm.zorvy_run_free(run),
        };
    }

    // One transfer of `frameCount` frames to the pedal of identity `shown`:
    // its rules, fed with events, answer with the commands to carry out, as
    // { kind, ... } (core/Transfer.h). A link is { name, identity };
    // `answering` the identities of the pedals that answered beside it.
    // dispose() frees it.
    transfer({ automatic = false, frameCount, shown }) {
        const wasm = this.#wasm;
        const withText = (text, use) => this.#withBytes(this.#encoder.encode(String(text)), use);
        const transfer = withText(shown, (text, size) => wasm.zorvy_transfer_new(automatic ? 1 : 0, int32(frameCount, 'frameCount'), text, size));
        if (transfer === 0)
            throw new Error('protocol.wasm could not make a transfer');

        const withLink = (link, answering, event) => {
            for (const identity of answering)
                withText(identity, (text, size) => wasm.zorvy_transfer_add_answering(transfer, text, size));
            return withText(link?.name ?? '', (name, nameSize) => withText(link?.identity ?? '', (identity, identitySize) =>
                this.#commands(transfer, event(name, nameSize, identity, identitySize))));
        };
        return {
            begin: (link, answering) => withLink(link, answering, (...texts) => wasm.zorvy_transfer_begin(transfer, ...texts)),
            waited: () => this.#commands(transfer, wasm.zorvy_transfer_waited(transfer)),
            searched: (outcome, link, answering) => withLink(link, answering, (...texts) =>
                wasm.zorvy_transfer_searched(transfer, searchOutcomeNumbers.get(outcome) ?? 1, ...texts)),
            revisionRead: (revision) => this.#commands(transfer,
                wasm.zorvy_transfer_revision_read(transfer, revision === null ? 0 : 1, revision === null ? 0 : int32(revision, 'revision'))),
            dispose: () => wasm.zorvy_transfer_free(transfer),
        };
    }

    #commands(transfer, count) {
        const wasm = this.#wasm;
        return Array.from({ length: count }, (_, index) => this.#withBuffer(commandInts * 4, (out) => {
            wasm.zorvy_transfer_command(transfer, index, out);
            const [kind, frame, milliseconds, looks, restarting, seconds, revision, verdict, afterRestart, besideCount] =
                new Int32Array(this.#memory(), out, commandInts);
            return {
                kind: commandKinds[kind],
                frame,
                milliseconds,
                looks,
                part: restarting === 1 ? 'restarting' : 'sending',
                seconds,
                revision,
                verdict: verdicts[verdict],
                progress: wasm.zorvy_transfer_command_progress(transfer, index),
                scope: {
                    only: this.#readText((text, capacity) => wasm.zorvy_transfer_scope_only(transfer, index, text, capacity)),
                    afterRestart: afterRestart === 1,
                    pedalsBeside: Array.from({ length: besideCount }, (_, beside) =>
                        this.#readText((text, capacity) => wasm.zorvy_transfer_scope_beside(transfer, index, beside, text, capacity))),
                },
            };
        }));
    }

    // The texts of an update that a user reads, the program's own: those
    // without parts as strings, the others as functions.
    texts() {
        const wasm = this.#wasm;
        const withText = (text, use) => this.#withBytes(this.#encoder.encode(String(text)), use);
        const fixed = Object.fromEntries(fixedTexts.map((name, number) =>
            [name, this.#readText((out, capacity) => wasm.zorvy_text(number, out, capacity))]));
        return {
            ...fixed,
            device: (name) => withText(name, (text, size) => this.#readText((out, capacity) => wasm.zorvy_text_device(text, size, out, capacity))),
            pedalChoice: (name) =>
                withText(name, (text, size) => this.#readText((out, capacity) => wasm.zorvy_text_pedal_choice(text, size, out, capacity))),
            status: (line) => withText(line, (text, size) => this.#readText((out, capacity) => wasm.zorvy_text_status(text, size, out, capacity))),
            underWay: (part, secondsLeft) =>
                this.#readText((out, capacity) => wasm.zorvy_text_under_way(part === 'restarting' ? 1 : 0, int32(secondsLeft, 'secondsLeft'), out, capacity)),
            productLine: ({ productName, version, svnNumber }, standIn) =>
                withText(productName, (name, nameSize) => withText(version, (versionText, versionSize) => withText(svnNumber, (svn, svnSize) =>
                    this.#readText((out, capacity) =>
                        wasm.zorvy_text_product_line(name, nameSize, versionText, versionSize, svn, svnSize, standIn ? 1 : 0, out, capacity))))),
            verdict: (verdict) => this.verdictText(verdict),
        };
    }

    // The rules of one search over the ports present, each given as
    // { name, id }: which pairs to ping in each round, how the pedals that
    // answered are named and known, and which one to take. The page does
    // the pinging; dispose() frees the search.
    pedalSearch(inputs, outputs) {
        const wasm = this.#wasm;
        const search = wasm.zorvy_search_new();
        if (search === 0)
            throw new Error('protocol.wasm has no room for a search');
        const withText = (text, use) => this.#withBytes(this.#encoder.encode(text), use);
        for (const [ports, output] of [[inputs, 0], [outputs, 1]])
            for (const port of ports)
                withText(port.name, (name, nameSize) =>
                    withText(port.id, (id, idSize) => wasm.zorvy_search_add_port(search, output, name, nameSize, id, idSize)));

        const pedal = (index) => ({
            name: this.#readText((out, capacity) => wasm.zorvy_search_pedal_name(search, index, out, capacity)),
            identity: this.#readText((out, capacity) => wasm.zorvy_search_pedal_identity(search, index, out, capacity)),
            order: wasm.zorvy_search_pedal_order(search, index),
        });
        return {
            roundCount: wasm.zorvy_search_deal(search),
            pairsToPing: (round) => {
                const count = wasm.zorvy_search_round(search, int32(round, 'round'));
                return this.#withBuffer(pairInts * 4, (out) => Array.from({ length: count }, (_, index) => {
                    wasm.zorvy_search_pair(search, index, out);
                    const [order, input, output] = new Int32Array(this.#memory(), out, pairInts);
                    return { order, input, output };
                }));
            },
            noteAnswer: ({ order, input, output }) =>
                wasm.zorvy_search_note_answer(search, int32(order, 'order'), int32(input, 'input'), int32(output, 'output')),
            pedals: () => Array.from({ length: wasm.zorvy_search_pedal_count(search) }, (_, index) => pedal(index)),
            // Once per search. Resolves the scope { only, preferred,
            // afterRestart, pedalsBeside } (identities) to { outcome, pedal }:
            // 'taken' with the pedal's index, 'noneAnswered', or
            // 'notIdentified' when more than one pedal may be the one.
            choose: ({ only = '', preferred = '', afterRestart = false, pedalsBeside = [] } = {}) => {
                withText(only, (text, size) => wasm.zorvy_search_scope_only(search, text, size));
                withText(preferred, (text, size) => wasm.zorvy_search_scope_preferred(search, text, size));
                wasm.zorvy_search_scope_after_restart(search, afterRestart ? 1 : 0);
                for (const identity of pedalsBeside)
                    withText(identity, (text, size) => wasm.zorvy_search_scope_beside(search, text, size));
                const chosen = wasm.zorvy_search_choose(search);
                return chosen >= 0 ? { outcome: 'taken', pedal: chosen } : { outcome: searchOutcomes.get(chosen) ?? 'noneAnswered', pedal: -1 };
            },
            dispose: () => wasm.zorvy_search_free(search),
        };
    }

    // A text that `write(out, capacity)` writes into the module's memory and
    // whose size it returns, asked once for the size and once for the text.
    #readText(write) {
        const size = write(0, 0) >>> 0;
        if (size === 0)
            return '';
        return this.#withBuffer(size, (out) => {
            write(out, size);
            return this.#decoder.decode(new Uint8Array(this.#memory(), out, size));
        });
    }

    #imageCheckResult(check, bytes) {
        const wasm = this.#wasm;
        if (wasm.zorvy_image_ok(check) !== 1) {
            const text = wasm.zorvy_image_error_text(check);
            const size = wasm.zorvy_image_error_size(check) >>> 0;
            return { ok: false, error: this.#decoder.decode(new Uint8Array(this.#memory(), text, size)) };
        }

        const frames = [];
        const count = wasm.zorvy_image_frame_count(check) >>> 0;
        for (let index = 0; index < count; ++index) {
            const offset = wasm.zorvy_image_frame_offset(check, index) >>> 0;
            const size = wasm.zorvy_image_frame_size(check, index) >>> 0;
            frames.push(bytes.subarray(offset, offset + size));
        }
        const standInSvnNumber = wasm.zorvy_image_is_standin(check) === 1 ? wasm.zorvy_image_standin_svn_number(check) : null;
        return { ok: true, modelId: wasm.zorvy_image_model_id(check), blocks: wasm.zorvy_image_blocks(check) >>> 0, frames, standInSvnNumber };
    }

    #request(build, modelId) {
        checkModelId(modelId);
        return this.#withBuffer(requestCapacity, (out) => {
            const size = build(modelId, out, requestCapacity) >>> 0;
            if (size === 0 || size > requestCapacity)
                throw new Error(`protocol.wasm built a request of ${size} bytes`);
            return new Uint8Array(this.#memory(), out, size).slice();
        });
    }

    // Runs `use` on a copy of `bytes` in the module's memory, and frees it.
    #withBytes(bytes, use) {
        if (!(bytes instanceof Uint8Array))
            throw new TypeError('bytes must be a Uint8Array');
        return this.#withBuffer(bytes.length, (pointer) => {
            new Uint8Array(this.#memory(), pointer, bytes.length).set(bytes);
            return use(pointer, bytes.length);
        });
    }

    #withBuffer(size, use) {
        const pointer = this.#wasm.zorvy_alloc(size);
        if (pointer === 0)
            throw new Error(`protocol.wasm has no room for ${size} bytes`);
        try {
            return use(pointer);
        } finally {
            this.#wasm.zorvy_free(pointer);
        }
    }

    // The memory's buffer as it is now: growing it replaces the buffer.
    #memory() {
        return this.#wasm.memory.buffer;
    }
}

function positionArguments({ step, pauseStepsDone = 0, framesLeft = 0, failedReconnects = 0 }) {
    const stepIndex = steps.indexOf(step);
    if (stepIndex < 0)
        throw new RangeError(`step must be one of ${steps.join(', ')}, not ${step}`);
    return [stepIndex, int32(pauseStepsDone, 'pauseStepsDone'), int32(framesLeft, 'framesLeft'), int32(failedReconnects, 'failedReconnects')];
}
