// The canvas painter of the board: the three drawing primitives of the shared drawing list over
// the canvas 2D context, which drawing.js calls. Coordinates come in logical pixels and are
// painted in whole device pixels, so fills and one-pixel lines stay sharp at any pixel ratio.
'use strict';

// A font of the board's as CSS, drawn `scale` times its size; `fonts` are the board's, by role.
// Where the page's own face did not come, the browser's sans-serif stands in, as on the buttons.
function quorvelFontCss(fonts, role, scale) {
  const { family, weight, style, size } = fonts[role];
  return `${style} ${weight} ${size * scale}px "${family}", sans-serif`;
}

function createCanvasPainter(canvas, ratio, fontTable) {
  const ctx = canvas.getContext('2d', { alpha: false });
  const lineWidth = Math.max(1, Math.round(ratio));
  const colours = new Map();
  const fonts = fontTable.map((_, role) => quorvelFontCss(fontTable, role, ratio));
  const ascents = [];
  const widths = fontTable.map(() => new Map());
  let currentFont = -1;

  const css = (rgb) => {
    let s = colours.get(rgb);
    if (s === undefined) {
      s = '#' + rgb.toString(16).padStart(6, '0');
      colours.set(rgb, s);
    }
    return s;
  };
  const dev = (v) => Math.round(v * ratio);
  // Setting a colour parses it, so it is set only when it changes.
  let currentFill = null;
  const fill = (colour) => {
    if (currentFill !== colour) {
      ctx.fillStyle = colour;
      currentFill = colour;
    }
  };
  const useFont = (role) => {
    if (currentFont === role) return;
    ctx.font = fonts[role];
    currentFont = role;
    if (ascents[role] === undefined) {
      // Captions hang from the top of their labels: the baseline lies one ascent below it. The
      // ascent is the face's own, whatever is measured; a space is in every face cut down for the
      // board, where a character the face lacks sends the browser looking through the system's
      // fonts for one that has it, several milliseconds.
      ascents[role] = Math.round(ctx.measureText(' ').fontBoundingBoxAscent);
    }
  };
  const widthOf = (role, text) => {
    const kept = widths[role];
    let w = kept.get(text);
    if (w === undefined) {
      w = ctx.measureText(text).width;
      if (kept.size < 64) kept.set(text, w);
    }
    return w;
  };
  // Lines come many in a row: their runs of pixels gather in one path per colour, filled at once
  // before anything else is drawn, so the order of what is painted stays as it was given.
  let lineColour = null;
  let linePath = null;
  const flushLines = () => {
    if (lineColour === null) return;
    fill(lineColour);
    ctx.fill(linePath);
    lineColour = null;
    linePath = null;
  };
  // The runs of a slanted line depend only on how far its end lies from its start, and the track
  // repeats a few slants many times over: each slant's runs are worked out once, as a path from
  // (0, 0), and added where a line starts, one call instead of one for each of its dozens of runs.
  const slants = new Map();
  const slant = (dx, dy) => {
    const key = dx * 65536 + dy;
    let path = slants.get(key);
    if (path === undefined) {
      path = new Path2D();
      plotSlant(path, dx, dy);
      slants.set(key, path);
    }
    return path;
  };
  // The runs of whole device pixels along the major axis of a line from (0, 0) to (bx, by),
  // neither of them 0, each `lineWidth` wide across it.
  const plotSlant = (path, bx, by) => {
    const dx = Math.abs(bx), dy = Math.abs(by);
    const sx = bx > 0 ? 1 : -1, sy = by > 0 ? 1 : -1;
    let ax = 0, ay = 0;
    let err = dx - dy;
    let runX = ax, runY = ay;
    const flush = (endX, endY) => {
      if (dx >= dy) path.rect(Math.min(runX, endX), runY, Math.abs(endX - runX) + 1, lineWidth);
      else path.rect(runX, Math.min(runY, endY), lineWidth, Math.abs(endY - runY) + 1);
    };
    for (;;) {
      if (ax === bx && ay === by) { flush(ax, ay); return; }
      const e2 = 2 * err;
      let nx = ax, ny = ay;
      if (e2 > -dy) { err -= dy; nx += sx; }
      if (e2 < dx) { err += dx; ny += sy; }
      const leavesRun = dx >= dy ? ny !== runY : nx !== runX;
      if (leavesRun) { flush(ax, ay); runX = nx; runY = ny; }
      ax = nx; ay = ny;
    }
  };

  return {
    ratio,
    // The first use of a font at a size sets up its face, about 1 ms for the six: done here, as
    // soon as the fonts are in, it is out of the way by the time the first frame is painted.
    prepareFonts() {
      for (let role = 0; role < fonts.length; ++role) useFont(role);
    },
    begin(rects) {
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      for (let i = 0; i < rects.length; i += 4) {
        const x = dev(rects[i]), y = dev(rects[i + 1]);
        ctx.rect(x, y, dev(rects[i] + rects[i + 2]) - x, dev(rects[i + 1] + rects[i + 3]) - y);
      }
      ctx.clip();
      ctx.textBaseline = 'alphabetic';
      currentFont = -1;
      currentFill = null;
    },
    end() {
      flushLines();
      ctx.restore();
    },
    fillRect(x, y, width, height, rgb) {
      flushLines();
      const left = dev(x), top = dev(y);
      fill(css(rgb));
      ctx.fillRect(left, top, dev(x + width) - left, dev(y + height) - top);
    },
    drawText(x, y, width, height, text, role, rgb, align) {
      flushLines();
      useFont(role);
      const left = dev(x), top = dev(y), right = dev(x + width), bottom = dev(y + height);
      const w = widthOf(role, text);
      fill(css(rgb));
      // An engine whose text comes out wider than the box the board laid out for it (WebKit's is,
      // by up to 15 %) gets that caption narrowed to the box, whole, rather than cut off.
      if (w > right - left) {
        ctx.fillText(text, left, top + ascents[role], right - left);
        return;
      }
      let originX = left;
      if (align === 'right') originX = right - w;
      if (align === 'centre') originX = left + (right - left - w) / 2;
      const tooLow = ascents[role] > bottom - top;
      if (tooLow) {
        ctx.save();
        ctx.beginPath();
        ctx.rect(left, top, right - left, bottom - top);
        ctx.clip();
      }
      ctx.fillText(text, Math.round(originX), top + ascents[role]);
      if (tooLow) ctx.restore();
    },
    // An aliased line between the device pixels the two end points fall in, drawn as runs of
    // whole pixels along its major axis.
    drawLine(x1, y1, x2, y2, rgb) {
      const colour = css(rgb);
      if (lineColour !== colour) {
        flushLines();
        linePath = new Path2D();
        lineColour = colour;
      }
      const ax = Math.floor(x1 * ratio), ay = Math.floor(y1 * ratio);
      const bx = Math.floor(x2 * ratio), by = Math.floor(y2 * ratio);
      const dx = Math.abs(bx - ax), dy = Math.abs(by - ay);
      if (dy === 0) linePath.rect(Math.min(ax, bx), ay, dx + 1, lineWidth);
      else if (dx === 0) linePath.rect(ax, Math.min(ay, by), lineWidth, dy + 1);
      else linePath.addPath(slant(bx - ax, by - ay), { e: ax, f: ay });
    },
  };
}
