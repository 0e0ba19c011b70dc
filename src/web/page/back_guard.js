// In the installed app (display standalone) there is no back button of the browser's, and the
// phone's back gesture closes the game, with the level being played. So while the level's clock
// runs the page keeps one history entry of its own above its own page, and the back gesture,
// which takes that entry away, pauses the level instead: the player's own pause, with its notice
// (they did it themselves; P goes on). A second back finds no entry of the page's and leaves as
// before. The entry is pushed on the player's own press (a level started, or gone on with),
// without which a browser may skip it when going back. In a browser's tab the back button keeps
// its meaning, and no entry is made.

const BACK_GUARD = 'quorvelBackGuard';  // the mark of the page's own history entry
let backGuarded = false;                // whether the clock runs, so the back gesture pauses

function isInstalledApp() {
  return window.matchMedia('(display-mode: standalone)').matches;
}

function guardBack(running) {
  backGuarded = running;
  if (!running || !isInstalledApp() || (history.state && history.state[BACK_GUARD])) return;
  history.pushState({ [BACK_GUARD]: true }, '');
}

function listenToBackGesture() {
  window.addEventListener('popstate', (event) => {
    if (event.state && event.state[BACK_GUARD]) return;  // forward again, onto the page's entry
    if (backGuarded) module.board.pauseKey();
  });
}
