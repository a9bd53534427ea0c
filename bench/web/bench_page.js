// The browser version's costs beside the desktop's, measured in turns within one run (page,
// desktop, desktop, page, ...) so that a machine that slows down weighs on both alike:
// - the page's load to its first frame: from the start of navigation to the end of the first
//   frame drawn with every picture it asked for;
// - a steady frame of level 6, solved by its play script through real pointer events, with the
//   animated sky off, in headless Chromium (software drawing): the game's frame (its step,
//   about 15 µs by bench_levels, its canvas calls and the browser's drawing of them); beside it
//   the desktop build's software-rendered offscreen frame of the same scene
//   (bench_level_frame, the same script, the sky off);
// - the page's size: every file the page loads, as served and gzipped.
// Medians of each; the JSON goes to standard output's last line.
//
// node bench_page.js PAGE_DIR BENCH_LEVEL_FRAME LEVEL6_SCRIPT [ROUNDS]
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve, launch, newPage, started, dump, play } =
    require(path.join(__dirname, '../../tests/web/PageDriver.js'));

const [pageDir, desktopBench, levelScript, roundsText] = process.argv.slice(2);
const ROUNDS = Number(roundsText || 5);
const FRAMES = 300;
const PAGE_LIMIT = 5 * 1024 * 1024;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Times each of the game's frames from the loop's own hooks. The browser only records canvas
// calls as they are made and draws them later; reading a pixel back makes it draw them within
// the frame, so that the time holds the drawing itself, as the desktop's does.
function timeFrames() {
  window.benchFrames = [];
  window.benchFirstComplete = null;
  const context = Module.canvas.getContext('2d');
  let began = 0;
  Module.preMainLoop = () => { began = performance.now(); };
  Module.postMainLoop = () => {
    context.getImageData(0, 0, 1, 1);
    const end = performance.now();
    window.benchFrames.push(end - began);
    if (window.benchFirstComplete === null && Module.picturesPending() === 0) {
      window.benchFirstComplete = end;
    }
  };
}

async function loadToFirstFrame(browser, url) {
  const page = await newPage(browser);
  // The hooks go in as soon as index.html has set Module up, well before the game's first frame
  // (the program is still being fetched and compiled then).
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.canvas);
  await page.evaluate(`(${timeFrames.toString()})()`);
  await page.waitForFunction(() => window.benchFirstComplete !== null, null, { timeout: 60000 });
  const ms = await page.evaluate(() => window.benchFirstComplete);
  await page.close();
  return ms;
}

async function solvedLevelSix(browser, url) {
  const page = await newPage(browser);
  await page.goto(url);
  await page.evaluate(() => localStorage.setItem('tamborel', '{"UseDynamicBackgrounds": 0}'));
  await page.goto(url + '?level=6');
  await started(page);
  await play(page, levelScript);
  const state = await dump(page);
  const manager = state.objects.flatMap((o) => o.components).find((c) => c.type === 'GameManager');
  if (!manager || manager.closedLoopsCount < 1) throw new Error('level 6 was not solved in the page');
  await page.evaluate(`(${timeFrames.toString()})()`);
  await page.waitForFunction((n) => window.benchFrames.length >= n, FRAMES, { timeout: 60000 });
  const frames = await page.evaluate(() => window.benchFrames);
  await page.close();
  return median(frames);
}

function desktopFrame() {
  const out = execFileSync(desktopBench, ['--benchmark_format=json', '--benchmark_min_time=1'],
                           { stdio: ['ignore', 'pipe', 'ignore'] });
  const run = JSON.parse(out).benchmarks.find((b) => b.run_type === 'iteration');
  return run.real_time;  // milliseconds: the benchmark's own unit
}

function pageSize() {
  const files = fs.readdirSync(pageDir).map((name) => {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    return { name, bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  });
  const total = files.reduce((sum, f) => sum + f.bytes, 0);
  const gzip = files.reduce((sum, f) => sum + f.gzip, 0);
  return { files, total, gzip };
}

async function main() {
  const { server, url } = await serve(pageDir);
  const browser = await launch();
  const loads = [];
  const pageFrames = [];
  const desktopFrames = [];
  try {
    for (let round = 0; round < ROUNDS; ++round) {
      const pageFirst = round % 2 === 0;
      if (!pageFirst) desktopFrames.push(desktopFrame());
      loads.push(await loadToFirstFrame(browser, url));
      pageFrames.push(await solvedLevelSix(browser, url));
      if (pageFirst) desktopFrames.push(desktopFrame());
    }
  } finally {
    await browser.close();
    server.kill();
  }
  const size = pageSize();
  for (const f of size.files) {
    console.log(`page file ${f.name}: ${(f.bytes / 1024).toFixed(0)} KiB, gzip ${(f.gzip / 1024).toFixed(0)} KiB`);
  }
  console.log(`page size: ${(size.total / 1048576).toFixed(2)} MiB (limit 5 MiB), gzip ${(size.gzip / 1048576).toFixed(2)} MiB`);
  console.log(`page load to first complete frame: median ${median(loads).toFixed(0)} ms over ${ROUNDS} loads`);
  const web = median(pageFrames);
  const desktop = median(desktopFrames);
  console.log(`solved level 6, sky off, 1024x768: page frame (headless Chromium, canvas 2D, software) ` +
              `median ${web.toFixed(2)} ms; desktop offscreen software frame median ${desktop.toFixed(2)} ms; ` +
              `page/desktop ${(web / desktop).toFixed(2)}`);
  const result = { loadToFirstFrameMs: median(loads), pageFrameMs: web, desktopFrameMs: desktop,
                   pageBytes: size.total, pageGzipBytes: size.gzip, rounds: ROUNDS,
                   loads, pageFrames, desktopFrames };
  console.log(JSON.stringify(result));
  if (size.total > PAGE_LIMIT) {
    console.error('the page is larger than 5 MiB');
    process.exit(1);
  }
}

main().catch((e) => {
  console.error('bench_page: ' + (e.stack || e));
  process.exit(1);
});
