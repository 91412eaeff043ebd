// Names what the page sends by comparing it, byte for byte, with what
// protocol.js builds and with the image's own frames: 'ping', 'query',
// 'opening', 'data N' (N counted from 0 among the data frames), 'closing',
// or 'other'.
export class FrameKinds {
    #kinds = new Map();

    constructor(protocol, modelId, frames) {
        this.#kinds.set(keyOf(protocol.pingFrame(modelId)), 'ping');
        this.#kinds.set(keyOf(protocol.svnQueryFrame(modelId)), 'query');
        frames.forEach((frame, index) => this.#kinds.set(keyOf(frame), kindOfImageFrame(index, frames.length)));
    }

    of(bytes) {
        return this.#kinds.get(keyOf(bytes)) ?? 'other';
    }
}

function kindOfImageFrame(index, count) {
    if (index === 0)
        return 'opening';
    if (index === count - 1)
        return 'closing';
    return `data ${index - 1}`;
}

function keyOf(bytes) {
    return Buffer.from(bytes).toString('latin1');
}
