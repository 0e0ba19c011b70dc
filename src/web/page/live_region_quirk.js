// A work-round for screen readers that do not read a live region's text again when it comes
// again unchanged ("Level : 2" after "Level : 2" of another game), nor an emptying and a refill in
// the same task, which the browser sends as no change at all: seen with Orca 43 in Chromium 156
// and Firefox 153 ESR. So the region is emptied at once and given its text, as a fresh text node,
// a moment later, in a task of its own.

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
  }, LIVE_REGION_REFILL_MS);
}
