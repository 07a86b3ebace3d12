// The browser build in headless Chromium, measured in one run: download
// size, page load to the first title frame, and the frame time of a
// recorded run played without pacing, with one upload a frame and with one
// upload per quad, against the desktop program's window at the same frames
// (drawn only there, as obrisk-window-bench draws them). "main" is the share
// of a frame the page's main thread spends outside the yield to the browser.
// Last, play in a visible window (Xvfb with openbox): the game steps and the
// pictures shown a second, walking through the level.
//   node bench/web_bench.js SITE PER_QUAD_SITE DESKTOP_RUN_DIR [RUN]
// DESKTOP_RUN_DIR holds obrisk-window-bench (a build with -DOBRISK_BENCH=ON).
'use strict';
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {serveSite, launchBrowser, startDisplay, openPage, waitForState, waitForSteps} = require('../tests/web/browser.js');

const [siteDir, perQuadDir, desktopRun, runName = 'finish'] = process.argv.slice(2);
const root = path.resolve(__dirname, '..');
const runFile = path.join(root, 'tests/data/runs', runName + '.run');
const PLACES = [500, 1500, 2500, 3500, 4500, 5500];
const PLACE_FRAMES = 60;
const STARTS = 5;
const ROUNDS = Number(process.env.VEILHOP_BENCH_ROUNDS || 3);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const fixed = (value, digits = 2) => Number(value).toFixed(digits);

function sizes() {
  console.log('== download, bytes (gzip -9) ==');
  let total = 0;
  for (const name of ['veilhop.wasm', 'veilhop.js', 'veilhop.data']) {
    const bytes = fs.readFileSync(path.join(siteDir, name));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    total += packed;
    console.log(`${name.padEnd(14)} ${String(bytes.length).padStart(9)} ${String(packed).padStart(9)}`);
  }
  console.log(`${'total'.padEnd(14)} ${''.padStart(9)} ${String(total).padStart(9)}`);
}

async function startUp(browser, url) {
  const loads = [];
  const firsts = [];
  for (let i = 0; i < STARTS; i++) {
    const {page} = await openPage(browser, url);
    await waitForState(page, ['ready']);
    await page.click('#start');
    await waitForState(page, ['first-frame']);
    const times = await page.evaluate(() => window.veilhop.times);
    loads.push(times.ready);
    firsts.push(times['first-frame'] - times.running);
    await page.close();
  }
  console.log(`== start-up, ms, median of ${STARTS} ==`);
  console.log(`page load to ready      ${fixed(median(loads), 0)}`);
  console.log(`click to first frame    ${fixed(median(firsts), 0)}`);
  console.log(`load to first frame     ${fixed(median(loads) + median(firsts), 0)} (without the click's wait)`);
}

async function frameTimes(browser, url) {
  const {page} = await openPage(browser, `${url}?run=${runName}&unpaced=1&places=${PLACES.join(',')}`);
  await waitForState(page, ['ready']);
  await page.click('#start');
  await waitForState(page, ['ended'], 900000);
  const result = await page.evaluate(() => ({frames: window.veilhop.frameTimes, work: window.veilhop.workTimes}));
  await page.close();
  // Entry i is the frame that ends at swap i + 1.
  const at = (list, first) => median(list.slice(first, first + PLACE_FRAMES));
  return {
    places: PLACES.map((first) => ({frame: at(result.frames, first), work: at(result.work, first)})),
  };
}

const PLAY_SECONDS = 30;

// Steps and pictures a second over PLAY_SECONDS of play, walking right.
async function visiblePlay(display, url) {
  const browser = await launchBrowser({display, width: 1400, height: 950});
  try {
    const {page} = await openPage(browser, url);
    await waitForState(page, ['ready']);
    await page.click('#start');
    await waitForSteps(page, 1);
    await page.keyboard.press('Enter');
    await waitForSteps(page, 700);
    await page.keyboard.down('ArrowRight');
    const counts = () => page.evaluate(() => [performance.now(), veilhop.steps, veilhop.frames]);
    const [t0, s0, f0] = await counts();
    await new Promise((resolve) => setTimeout(resolve, PLAY_SECONDS * 1000));
    const [t1, s1, f1] = await counts();
    const seconds = (t1 - t0) / 1000;
    return {steps: (s1 - s0) / seconds, frames: (f1 - f0) / seconds};
  } finally {
    await browser.close();
  }
}

function desktopPlaces() {
  const out = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1024x768x24', './obrisk-window-bench', runFile,
    'frames', ...PLACES.map(String)], {cwd: desktopRun, env: {...process.env, SDL_AUDIODRIVER: 'dummy'}, encoding: 'utf8'});
  return PLACES.map((first) => {
    const line = out.split('\n').find((l) => l.startsWith(`place ${first} `));
    return Number(line.split(/\s+/)[3]) / 1e6;
  });
}

(async () => {
  sizes();
  const site = await serveSite(path.resolve(siteDir));
  const perQuad = await serveSite(path.resolve(perQuadDir));
  const browser = await launchBrowser();
  try {
    await startUp(browser, site.url);
    // In turns, so that both ways see the same machine; the median round.
    const ones = [];
    const eaches = [];
    const desktops = [];
    for (let round = 0; round < ROUNDS; round++) {
      ones.push(await frameTimes(browser, site.url));
      eaches.push(await frameTimes(browser, perQuad.url));
      desktops.push(desktopPlaces());
    }
    const pick = (rounds) => ({
      places: PLACES.map((_, i) => ({frame: median(rounds.map((r) => r.places[i].frame)),
        work: median(rounds.map((r) => r.places[i].work))})),
    });
    const one = pick(ones);
    const each = pick(eaches);
    const desktop = PLACES.map((_, i) => median(desktops.map((d) => d[i])));
    console.log(`== ${runName} run without pacing, ms a frame (median of ${PLACE_FRAMES} frames from each place,` +
      ` median of ${ROUNDS} rounds) ==`);
    console.log('place   desktop  web frame  web main  per-quad frame  per-quad main  web/desktop');
    PLACES.forEach((first, i) => {
      console.log(`${String(first).padEnd(7)} ${fixed(desktop[i]).padStart(7)} ${fixed(one.places[i].frame).padStart(10)}` +
        ` ${fixed(one.places[i].work).padStart(9)} ${fixed(each.places[i].frame).padStart(15)}` +
        ` ${fixed(each.places[i].work).padStart(14)} ${fixed(one.places[i].frame / desktop[i]).padStart(12)}`);
    });
    const screen = await startDisplay();
    try {
      const plays = [];
      for (let round = 0; round < ROUNDS; round++) plays.push(await visiblePlay(screen.display, site.url));
      console.log(`== play in a visible 1400 x 950 window, a second (median of ${ROUNDS} rounds of ` +
        `${PLAY_SECONDS} s; range) ==`);
      for (const what of ['steps', 'frames']) {
        const values = plays.map((p) => p[what]);
        console.log(`${what.padEnd(8)} ${fixed(median(values), 1)} (${fixed(Math.min(...values), 1)} to ` +
          `${fixed(Math.max(...values), 1)})`);
      }
    } finally {
      screen.close();
    }
  } finally {
    await browser.close();
    await site.close();
    await perQuad.close();
  }
})();
