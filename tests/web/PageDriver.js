// Drives the browser version in headless Chromium: the file server, the browser, the game's
// state dump and the play scripts' finger commands as real pointer events. Shared by the page
// test and the page benchmark.
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const WIDTH = 1024;
const HEIGHT = 768;
const FRAME_MS = 1000 / 60;

function chromiumOnPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH');
}

// Python's static file server on a free port of this machine.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0'],
                         { cwd: dir, stdio: ['ignore', 'pipe', 'ignore'] });
    server.stdout.on('data', (chunk) => {
      const port = /port (\d+)/.exec(chunk.toString());
      if (port) resolve({ server, url: `http://127.0.0.1:${port[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`the file server stopped (${code})`)));
  });
}

async function dump(page) {
  const text = await page.evaluate(() => Module.dumpState());
  assert.ok(text, 'the page wrote no state dump');
  return JSON.parse(text);
}

// Waits until the game runs and every picture it asked for is drawn.
async function started(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
                                   Module.picturesPending() === 0 && Module.dumpState() !== null);
  await page.waitForTimeout(500);
  await page.waitForFunction(() => Module.picturesPending() === 0);
}

function objectAt(state, target) {
  const byPath = state.objects.find((o) => o.path === target && o.activeInHierarchy);
  const found = byPath || state.objects.find((o) => o.name === target && o.activeInHierarchy);
  assert.ok(found, `no active object ${target}`);
  return found;
}

// A script target on the canvas: "x,y" in the engine's pixels (origin bottom-left) or an
// object's screen position from the dump.
async function pointOf(page, target) {
  const pixels = /^(-?[\d.]+),(-?[\d.]+)$/.exec(target);
  const [x, y] = pixels ? [Number(pixels[1]), Number(pixels[2])]
                        : objectAt(await dump(page), target).screen;
  return { x, y: HEIGHT - y };
}

async function tap(page, target) {
  const p = await pointOf(page, target);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await page.waitForTimeout(2 * FRAME_MS);
  await page.mouse.up();
  await page.waitForTimeout(3 * FRAME_MS);
}

// The play script's finger commands as real pointer events; its frames as real time. At each
// of its dump commands, `atDump(page, file)` runs when given.
async function play(page, script, atDump) {
  for (const raw of fs.readFileSync(script, 'utf8').split('\n')) {
    const words = raw.replace(/#.*/, '').trim().match(/"[^"]*"|\S+/g);
    if (!words) continue;
    const [command, ...args] = words.map((w) => w.replace(/^"|"$/g, ''));
    if (command === 'seconds') {
      await page.waitForTimeout(Number(args[0]) * 1000);
    } else if (command === 'wait') {
      await page.waitForTimeout(Number(args[0]) * FRAME_MS);
    } else if (command === 'down') {
      const p = await pointOf(page, args[0]);
      await page.mouse.move(p.x, p.y);
      await page.mouse.down();
    } else if (command === 'move') {
      const p = await pointOf(page, args[0]);
      await page.mouse.move(p.x, p.y, { steps: Number(args[1] || 10) });
    } else if (command === 'up') {
      await page.mouse.up();
    } else if (command === 'drag') {
      const from = await pointOf(page, args[0]);
      const to = await pointOf(page, args[1]);
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: Number(args[2] || 10) });
      await page.mouse.up();
    } else if (command === 'tap') {
      await tap(page, args[0]);
    } else if (command === 'dump') {
      if (atDump) await atDump(page, args[0]);
    } else {
      throw new Error(`the page test cannot play "${raw}"`);
    }
  }
}

// Chromium from PATH (no browser is downloaded); this machine's network is closed, so
// Chromium must not try to reach its own services.
function launch() {
  return chromium.launch({
    executablePath: chromiumOnPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

function newPage(browser) {
  return browser.newPage({ viewport: { width: WIDTH, height: HEIGHT }, deviceScaleFactor: 1 });
}

module.exports = { WIDTH, HEIGHT, serve, launch, newPage, dump, started, objectAt, tap, play };
