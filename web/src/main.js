import { BrowserClock } from './browser-clock.js';
import { PageView } from './page-view.js';
import { loadProtocol } from './protocol.js';
import { UpdaterPage } from './updater-page.js';

// The page's files are fetched beside it, whatever its address.
const page = new UpdaterPage(PageView.fromDocument(document), {
    fetchFile: (name) => fetch(new URL(name, document.baseURI)),
    loadProtocol,
    navigator,
    isSecureContext: window.isSecureContext,
    window,
    clock: new BrowserClock(),
    BroadcastChannel: globalThis.BroadcastChannel,
});
page.start();
