// What the board asks of the page: the host the module calls, one method for each of the page's
// calls that web_board.cpp declares, made through page_library.js.

let countdownTimer = null;

const host = {
  showButton(which, visible) {
    const button = visible ? buttonAt(which) : buttons[which];
    if (button) setShown(button, visible);
  },
  // The board is a Tab stop from when it is given the keyboard for a level until a button is.
  focusButton(which) {
    toolbar.tabIndex = -1;
    const button = buttonAt(which);
    if (button) focus(button);
  },
  focusBoard() {
    toolbar.tabIndex = 0;
    focus(toolbar);
  },
  // A cell the focus moves on to while the board has it is read after what the key said; one
  // the board is about to take the focus with is read with the board.
  focusCell(part, name) {
    renamePart(part, name);
    if (document.activeElement === toolbar) afterLiveRegionRead(() => activate(part));
    else activate(part);
  },
  partShown: showPart,
  partRenamed: renamePart,
  armCountdown(delayMs) {
    clearTimeout(countdownTimer);
    countdownTimer = setTimeout(() => { countdownTimer = null; module.board.countdownFired(); }, delayMs);
  },
  disarmCountdown() {
    clearTimeout(countdownTimer);
    countdownTimer = null;
  },
  // The level's clock runs (a level played, not paused) or stands: the screen is kept on, and
  // the installed app's back gesture pauses, only while it runs.
  clockRunning(running) {
    keepScreenOn(running);
    guardBack(running);
  },
  speak: sayInLiveRegion,
  // A repaint's drawing, painted at once, in the same task, so the next frame shows the whole event.
  // The module's first frame paints only what differs from the recorded one it replaces.
  paint(regions, records, texts) {
    if (paintsRecording(regions, records, texts)) return;
    noteRepaint();
    quorvelPaintDrawing(painter, FACTS.drawing, regions, records, texts);
  },
  // A call into the module threw: the module's runtime aborted, or the module trapped.
  moduleStopped() {
    fail(MODULE_STOPPED);
  },
};
