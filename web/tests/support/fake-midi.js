// A MIDIAccess as Chromium's behaves, on simulated time: port maps that keep
// a port that went away (state 'disconnected'), a statechange for every port
// that comes, goes, opens or closes, messages only to an input that is open,
// and an output that throws once its device has gone. What the page sends
// is recorded with its time and the device it went to.
export class FakeMidiAccess extends EventTarget {
    inputs = new Map();
    outputs = new Map();
    sends = [];
    onstatechange = null;
    reopensNever = false;
    #clock;
    #nextId = 0;
    // Changes of the system's ports not yet in the lists, where they come
    // only when asked for; null where they come at once.
    #unread = null;
    #readAfterAskingMs = 0;

    constructor(clock) {
        super();
        this.#clock = clock;
    }

    // As Firefox on Linux: the ports that come and go reach the lists only
    // when the page asks for access again, `afterMs` after it is answered;
    // with 0, while it is answered. An open() of a port already open never
    // settles.
    readPortsOnlyWhenAsked(afterMs) {
        this.reopensNever = true;
        this.#unread = [];
        this.#readAfterAskingMs = afterMs;
    }

    // The page asked for access again.
    asked() {
        if (this.#unread === null || this.#unread.length === 0)
            return;
        const changes = this.#unread.splice(0);
        const read = () => changes.forEach((change) => change());
        if (this.#readAfterAskingMs === 0)
            read();
        else
            this.#clock.schedule(this.#readAfterAskingMs, read);
    }

    // `device`: what the output's messages go to: { label, receive(bytes) }.
    addOutput(name, device) {
        const port = new FakeOutput(this, `output-${this.#nextId++}`, name, device);
        this.#whenRead(() => this.#add(this.outputs, port));
        return port;
    }

    addInput(name) {
        const port = new FakeInput(this, `input-${this.#nextId++}`, name);
        this.#whenRead(() => this.#add(this.inputs, port));
        return port;
    }

    // As a cable pulled: the port stays in its map, disconnected.
    unplug(port) {
        this.#whenRead(() => {
            port.state = 'disconnected';
            port.connection = 'closed';
            this.announce(port);
        });
    }

    // As a device plugged in again under the address it had, which the
    // system lists where it was: the port is connected again, named anew.
    replug(port, name) {
        this.#whenRead(() => {
            port.name = name;
            port.state = 'connected';
            port.connection = 'closed';
            this.announce(port);
        });
    }

    announce(port) {
        const event = Object.assign(new Event('statechange'), { port });
        this.dispatchEvent(event);
        this.onstatechange?.(event);
    }

    recordSend(output, bytes) {
        this.sends.push({ at: this.#clock.now(), device: output.device.label, bytes: Uint8Array.from(bytes) });
    }

    // As the browser's MIDI thread: a message with a timestamp still ahead
    // goes out then, one without (or one already past) at once.
    later(timestamp, action) {
        const delay = timestamp === undefined ? 0 : timestamp - this.#clock.now();
        if (delay > 0)
            this.#clock.schedule(delay, action);
        else
            action();
    }

    #whenRead(change) {
        if (this.#unread === null)
            change();
        else
            this.#unread.push(change);
    }

    #add(map, port) {
        map.set(port.id, port);
        this.announce(port);
    }
}

class FakePort extends EventTarget {
    state = 'connected';
    connection = 'closed';
    // As a port of a list read too late, in Firefox: open() never settles.
    opensNever = false;
    #access;

    constructor(access, id, name) {
        super();
        this.#access = access;
        this.id = id;
        this.name = name;
    }

    async open() {
        if (this.opensNever || (this.connection === 'open' && this.#access.reopensNever))
            await new Promise(() => {});
        if (this.state !== 'connected')
            throw new DOMException(`${this.name} is gone`, 'InvalidAccessError');
        if (this.connection !== 'open') {
            this.connection = 'open';
            this.#access.announce(this);
        }
        return this;
    }

    get access() {
        return this.#access;
    }
}

class FakeInput extends FakePort {
    type = 'input';
    #onmidimessage = null;

    // Setting the handler opens the port, as in the browser.
    set onmidimessage(handler) {
        if (this.#onmidimessage !== null)
            this.removeEventListener('midimessage', this.#onmidimessage);
        this.#onmidimessage = handler;
        if (handler !== null) {
            this.addEventListener('midimessage', handler);
            this.open();
        }
    }

    get onmidimessage() {
        return this.#onmidimessage;
    }

    // A message from the device; lost unless the port is open.
    deliver(bytes) {
        if (this.state === 'connected' && this.connection === 'open')
            this.dispatchEvent(Object.assign(new Event('midimessage'), { data: Uint8Array.from(bytes) }));
    }
}

class FakeOutput extends FakePort {
    type = 'output';

    constructor(access, id, name, device) {
        super(access, id, name);
        this.device = device;
    }

    send(data, timestamp) {
        if (this.state !== 'connected')
            throw new DOMException(`${this.name} is disconnected`, 'InvalidStateError');
        if (this.connection !== 'open')
            this.open();
        const bytes = Uint8Array.from(data);
        this.access.later(timestamp, () => {
            this.access.recordSend(this, bytes);
            this.device.receive(bytes);
        });
    }
}
