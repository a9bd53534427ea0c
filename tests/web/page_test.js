// The browser version, end to end: in headless Chromium (the one on PATH, driven by
// playwright-core; no browser is downloaded) the page's settings form is used with real
// pointer events and the Escape key, the page is reloaded to see the stored settings
// survive, level 1 is solved by the play script's moves, the state dump read from JavaScript
// shows the loop closed, and the page's picture of the board is compared with the headless
// program's picture of the same state.
//
// node page_test.js PAGE_DIR TAMBOREL_BINARY ASSETS_DIR SCRIPT WORK_DIR
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { WIDTH, HEIGHT, serve, launch, newPage, dump, started, objectAt, tap, play } =
    require('./PageDriver.js');

const [pageDir, binary, assetsDir, levelScript, workDir] = process.argv.slice(2);
// The measure tools/art-sheet uses: a pixel differs when a channel is off by more than 64.
const CHANNEL_TOLERANCE = 64;
const MOST_DIFFERING_SHARE = 0.02;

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

// Damaged stored settings are one error line, and the game starts with the defaults.
async function damagedSettingsGiveDefaults(page, url) {
  await page.goto(url);
  // The page must be done with its own start first: a start still going on when the damaged
  // value is stored could write its settings over it before the reload reads them.
  await started(page);
  await page.evaluate(() => localStorage.setItem('tamborel', '{"UseDynamicBackgrounds": 0, '));
  await page.reload();
  await started(page);
  const state = await dump(page);
  const errors = state.log.filter((line) => line.level === 'error');
  assert.equal(errors.length, 1, JSON.stringify(errors));
  assert.match(errors[0].text, /settings/i);
  assert.equal(state.prefs.UseDynamicBackgrounds, undefined, 'a damaged value was used');
  await page.evaluate(() => localStorage.clear());
  console.log('page test: damaged stored settings were reported and replaced by the defaults');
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

// The picture is compared where the board holds every piece but the last: nothing moves
// there, while the electrons of the closed loop run on in real time in the page.
const COMPARED_DUMP = 'level1_before_last.json';
const SETTLE_SECONDS = 0.5;

async function levelOneSolved(page, url) {
  await page.goto(url + '?level=1');
  await started(page);
  const pagePicture = path.join(workDir, 'page_level1.png');
  await play(page, levelScript, async (shown, file) => {
    if (file === COMPARED_DUMP) {
      await shown.waitForTimeout(SETTLE_SECONDS * 1000);
      await shown.locator('canvas').screenshot({ path: pagePicture });
    }
  });
  assert.ok(fs.existsSync(pagePicture), `the script has no dump ${COMPARED_DUMP}`);
  const state = await dump(page);
  assert.equal(state.scene.name, 'Scene1');
  const bulb = objectAt(state, '/pieces/bulb').components.find((c) => c.type === 'Bulb');
  assert.equal(bulb.LoopIsClosed, true, 'level 1 is not solved in the page');
  console.log('page test: level 1 solved through the page');
  return pagePicture;
}

// The headless program plays the same script with the same setting and draws its picture at
// the same point.
function headlessPicture() {
  const data = path.join(workDir, 'headless-data');
  fs.mkdirSync(data, { recursive: true });
  fs.writeFileSync(path.join(data, 'settings.json'), '{"UseDynamicBackgrounds": 0}\n');
  const picture = path.join(workDir, 'headless_level1.png');
  const script = path.join(workDir, 'headless_level1.txt');
  fs.writeFileSync(script, fs.readFileSync(levelScript, 'utf8').split('\n')
    .map((line) => line.trim() === `dump ${COMPARED_DUMP}`
      ? `seconds ${SETTLE_SECONDS}\nscreenshot ${picture}` : line).join('\n'));
  execFileSync(binary, ['--headless', '--assets', assetsDir, '--data-dir', data, '--level', '1',
                        '--size', `${WIDTH}x${HEIGHT}`, '--script', script],
               { cwd: workDir, stdio: ['ignore', 'ignore', 'pipe'] });
  return picture;
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const { server, url } = await serve(pageDir);
  const browser = await launch();
  try {
    const page = await newPage(browser);
    const faults = [];
    page.on('pageerror', (e) => faults.push(e.message));
    await damagedSettingsGiveDefaults(page, url);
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
