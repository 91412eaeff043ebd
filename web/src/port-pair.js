// An input and an output of equal name, used together: one candidate while
// the finder searches, the pedal's link once found.
//
// The pair is the one place where what comes in on its input is told apart,
// by protocol.js: a ping answer is noted, the first reply after the last
// clearReply() is kept, everything else is dropped. A port's bytes are
// untrusted: one reply is held at a time, and none longer than maxReplyBytes.
export class PortPair {
    // The SVN number reply is 13 bytes; a message far longer is no reply.
    static maxReplyBytes = 1024;

    #input;
    #output;
    #protocol;
    #modelId;
    #answered = false;
    #reply = null;
    #listener = (event) => this.#heard(event.data);

    constructor(input, output, protocol, modelId) {
        this.#input = input;
        this.#output = output;
        this.#protocol = protocol;
        this.#modelId = modelId;
    }

    get name() {
        return this.#input.name;
    }

    get answered() {
        return this.#answered;
    }

    // Opens both ports and listens to the input. False when a port would not
    // open (taken by another program, or gone); nothing listens then. A port
    // already open is left as it is: Firefox never settles an open() of it.
    async open() {
        try {
            await Promise.all([openPort(this.#input), openPort(this.#output)]);
        } catch {
            return false;
        }
        this.#input.addEventListener('midimessage', this.#listener);
        return true;
    }

    // Stops listening. The ports stay open: closing them would only make the
    // browser report more changes of state.
    close() {
        this.#input.removeEventListener('midimessage', this.#listener);
    }

    ping() {
        return this.send(this.#protocol.pingFrame(this.#modelId));
    }

    // False when the output refused the frame: a port that has gone away
    // throws, and what is sent to it goes nowhere, as over a pulled cable.
    // With a `timestamp` (performance.now()'s time) the browser sends the
    // frame then; without, at once.
    send(frame, timestamp) {
        try {
            this.#output.send(frame, timestamp);
            return true;
        } catch {
            return false;
        }
    }

    clearReply() {
        this.#reply = null;
    }

    // The first reply since clearReply(), or null.
    get reply() {
        return this.#reply;
    }

    #heard(data) {
        if (!(data instanceof Uint8Array))
            return;

        const kind = this.#protocol.classify(data, this.#modelId);
        if (kind === 'pingAnswer')
            this.#answered = true;
        else if (kind === 'reply' && this.#reply === null && data.length <= PortPair.maxReplyBytes)
            this.#reply = data.slice();
    }
}

function openPort(port) {
    return port.connection === 'open' ? port : port.open();
}
