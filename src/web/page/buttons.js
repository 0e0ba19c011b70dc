// The board's buttons as the page's own buttons, with their access keys: Alt and a button's
// access letter press it, as on the desktop. The page handles the keys itself, as browsers differ
// in what accesskey needs and does.

const buttons = [];

// "&Start" shows as Start with the S underlined: the facts give the label and the letter's place.
function fillCaption(button, { label, letterAt }) {
  if (letterAt < 0) { button.textContent = label; return; }
  const letter = document.createElement('u');
  letter.textContent = label[letterAt];
  button.append(label.slice(0, letterAt), letter, label.slice(letterAt + 1));
}

// A button is made when the board first shows it, the rest once the first frame is shown: that
// frame needs only the buttons it shows. They come first in the tab order, the board after them,
// each in the order of the board's buttons whenever it is made. Buttons and board stand in one
// tool bar: a screen reader keeps its focus mode for a tool bar's widgets, so from the first
// focus on "&Start" through every level, "&Continue" and "&New game", the keys reach the page
// and not the reader's own commands, even where it misses a focus change (a quick Alt chord,
// whose Alt comes up before the focus moves).
function buttonAt(which) {
  if (which < 0 || which >= FACTS.buttons.length) return null;
  if (buttons[which]) return buttons[which];
  const fact = FACTS.buttons[which];
  const button = document.createElement('button');
  button.type = 'button';
  fillCaption(button, fact);
  button.id = fact.id;
  if (fact.keys) button.setAttribute('aria-keyshortcuts', fact.keys);
  place(button, fact.rect);
  button.style.backgroundColor = fact.face;
  button.hidden = true;  // until the board says it shows
  button.addEventListener('click', () => toBoard('press', which));
  controls.insertBefore(button, buttons.find((made, index) => made && index > which) || toolbar);
  buttons[which] = button;
  return button;
}

function createButtons() {
  FACTS.buttons.forEach((_, which) => buttonAt(which));
}

function listenToAccessKeys() {
  const accessKeys = new Map(FACTS.buttons.map((fact, which) => [fact.code, which]).filter(([code]) => code));
  window.addEventListener('keydown', (event) => {
    if (!event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    const which = accessKeys.get(event.code);
    if (which === undefined) return;
    event.preventDefault();
    toBoard('press', which);
  });
}
