// What the board's captions come to on the page's canvas, for the tests that hold them to their
// boxes whatever face the engine draws them in.
import assert from 'node:assert/strict';

// Every caption the board draws in a whole repaint, with its box and where its text was drawn, in
// device pixels: the painter's draw and the canvas's own fillText watched for one repaint.
// The painter is the one the page hands the drawing's decoder (drawing.js).
export function drawnCaptions(game) {
  return game.page.evaluate(() => {
    const module = window.quorvelModule;
    const decode = window.quorvelPaintDrawing;
    const ctx = document.getElementById('board').getContext('2d');
    const drawn = [];
    let box = null;
    window.quorvelPaintDrawing = (painter, ...rest) => {
      const drawText = painter.drawText;
      painter.drawText = function (x, y, width, height, text, ...more) {
        box = { text, left: Math.round(x * painter.ratio), right: Math.round((x + width) * painter.ratio) };
        try { return drawText.call(this, x, y, width, height, text, ...more); } finally { box = null; }
      };
      try { return decode(painter, ...rest); } finally { painter.drawText = drawText; }
    };
    ctx.fillText = function (text, x, y, maxWidth) {
      const t = ctx.getTransform();
      const width = Math.min(ctx.measureText(text).width, maxWidth ?? Infinity);
      if (box && text.trim() !== '') drawn.push({ ...box, from: t.e + t.a * x, to: t.e + t.a * (x + width) });
      return CanvasRenderingContext2D.prototype.fillText.apply(ctx, arguments);
    };
    try {
      module.board.repaintAll();
    } finally {
      window.quorvelPaintDrawing = decode;
      delete ctx.fillText;
    }
    return drawn;
  });
}

// No caption wider than its box, none drawn past its edges (by more than the half pixel of
// rounding), in the state of the game named.
export function assertInsideBoxes(drawn, state) {
  for (const c of drawn) {
    assert.ok(c.to - c.from <= c.right - c.left + 0.01,
              `${state}: "${c.text}" is ${(c.to - c.from).toFixed(1)} px wide in a box of ${c.right - c.left}`);
    assert.ok(c.from >= c.left - 0.51 && c.to <= c.right + 0.51,
              `${state}: "${c.text}" drawn over ${c.from.toFixed(1)}-${c.to.toFixed(1)}, its box ${c.left}-${c.right}`);
  }
}
