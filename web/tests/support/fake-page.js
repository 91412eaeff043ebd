import { PageView } from '../../src/page-view.js';

// The page's elements, as far as the page uses them, each recording what its
// text was when, on the test's clock.
class FakeElement extends EventTarget {
    disabled = false;
    hidden = false;
    title = '';
    open = false;
    value = '';
    selected = false;
    children = [];
    history = [];
    ownerDocument;
    style = { properties: new Map(), setProperty: (name, value) => this.style.properties.set(name, value) };
    #text = '';
    #classes = new Set();
    #attributes = new Map();
    #clock;

    constructor(clock, ownerDocument) {
        super();
        this.#clock = clock;
        this.ownerDocument = ownerDocument;
    }

    // A select's children are its options; its value is the selected one's.
    replaceChildren(...children) {
        this.children = children;
        this.value = children.find((child) => child.selected)?.value ?? '';
    }

    // As the user picks an option of a select.
    choose(value) {
        this.value = value;
        this.dispatchEvent(new Event('change'));
    }

    get textContent() {
        return this.#text;
    }

    set textContent(text) {
        this.#text = text;
        this.history.push({ at: this.#clock.now(), text });
    }

    classList = {
        add: (name) => this.#classes.add(name),
        remove: (name) => this.#classes.delete(name),
        contains: (name) => this.#classes.has(name),
        toggle: (name, on) => (on ? this.#classes.add(name) : this.#classes.delete(name)),
    };

    setAttribute(name, value) {
        this.#attributes.set(name, String(value));
    }

    getAttribute(name) {
        return this.#attributes.get(name) ?? null;
    }

    // A disabled button takes no click, as in the browser.
    click() {
        if (!this.disabled)
            this.dispatchEvent(new Event('click'));
    }

    showModal() {
        this.open = true;
    }

    close() {
        this.open = false;
    }
}

// A document with the page's elements, by their ids.
export function fakeDocument(clock) {
    const document = {
        getElementById(id) {
            if (!elements.has(id))
                throw new Error(`the page has no element ${id}`);
            return elements.get(id);
        },
        createElement: () => new FakeElement(clock, document),
    };
    const elements = new Map(Object.values(PageView.elementIds).map((id) => [id, new FakeElement(clock, document)]));
    return document;
}

// The browser's BeforeUnloadEvent, whose returnValue a page may set.
export class FakeBeforeUnloadEvent extends Event {
    returnValue = '';

    constructor() {
        super('beforeunload', { cancelable: true });
    }
}
