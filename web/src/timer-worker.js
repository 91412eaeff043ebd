// The browser clock's timers. A hidden tab's own timers are throttled to once
// a second or less, which would stretch an update's 50 ms gaps twenty-fold;
// a dedicated worker's are not. Each request { id, ms } is answered with
// { id } once that time has passed.
self.addEventListener('message', (event) => {
    const { id, ms } = event.data;
    setTimeout(() => self.postMessage({ id }), ms);
});
