// The level pauses by itself when the player cannot see the page: another tab in front, the
// browser minimised, the phone's screen off or another app over it (the page hidden); the page
// left for another, which the back-forward cache may bring back (pagehide); or a page in the
// background frozen by the browser (the Page Lifecycle's freeze), whose timers then stop. The
// player is charged for no second of it. It never goes on by itself: coming back shows the
// covered board, and the player goes on when ready. Outside a level the board does nothing.

function listenForAway() {
  const away = () => module.board.playerAway();
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') away();
  });
  window.addEventListener('pagehide', away);
  document.addEventListener('freeze', away);
}
