import { PortPair } from './port-pair.js';

// Finds the pedal among the MIDI ports: opens every input and output pair of
// equal name, pings them all at once, looks once after the plan's wait, and
// takes the pedal that the search's rules pick (protocol.js, from the
// program's own C++): which pairs share a round, how the pedals that
// answered are named and known by their ports' ids, and which may be taken.
export class PedalFinder {
    #access;
    #protocol;
    #modelId;
    #clock;
    #pingAnswerWaitMs;
    #portsAtLastSearch = null;

    // `access`: the MIDIAccess; `clock`: { now(), wait(ms) }.
    constructor({ access, protocol, modelId, clock, pingAnswerWaitMs }) {
        this.#access = access;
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

    // Opens the round's pairs, pings them all, looks once after the wait and
    // returns those that answered; the others stop listening.
    async #pingRound(candidates, inputs, outputs) {
        const opened = [];
        for (const candidate of candidates) {
            const pair = new PortPair(inputs[candidate.input], outputs[candidate.output], this.#protocol, this.#modelId);
            if (await pair.open())
                opened.push({ candidate, pair });
        }

        if (opened.length === 0)
            return [];

        for (const { pair } of opened)
            pair.ping();

        // One look after the wait: an answer that comes later counts for nothing.
        await this.#clock.wait(this.#pingAnswerWaitMs);

        const answered = opened.filter(({ pair }) => pair.answered);
        for (const { pair } of opened)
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
