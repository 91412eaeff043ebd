import { noise, pingAnswer, svnReplies, svnReplyTooShort } from './wire-bytes.js';

// The pedal's times, as the virtual pedal's (pedal/PedalTimings.h).
export const pedalTimings = {
    restartMs: 1500,
    slowRestartMs: 9000,
    latePingAnswerMs: 450,
    lateAppearanceMs: 3000,
    noiseIntervalMs: 10,
};

export const oldRevision = 1100;

// What sets one scenario's pedal apart, as pedal/PedalSettings.cpp.
export function pedalSettings(scenario) {
    const settings = {
        bootMode: true,
        restartMs: pedalTimings.restartMs,
        returnsAfterRestart: true,
        pingAnswerDelayMs: 0,
        answersSvnQuery: true,
        shortSvnReply: false,
        appearAfterMs: 0,
        noiseIntervalMs: 0,
        revision: oldRevision,
        takesImage: true,
        // Comes back from its restart under the ports it had, listed where
        // they were, as a device at the lowest free ALSA address.
        keepsItsPlace: false,
    };
    const changes = {
        'boot': {},
        'normal': { bootMode: false },
        'absent': {},
        'late-ping': { pingAnswerDelayMs: pedalTimings.latePingAnswerMs },
        'second-pair': {},
        'never-returns': { returnsAfterRestart: false },
        'slow-restart': { restartMs: pedalTimings.slowRestartMs },
        'no-svn-reply': { answersSvnQuery: false },
        'short-reply': { shortSvnReply: true },
        'noisy': { noiseIntervalMs: pedalTimings.noiseIntervalMs },
        'appears-later': { appearAfterMs: pedalTimings.lateAppearanceMs },
    }[scenario];
    if (changes === undefined)
        throw new Error(`no scenario ${scenario}`);
    return { ...settings, ...changes };
}

// The Zorvy pedal's side of the exchange, on fake ports: answers the ping and
// the SVN number query, takes an update in boot mode when every frame comes
// whole and in order, restarts after the closing frame and comes back in
// normal mode, with the image's revision if the update was sound.
export class FakePedal {
    label;
    revision = oldRevision;
    #access;
    #clock;
    #kinds;
    #imageSvnNumber;
    #dataFrameCount;
    #settings;
    #input = null;
    #output = null;
    #bootMode = false;
    // The data frame the update under way expects next; null: none under way.
    #nextDataFrame = null;
    #noiseIndex = 0;

    // `kinds`: FrameKinds of the image; `imageSvnNumber`: the revision that
    // the image carries, `dataFrameCount`: its data frames.
    constructor({ access, clock, kinds, imageSvnNumber, dataFrameCount, settings, label = 'pedal' }) {
        this.label = label;
        this.#access = access;
        this.#clock = clock;
        this.#kinds = kinds;
        this.#imageSvnNumber = imageSvnNumber;
        this.#dataFrameCount = dataFrameCount;
        this.#settings = settings;
        this.revision = settings.revision ?? oldRevision;
    }

    start() {
        if (this.#settings.appearAfterMs > 0)
            this.#clock.schedule(this.#settings.appearAfterMs, () => this.plugIn(this.#settings.bootMode));
        else
            this.plugIn(this.#settings.bootMode);

        if (this.#settings.noiseIntervalMs > 0)
            this.#scheduleNoise();
    }

    get present() {
        return this.#input !== null;
    }

    plugIn(inBootMode) {
        this.#bootMode = inBootMode;
        const name = inBootMode ? 'Zorvy boot' : 'Zorvy';
        this.#input = this.#access.addInput(name);
        this.#output = this.#access.addOutput(name, this);
    }

    unplug() {
        this.#access.unplug(this.#input);
        this.#access.unplug(this.#output);
        this.#input = null;
        this.#output = null;
    }

    receive(bytes) {
        const kind = this.#kinds.of(bytes);
        if (kind === 'ping')
            this.#toHost(pingAnswer, this.#settings.pingAnswerDelayMs);
        else if (kind === 'query')
            this.#answerSvnQuery();
        else if (this.#bootMode)
            this.#takeUpdateFrame(kind);
    }

    #answerSvnQuery() {
        if (!this.#settings.answersSvnQuery)
            return;
        this.#toHost(this.#settings.shortSvnReply ? svnReplyTooShort : svnReplies.get(this.revision));
    }

    #takeUpdateFrame(kind) {
        if (kind === 'opening') {
            this.#nextDataFrame = 0;
        } else if (kind === 'closing') {
            if (this.#nextDataFrame === this.#dataFrameCount && this.#settings.takesImage)
                this.revision = this.#imageSvnNumber;
            this.#restart();
        } else if (kind === `data ${this.#nextDataFrame}`) {
            ++this.#nextDataFrame;
        } else {
            this.#nextDataFrame = null;
        }
    }

    #restart() {
        this.#nextDataFrame = null;
        const [input, output] = [this.#input, this.#output];
        this.unplug();
        if (this.#settings.returnsAfterRestart)
            this.#clock.schedule(this.#settings.restartMs, () => this.#settings.keepsItsPlace ? this.#plugInAgain(input, output) : this.plugIn(false));
    }

    #plugInAgain(input, output) {
        this.#bootMode = false;
        this.#input = input;
        this.#output = output;
        this.#access.replug(input, 'Zorvy');
        this.#access.replug(output, 'Zorvy');
    }

    #toHost(bytes, delayMs = 0) {
        const input = this.#input;
        this.#clock.schedule(delayMs, () => input?.deliver(bytes));
    }

    #scheduleNoise() {
        this.#clock.schedule(this.#settings.noiseIntervalMs, () => {
            if (this.present)
                this.#input.deliver(noise[this.#noiseIndex++ % noise.length]);
            this.#scheduleNoise();
        });
    }
}
