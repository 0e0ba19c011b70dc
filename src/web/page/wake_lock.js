// The screen kept on while the level's clock runs: a phone turns its screen off after half a
// minute without a touch, and a player thinking a route over would come back to a level paused
// or lost. The lock is held while the board says the clock runs (host.js, clockRunning) and let
// go when it stands (paused, completed, over). A browser drops the lock itself when the page is
// hidden, so it is asked for again when the page shows while the clock still runs. Where the
// browser has no wake lock, or refuses one (no permission, a hidden page, a low battery), the
// game goes on as it is, with nothing said and nothing logged.

let screenKeptOn = false;  // whether the clock runs, so the lock is wanted
let wakeLock = null;       // the lock held, once granted
let wakeLockAsked = false; // a request on its way

function keepScreenOn(wanted) {
  screenKeptOn = wanted;
  if (wanted) askForWakeLock();
  else letWakeLockGo();
}

function askForWakeLock() {
  if (!('wakeLock' in navigator) || wakeLock || wakeLockAsked || document.visibilityState !== 'visible') return;
  wakeLockAsked = true;
  let asked;
  try {
    asked = navigator.wakeLock.request('screen');
  } catch {
    asked = Promise.reject();
  }
  asked.then((lock) => {
    wakeLockAsked = false;
    if (!screenKeptOn) {  // the clock stopped while the browser answered
      lock.release().catch(() => {});
      return;
    }
    wakeLock = lock;
    lock.addEventListener('release', () => { if (wakeLock === lock) wakeLock = null; });
  }, () => { wakeLockAsked = false; });
}

function letWakeLockGo() {
  const lock = wakeLock;
  wakeLock = null;
  if (lock) lock.release().catch(() => {});
}

function listenForWakeLockLoss() {
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && screenKeptOn) askForWakeLock();
  });
}
