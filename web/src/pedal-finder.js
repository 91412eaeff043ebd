import { PortPair } from './port-pair.js';

// Finds the pedal among the MIDI ports: opens every input and output pair of
// equal name, pings them all at once, looks once after the plan's wait, and
// takes the first pair (in the order inputs x outputs) that answered.
//
// An answer cannot tell which of two equally named outputs was pinged, so
// pairs that share a name are pinged one round after another, one pair per
// name per round; with unique names, as on most computers, a search is a
// single look however many ports there are.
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

    // Resolves to { link, answering }: the chosen pair as { name, pair } (or
    // null), and the names of every pedal that answered. Pedals named in
    // `otherPedals` answer but never become the link.
    async search(otherPedals = []) {
        this.#portsAtLastSearch = portList(this.#access);
        const answers = [];

        for (const round of dealIntoRounds(connected(this.#access.inputs), connected(this.#access.outputs)))
            answers.push(...(await this.#pingRound(round, answers)));

        const named = nameAnswers(answers);
        const chosen = named.find((answer) => !otherPedals.includes(answer.name)) ?? null;
        for (const answer of named)
            if (answer !== chosen)
                answer.pair.close();

        return { link: chosen, answering: named.map((answer) => answer.name) };
    }

    // Opens the round's pairs, pings them all, looks once after the wait and
    // returns those that answered; the others stop listening. A pair that
    // shares a port with one that answered is not another pedal.
    async #pingRound(round, earlierAnswers) {
        const opened = [];
        for (const candidate of round) {
            const pair = new PortPair(candidate.input, candidate.output, this.#protocol, this.#modelId);
            if (earlierAnswers.some((answer) => answer.pair.sharesAPortWith(pair)))
                continue;
            if (await pair.open())
                opened.push({ ...candidate, pair });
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

// The ports present, by kind and name, as one comparable value. The browser
// also reports ports being opened and closed; those change nothing here.
function portList(access) {
    const names = (kind, ports) => connected(ports).map((port) => `${kind} ${port.name}`);
    return JSON.stringify([...names('in', access.inputs), ...names('out', access.outputs)]);
}

// The pairs of equal name, in the order inputs x outputs, dealt into rounds:
// round r holds the r-th pair of each name.
function dealIntoRounds(inputs, outputs) {
    const rounds = [];
    const pairsOfName = new Map();
    let order = 0;

    for (const input of inputs) {
        for (const output of outputs) {
            if (input.name !== output.name)
                continue;

            const round = pairsOfName.get(input.name) ?? 0;
            pairsOfName.set(input.name, round + 1);
            if (round === rounds.length)
                rounds.push([]);
            rounds[round].push({ order: order++, input, output });
        }
    }

    return rounds;
}

// In the order of the search; a name that answers more than once gets its
// count added from the second answer on, so that every pedal has a name of
// its own.
function nameAnswers(answers) {
    const answersOfName = new Map();
    return [...answers]
        .sort((a, b) => a.order - b.order)
        .map(({ pair }) => {
            const count = (answersOfName.get(pair.name) ?? 0) + 1;
            answersOfName.set(pair.name, count);
            return { name: count > 1 ? `${pair.name} (${count})` : pair.name, pair };
        });
}
