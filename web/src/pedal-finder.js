import { PortPair } from './port-pair.js';

// Finds the pedal among the MIDI ports: opens every input and output pair of
// equal name, pings each as it opens, looks once after the plan's wait, and
// takes the pedal that the search's rules pick (protocol.js, from the
// program's own C++): which pairs share a round, how the pedals that
// answered are named and known by their ports' ids, and which may be taken.
//
// Some browsers read the system's ports again only when a page asks for
// access (Firefox on Linux), and tell of the changes a moment after they
// have answered. The search after the pedal's restart asks again first; if
// the ports present changed while it looked, what it found is of the old
// list, and it looks once more at the new one. A port listed too late may
// never open: opening is limited, and a pair not open by then is no
// candidate.
export class PedalFinder {
    #access;
    #protocol;
    #modelId;
    #clock;
    #pingAnswerWaitMs;
    #askAgain;
    #portsAtLastSearch = null;

    // How long a pair may take to open. Chromium took up to 500 ms in the
    // loaded test machine; Firefox's open() of a port listed too late never
    // settles.
    static openLimitMs = 1000;

    // `access`: the MIDIAccess; `askAgain()`: asks the browser for access
    // once more, and resolves when it has answered; `clock`: { now(),
    // wait(ms), limit(ms) }.
    constructor({ access, askAgain, protocol, modelId, clock, pingAnswerWaitMs }) {
        this.#access = access;
        this.#askAgain = askAgain;
        this.#protocol = protocol;
        this.#modelId = modelId;
        this.#clock = clock;
        this.#pingAnswerWaitMs = pingAnswerWaitMs;
    }

    // Whether the ports present differ from those at the start of the last
    // search: a port that came during a search calls for another.
    portsChangedSinceLastSearch() {
        return portList(this.#access) !== this.#portsAtLastSearch;
    }

    // Resolves to { link, answering, outcome }: the chosen pedal as { name,
    // identity, pair } (or null), every pedal that answered as { name,
    // identity }, and 'taken', 'noneAnswered' or 'notIdentified'. `scope`
    // is as protocol.js's pedalSearch().choose takes it.
    async search(scope = {}) {
        if (!scope.afterRestart)
            return this.#searchOnce(scope);

        await this.#askAgain().catch(() => {});
        const found = await this.#searchOnce(scope);
        if (!this.portsChangedSinceLastSearch())
            return found;
        found.link?.pair.close();
        return this.#searchOnce(scope);
    }

    async #searchOnce(scope) {
        this.#portsAtLastSearch = portList(this.#access);
        const inputs = connected(this.#access.inputs);
        const outputs = connected(this.#access.outputs);
        const search = this.#protocol.pedalSearch(inputs.map(portOf), outputs.map(portOf));
        try {
            const pairs = new Map();
            for (let round = 0; round < search.roundCount; ++round) {
                for (const { candidate, pair } of await this.#pingRound(search.pairsToPing(round), inputs, outputs)) {
                    search.noteAnswer(candidate);
                    pairs.set(candidate.order, pair);
                }
            }

            const pedals = search.pedals();
            const { outcome, pedal } = search.choose(scope);
            const chosen = outcome === 'taken' ? pedals[pedal] : null;
            for (const [order, pair] of pairs)
                if (order !== chosen?.order)
                    pair.close();

            return {
                link: chosen && { name: chosen.name, identity: chosen.identity, pair: pairs.get(chosen.order) },
                answering: pedals.map(({ name, identity }) => ({ name, identity })),
                outcome,
            };
        } finally {
            search.dispose();
        }
    }

    // Opens the round's pairs, all at once, and pings each as it opens. Once
    // all are open, or the limit on opening has passed, looks once after the
    // plan's wait and returns those that answered, in the round's order; the
    // others stop listening. A pair that opens only after the limit is no
    // candidate.
    async #pingRound(candidates, inputs, outputs) {
        let tooLate = false;
        const opened = [];
        const openings = candidates.map(async (candidate, index) => {
            const pair = new PortPair(inputs[candidate.input], outputs[candidate.output], this.#protocol, this.#modelId);
            if (!(await pair.open()))
                return;
            if (tooLate) {
                pair.close();
                return;
            }
            opened[index] = { candidate, pair };
            pair.ping();
        });
        await Promise.race([Promise.all(openings), this.#clock.limit(PedalFinder.openLimitMs)]);
        tooLate = true;

        const open = opened.filter((entry) => entry !== undefined);
        if (open.length === 0)
            return [];

        // One look after the wait: an answer that comes later counts for nothing.
        await this.#clock.wait(this.#pingAnswerWaitMs);

        const answered = open.filter(({ pair }) => pair.answered);
        for (const { pair } of open)
            if (!pair.answered)
                pair.close();
        return answered;
    }
}

function connected(ports) {
    return [...ports.values()].filter((port) => port.state === 'connected');
}

function portOf(port) {
    return { name: port.name, id: port.id };
}

// The ports present, by kind, name and id, as one comparable value. The
// browser also reports ports being opened and closed; those change nothing
// here.
function portList(access) {
    const names = (kind, ports) => connected(ports).map((port) => `${kind} ${port.id} ${port.name}`);
    return JSON.stringify([...names('in', access.inputs), ...names('out', access.outputs)]);
}
