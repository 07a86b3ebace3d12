// The browser build in Debian's headless Chromium: loading (the first paint
// before any WebGL, one bar over every file), the title screen, the start of
// the game, a recorded run replayed to the closing picture with every frame
// as in the run's frame references and its pictures as the committed
// reference pictures, and errors on the page (a missing data file, a bad run
// name). What needs a visible window is in play_test.js.
//
//   node --test --test-concurrency=1 tests/web/    (from the source folder, after ./veilhop.sh web)
//
// VEILHOP_WEB_SITE names the site (build-web/site).
'use strict';
const assert = require('node:assert');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test} = require('node:test');
const {headlessSession, openPage, waitForState, waitForSteps, tabTitle} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const siteDir = path.resolve(process.env.VEILHOP_WEB_SITE || path.join(root, 'build-web/site'));
const references = path.join(root, 'tests/data/references');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'veilhop-web-test-'));
const SHOT_EVERY = 100;
const RUN = 'finish';

// The reference pictures of a run: {frame: file}.
function referencePictures(run) {
  const pictures = {};
  for (const line of fs.readFileSync(path.join(references, 'pictures.txt'), 'utf8').split('\n')) {
    const [name, from, frame] = line.split(' ');
    if (!line.startsWith('#') && from === run) pictures[Number(frame)] = path.join(references, 'pictures', name + '.png');
  }
  return pictures;
}

// Pixels of two pictures that differ by more than 2 % of the range in a
// channel: the browser's software renderer (SwiftShader) rounds the
// filtering and blending of soft-edged sprites by a level or two here and
// there, and the ending's dithered, tinted glow by up to four levels
// (measured), where the desktop's renderer that made the references does not.
function differingPixels(a, b) {
  try {
    execFileSync('compare', ['-fuzz', '2%', '-metric', 'AE', a, b, 'null:'], {stdio: ['ignore', 'ignore', 'pipe']});
    return 0;
  } catch (error) {
    const count = parseFloat(String(error.stderr));
    if (Number.isNaN(count)) throw error;
    return count;
  }
}

function writeDataUrl(file, url) {
  fs.writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
}

// The 768 x 512 picture where the game put it in the canvas: at scale 1,
// as the test's window is too small for 2x and for the smooth fit.
async function canvasPicture(page, file) {
  const box = await (await page.$('#canvas')).boundingBox();
  const [h, picture] = await page.evaluate(() => [Module.canvas.height, window.veilhop.picture]);
  assert.deepStrictEqual([picture.width, picture.height, picture.smooth], [768, 512, false]);
  // GL counts y from the bottom.
  const top = h - picture.y - picture.height;
  await page.screenshot({path: file, clip: {x: box.x + picture.x, y: box.y + top, width: 768, height: 512}});
  return file;
}

async function startedPage(query = '') {
  const opened = await openPage(session.browser, session.site.url + query);
  assert.strictEqual(await waitForState(opened.page, ['ready', 'ended']), 'ready');
  return opened;
}

const session = headlessSession(siteDir, work);

test('the page paints, loads every file on one bar, then shows the title screen', async () => {
  const page = await session.browser.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  // When the first WebGL context is asked for.
  await page.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      if (/webgl/.test(kind) && !window.firstWebGL) window.firstWebGL = performance.now();
      return getContext.call(this, kind, ...rest);
    };
  });
  // A slow line, so that the bar has steps to show.
  await page.emulateNetworkConditions({download: 16e6, upload: 1e6, latency: 5});
  await page.goto(session.site.url);
  await waitForState(page, ['ready', 'ended']);
  await page.emulateNetworkConditions(null);
  const progress = await page.evaluate(() => window.veilhop.progress);
  const [done, total] = progress[progress.length - 1];
  const files = ['veilhop.js', 'veilhop.wasm', 'veilhop.data'].reduce((sum, name) =>
    sum + fs.statSync(path.join(siteDir, name)).size, 0);
  assert.ok(total === files && done === total, `loaded ${done} of ${total}, the files have ${files} bytes`);
  assert.ok(progress.some(([d, t]) => d > 0 && d < t), 'the bar showed the load part of the way');
  assert.strictEqual(await page.$eval('#loading-bar', (e) => e.style.width), '100%');
  assert.ok(await page.$eval('#start', (e) => !e.hidden), 'the page asks for a click');
  await page.click('#start');
  await waitForState(page, ['first-frame', 'ended']);
  const [paint, webgl] = await page.evaluate(() =>
    [performance.getEntriesByName('first-paint')[0].startTime, window.firstWebGL]);
  assert.ok(paint < webgl, `first paint at ${paint} ms, the first WebGL context at ${webgl} ms`);
  // Past the title's fade-in of about a hundred frames.
  await waitForSteps(page, 200);
  const shot = await canvasPicture(page, path.join(work, 'title.png'));
  const off = differingPixels(shot, referencePictures('title')[200]);
  // The game draws its cursor where the mouse is, which the replay of the
  // reference does not. The logo bobs and the moon glows by the frame; a
  // screenshot catches neither at the reference picture's frame.
  assert.ok(off < 768 * 512 * 0.025, `${off} pixels differ from the title's reference picture`);
  assert.deepStrictEqual(errors, []);
  assert.deepStrictEqual(await page.evaluate(() => window.veilhop.messages), []);
  await page.close();
});

test('a key press starts the game and the intro runs', async () => {
  const {page, errors} = await startedPage();
  assert.strictEqual(await tabTitle(page), 'Veilhop');
  await page.keyboard.press('Enter');  // the page's start step
  await waitForState(page, ['first-frame', 'ended']);
  const pressed = await waitForSteps(page, 200);
  const title = await canvasPicture(page, path.join(work, 'title-again.png'));
  await page.keyboard.press('Enter');  // the title screen's "any key"
  await waitForSteps(page, pressed + 150);
  const intro = await canvasPicture(page, path.join(work, 'intro-a.png'));
  await waitForSteps(page, pressed + 220);
  const later = await canvasPicture(page, path.join(work, 'intro-b.png'));
  assert.ok(differingPixels(title, intro) > 768 * 512 * 0.05, 'the title screen gave way');
  assert.ok(differingPixels(intro, later) > 1000, 'the intro moves on');
  assert.strictEqual(await page.evaluate(() => window.veilhop.state), 'first-frame', 'the game still runs');
  // SDL names the tab after the game's window, "Obrisk", unless the page keeps it.
  assert.strictEqual(await tabTitle(page), 'Veilhop');
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('a recorded run replays to the closing picture as its references say', async () => {
  const {page, errors} = await startedPage(`?run=${RUN}&fast=1&shots=${SHOT_EVERY}&check=1`);
  const frames = fs.readFileSync(path.join(references, RUN + '.frames'), 'latin1');
  await page.evaluate((text) => Module.FS.writeFile('/check.frames', text), frames);
  await page.click('#start');
  await waitForState(page, ['ended'], 300000);
  const result = await page.evaluate(() => window.veilhop);
  assert.strictEqual(result.exitStatus, 0);
  const check = await page.evaluate(() => [Module.frameCheck, Module.frameCheckFailed]);
  assert.deepStrictEqual(check, [`${RUN}: 6592 frames as in the reference`, false]);
  for (const [frame, reference] of Object.entries(referencePictures(RUN))) {
    assert.ok(result.shots[frame], `no picture of frame ${frame}`);
    const file = path.join(work, `web-${path.basename(reference)}`);
    writeDataUrl(file, result.shots[frame]);
    assert.strictEqual(differingPixels(file, reference), 0, `frame ${frame} differs from ${path.basename(reference)}`);
  }
  assert.match(await page.$eval('#ended-text', (e) => e.textContent), /The game has ended\./);
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test("a missing data file shows the game's error on the page", async () => {
  const {page} = await startedPage();
  await page.evaluate(() => Module.FS.unlink('/texture'));
  await page.click('#start');
  await waitForState(page, ['ended']);
  const result = await page.evaluate(() => window.veilhop);
  assert.strictEqual(result.exitStatus, 1);
  assert.deepStrictEqual(result.messages, [{title: 'Obrisk - Error', text: "Can't load `texture`."}]);
  assert.match(await page.$eval('#messages', (e) => e.textContent), /Can't load `texture`\./);
  assert.ok(await page.$eval('#ended', (e) => !e.hidden), 'the page says the game has ended');
  await page.close();
});

test('a bad run name: the reason over the stage, wrapped, and "Play again" without it', async () => {
  const name = 'x'.repeat(2000);
  const {page} = await startedPage(`?run=${name}&fast=1&embed=0`);
  await page.click('#start');
  await waitForState(page, ['ended']);
  const seen = await page.evaluate(() => {
    // The list scrolls within the stage when a message is longer.
    const box = document.getElementById('messages').getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    return {
      box: [box.left, box.top, box.right, box.bottom], stage: [stage.left, stage.top, stage.right, stage.bottom],
      pageWidth: document.documentElement.scrollWidth, viewWidth: window.innerWidth,
      again: document.getElementById('again').getAttribute('href'),
    };
  });
  assert.ok(seen.pageWidth <= seen.viewWidth, `the page is ${seen.pageWidth} px wide`);
  const [l, t, r, b] = seen.box;
  const [sl, st, sr, sb] = seen.stage;
  assert.ok(l >= sl && t >= st && r <= sr && b <= sb, `message at ${seen.box}, stage at ${seen.stage}`);
  assert.ok(b <= 620, 'the messages are in view');
  assert.match(await page.$eval('.message', (e) => e.textContent), /No such recorded run: x{2000}/);
  assert.strictEqual(seen.again, '/?embed=0');
  await page.close();
});
