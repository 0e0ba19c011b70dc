// Work-rounds for Orca 43, the Linux screen reader, and a live region, seen in Chromium 156 and
// Firefox 153 ESR:
// - It does not read a live region's text again when it comes again unchanged ("Level : 2" after
//   "Level : 2" of another game), nor an emptying and a refill in the same task, which the
//   browser sends as no change at all. So the region is emptied at once and given its text, as a
//   fresh text node, a moment later, in a task of its own.
// - It reads a polite live region's text some 100 ms after the text came, and a focus change in
//   between first: the cell the cursor moved on to before the click that moved it there. So the
//   board's active cell, while the board has the focus, moves on once the text has been read.

const LIVE_REGION_REFILL_MS = 50;
let liveRegionTimer = null;

// What is said now replaces what was about to be said: an emptying stays empty.
function sayInLiveRegion(text) {
  clearTimeout(liveRegionTimer);
  liveRegionTimer = null;
  announcer.textContent = '';
  if (text === '') return;
  liveRegionTimer = setTimeout(() => {
    liveRegionTimer = null;
    announcer.textContent = text;
    liveRegionReadBy = performance.now() + LIVE_REGION_READ_MS;
  }, LIVE_REGION_REFILL_MS);
}

// How long after a text is put up Orca has taken it to read: its own 100 ms after the browser
// tells it, which Chromium does up to some 150 ms after a change a timer made (a focus change it
// tells at once), and room for a busy moment.
const LIVE_REGION_READ_MS = 350;
let liveRegionReadBy = 0;  // performance.now() by which the text last put up has been taken
let afterLiveRegionTimer = null;

// Runs `then` once what was said is read: at once when nothing waits to be read. Only the latest
// waits: a later key moves the cursor on from where the earlier one left it.
function afterLiveRegionRead(then) {
  clearTimeout(afterLiveRegionTimer);
  afterLiveRegionTimer = null;
  const wait = liveRegionTimer !== null ? LIVE_REGION_REFILL_MS + LIVE_REGION_READ_MS
    : liveRegionReadBy - performance.now();
  if (wait <= 0) {
    then();
    return;
  }
  afterLiveRegionTimer = setTimeout(() => {
    afterLiveRegionTimer = null;
    then();
  }, wait);
}
