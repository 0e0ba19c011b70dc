// The page's module keeps twice what it ever uses: its memory is fixed (it never grows), and the
// most its heap and its stack reach over a whole 44-level game, the soak's event mix, keys,
// colour schemes and a screen reader's reading of every part (module_memory.cpp, on the module's
// own allocator and stack) stays within half the heap and half the stack the product's module has.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

const program = process.env.QUORVEL_MODULE_MEMORY;
const productWasm = process.env.QUORVEL_PAGE_WASM;
const EVENTS = Number(process.env.MODULE_MEMORY_EVENTS || 200000);
// Seeds whose games reach the most heap among the first few, each a replay: MODULE_MEMORY_SEED.
const SEEDS = process.env.MODULE_MEMORY_SEED ? [Number(process.env.MODULE_MEMORY_SEED)] : [1, 2, 5];
const PAGE = 65536;

// An unsigned LEB128 at `at`: [value, the place after it].
function leb(bytes, at) {
  let value = 0, shift = 0, byte;
  do {
    byte = bytes[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
  } while (byte & 0x80);
  return [value, at];
}

// What the linker laid out: the memory's pages, at first and at most, and where the stack starts,
// the first global's value (the stack pointer), below which the stack grows and above which the
// heap lies.
function layout(wasm) {
  const bytes = readFileSync(wasm);
  const found = {};
  for (let at = 8; at < bytes.length;) {
    const id = bytes[at];
    const [size, body] = leb(bytes, at + 1);
    if (id === 5) {  // memory: one, its limits
      const [, limits] = leb(bytes, body);
      const flags = bytes[limits];
      const [initial, next] = leb(bytes, limits + 1);
      found.pages = initial;
      found.maxPages = flags & 1 ? leb(bytes, next)[0] : Infinity;
    }
    if (id === 6) {  // globals: the first is the stack pointer, type i32 mutable, i32.const N
      const [, first] = leb(bytes, body);
      assert.equal(bytes[first + 2], 0x41, 'the stack pointer starts at a constant');
      [found.stackTop] = leb(bytes, first + 3);  // signed, but a place in memory well below 2^31
    }
    at = body + size;
  }
  return found;
}

test('the product module\'s memory is fixed and holds the most the module uses, twice over', () => {
  assert.ok(program && productWasm, 'QUORVEL_MODULE_MEMORY and QUORVEL_PAGE_WASM name the programs');
  const { pages, maxPages, stackTop } = layout(productWasm);
  assert.equal(maxPages, pages, 'the memory never grows');
  const heapRoom = pages * PAGE - stackTop;
  for (const seed of SEEDS) {
    const used = JSON.parse(execFileSync(process.execPath, ['--no-experimental-fetch', program, String(EVENTS), String(seed)],
                                         { encoding: 'utf8' }).trim().split('\n').pop());
    const told = `seed ${seed}, ${EVENTS} events: heap ${used.heap} of ${heapRoom} bytes, stack ${used.stack} of ${used.stack_room}`;
    console.log(told);
    assert.ok(2 * used.heap <= heapRoom, `the heap comes within its margin: ${told}`);
    assert.ok(2 * used.stack <= used.stack_room, `the stack comes within its margin: ${told}`);
  }
});
