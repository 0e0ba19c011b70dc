// The browser's colour scheme, followed as the window follows the desktop's: in a dark browser the
// board takes the browser's own button face and text, in forced colours (a high-contrast mode)
// its canvas, text and highlight too, and each change of either is followed at once. A light
// browser keeps the light face and text the page is built with, so it looks as the window does
// on a light desktop, pixel for pixel, whatever face the browser's own buttons have.

const DARK_SCHEME = '(prefers-color-scheme: dark)';
const FORCED_COLOURS = '(forced-colors: active)';

// A CSS colour as the browser computes it, "rgb(r, g, b)" or "rgba(r, g, b, a)", as 0xRRGGBB;
// a colour not quite opaque is taken as it shows over `under`.
function colourNumber(css, under) {
  const [r, g, b, a = 1] = css.match(/[\d.]+/g).map(Number);
  const over = (channel, shift) => Math.round(channel * a + ((under >> shift) & 0xFF) * (1 - a));
  return (over(r, 16) << 16) | (over(g, 8) << 8) | over(b, 0);
}

// Each system colour as the browser resolves it in its scheme now, on an element of its own that
// takes either scheme and that forced colours leave as it is.
function readSystemColours() {
  const probe = document.createElement('div');
  probe.hidden = true;
  probe.style.colorScheme = 'light dark';
  probe.style.forcedColorAdjust = 'none';
  document.body.append(probe);
  const read = (name, under = 0) => {
    probe.style.color = name;
    return colourNumber(getComputedStyle(probe).color, under);
  };
  const canvasColour = read('Canvas');
  const colours = {
    face: read('ButtonFace'), text: read('ButtonText'), forced: window.matchMedia(FORCED_COLOURS).matches,
    canvas: canvasColour, canvasText: read('CanvasText'), highlight: read('Highlight', canvasColour),
    highlightText: read('HighlightText'),
  };
  probe.remove();
  return colours;
}

const hexNumber = (css) => parseInt(css.slice(1), 16);  // "#rrggbb", as the facts write a colour
const LIGHT_COLOURS = {
  face: hexNumber(FACTS.buttonFace), text: hexNumber(FACTS.buttonText), forced: false,
  canvas: 0, canvasText: 0, highlight: 0, highlightText: 0,
};

function schemeColours() {
  const followed = window.matchMedia(DARK_SCHEME).matches || window.matchMedia(FORCED_COLOURS).matches;
  return followed ? readSystemColours() : LIGHT_COLOURS;
}

const cssColour = (number) => '#' + number.toString(16).padStart(6, '0');

// The board and the buttons' bevel in the scheme's colours; the module repaints the board where
// they changed.
function applySchemeColours() {
  const colours = schemeColours();
  root.style.setProperty('--button-face', cssColour(colours.face));
  module.board.systemColours(colours);
}

function followScheme() {
  applySchemeColours();
  for (const query of [DARK_SCHEME, FORCED_COLOURS]) {
    window.matchMedia(query).addEventListener('change', applySchemeColours);
  }
}
