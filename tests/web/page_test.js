// The browser version, end to end: in headless Chromium (the one on PATH, driven by
// playwright-core; no browser is downloaded) the page's settings form is used with real
// pointer events and the Escape key, the page is reloaded to see the stored settings
// survive, level 1 is solved by the play script's moves, the state dump read from JavaScript
// shows the loop closed, and the page's picture is compared with the headless program's
// picture of the same state.
//
// node page_test.js PAGE_DIR TAMBOREL_BINARY ASSETS_DIR SCRIPT WORK_DIR
'use strict';
const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const [pageDir, binary, assetsDir, levelScript, workDir] = process.argv.slice(2);
const WIDTH = 1024;
const HEIGHT = 768;
const FRAME_MS = 1000 / 60;
// The measure tools/art-sheet uses: a pixel differs when a channel is off by more than 64.
const CHANNEL_TOLERANCE = 64;
const MOST_DIFFERING_SHARE = 0.02;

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

// The play script's finger commands as real pointer events; its frames as real time.
async function play(page, script) {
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
    } else if (command !== 'dump') {
      throw new Error(`the page test cannot play "${raw}"`);
    }
  }
}

// The share of pixels of two same-sized PNGs that differ by more than the tolerance.
async function differingShare(page, first, second) {
  const load = (file) => 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  return page.evaluate(async ([a, b, tolerance]) => {
    const pixels = async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height) return 1;
    let differing = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      const worst = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
                             Math.abs(x.data[i + 2] - y.data[i + 2]));
      differing += worst > tolerance ? 1 : 0;
    }
    return differing / (x.width * x.height);
  }, [load(first), load(second), CHANNEL_TOLERANCE]);
}

async function settingsSurviveAReload(page, url) {
  await page.goto(url);
  await started(page);
  await tap(page, '/MainMenu/settings');
  await page.waitForTimeout(300);
  await tap(page, '/MainMenu/settingsForm/settingsPanel/Other/useParticles');
  await page.keyboard.press('Escape');
  await page.waitForTimeout(300);
  const stored = await page.evaluate(() => localStorage.getItem('tamborel'));
  assert.equal(JSON.parse(stored).UseDynamicBackgrounds, 0, 'the switch did not reach storage');
  const form = (await dump(page)).objects.find((o) => o.path === '/MainMenu/settingsForm');
  assert.equal(form.activeInHierarchy, false, 'Escape did not close the settings form');

  await page.reload();
  await started(page);
  assert.equal((await dump(page)).prefs.UseDynamicBackgrounds, 0, 'the setting was lost');
  console.log('page test: the settings form stored its switch and it survived a reload');
}

async function levelOneSolved(page, url) {
  await page.goto(url + '?level=1');
  await started(page);
  await play(page, levelScript);
  const state = await dump(page);
  assert.equal(state.scene.name, 'Scene1');
  const bulb = objectAt(state, '/pieces/bulb').components.find((c) => c.type === 'Bulb');
  assert.equal(bulb.LoopIsClosed, true, 'level 1 is not solved in the page');
  const pagePicture = path.join(workDir, 'page_level1.png');
  await page.locator('canvas').screenshot({ path: pagePicture });
  console.log('page test: level 1 solved through the page');
  return pagePicture;
}

// The headless program plays the same script with the same setting and draws its picture.
function headlessPicture() {
  const data = path.join(workDir, 'headless-data');
  fs.mkdirSync(data, { recursive: true });
  fs.writeFileSync(path.join(data, 'settings.json'), '{"UseDynamicBackgrounds": 0}\n');
  const picture = path.join(workDir, 'headless_level1.png');
  execFileSync(binary, ['--headless', '--assets', assetsDir, '--data-dir', data, '--level', '1',
                        '--size', `${WIDTH}x${HEIGHT}`, '--script', levelScript,
                        '--screenshot', picture], { cwd: workDir, stdio: ['ignore', 'ignore', 'pipe'] });
  return picture;
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const { server, url } = await serve(pageDir);
  const browser = await chromium.launch({
    executablePath: chromiumOnPath(),
    // This machine's network is closed: Chromium must not try to reach its own services.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = await browser.newPage({ viewport: { width: WIDTH, height: HEIGHT }, deviceScaleFactor: 1 });
    const faults = [];
    page.on('pageerror', (e) => faults.push(e.message));
    await settingsSurviveAReload(page, url);
    const pagePicture = await levelOneSolved(page, url);
    const share = await differingShare(page, pagePicture, headlessPicture());
    console.log(`page test: ${(share * 100).toFixed(2)}% of pixels differ from the headless picture`);
    assert.ok(share <= MOST_DIFFERING_SHARE, `the page's picture differs in ${(share * 100).toFixed(2)}% of pixels`);
    assert.deepEqual(faults, [], 'the page raised errors');
  } finally {
    await browser.close();
    server.kill();
  }
}

main().then(() => console.log('page test: passed'), (e) => {
  console.error('page test: FAILED: ' + (e.stack || e));
  process.exit(1);
});
