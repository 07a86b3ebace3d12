// The browser build as a player meets it, in a visible Chromium window on a
// display of its own (Xvfb with openbox, no graphics card): a minute of play
// at the game's 100 steps a second of real time, the pause while the tab is
// hidden, the browser's own keys, the tab's name, the picture's scale in
// three viewports, and the embedded page and the zip inside a frame.
//
//   node --test --test-concurrency=1 tests/web/    (from the source folder, after ./veilhop.sh web zip)
'use strict';
const assert = require('node:assert');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {after, before, test} = require('node:test');
const {serveSite, launchBrowser, startDisplay, openPage, waitForState, waitForSteps, tabTitle} =
  require('./browser.js');

const root = path.resolve(__dirname, '../..');
const buildDir = path.resolve(process.env.VEILHOP_WEB_BUILD || path.join(root, 'build-web'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'veilhop-play-test-'));
// Above what the 100 steps a second may lose to timers and the odd stall.
const STEPS_PER_SECOND = 95;
// A picture shown may carry at most this many steps: itself and four undrawn.
const STEPS_PER_PICTURE = 5;

let screen;
let site;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The site beside a host page with a frame, as a game site shows a game:
// the built site under site/, the zip unpacked under zip/.
function hostFolder() {
  const zips = fs.readdirSync(buildDir).filter((name) => /^Veilhop-.*-web\.zip$/.test(name));
  assert.strictEqual(zips.length, 1, `one zip in ${buildDir} (./veilhop.sh web zip)`);
  fs.symlinkSync(path.join(buildDir, 'site'), path.join(work, 'site'));
  fs.mkdirSync(path.join(work, 'zip'));
  execFileSync('python3', ['-m', 'zipfile', '-e', path.join(buildDir, zips[0]), path.join(work, 'zip')]);
  fs.writeFileSync(path.join(work, 'host.html'), '<!doctype html><title>Host</title>' +
    '<body style="margin:0"><p>A game site</p><iframe id="game" width="960" height="640" ' +
    'style="border:0" allow="fullscreen; autoplay"></iframe></body>');
  return work;
}

before(async () => {
  screen = await startDisplay();
  site = await serveSite(hostFolder());
});

after(async () => {
  if (site) await site.close();
  if (screen) screen.close();
  if (process.env.VEILHOP_WEB_TEST_KEEP) console.log(`pictures kept in ${work}`);
  else fs.rmSync(work, {recursive: true, force: true});
});

// A visible browser window with the game's page started in it.
async function playing(width, height, query = '', emulated = true) {
  const browser = await launchBrowser({display: screen.display, width, height, emulated});
  const opened = await openPage(browser, site.url + 'site/' + query);
  assert.strictEqual(await waitForState(opened.page, ['ready', 'ended']), 'ready');
  await opened.page.click('#start');
  await waitForSteps(opened.page, 1);
  return {browser, ...opened};
}

const counts = (page) => page.evaluate(() => ({time: performance.now(), steps: veilhop.steps,
  frames: veilhop.frames}));

test('a minute of play keeps 100 steps a second of real time, drawing what it can', async () => {
  const {browser, page, errors} = await playing(1400, 950, '?fps=1');
  await page.keyboard.press('Enter');  // past the title screen
  await waitForSteps(page, 700);  // through the intro
  await page.keyboard.down('ArrowRight');
  const start = await counts(page);
  // Walking right, jumping now and then, for a minute of the page's clock.
  while ((await counts(page)).time - start.time < 60000) {
    await page.keyboard.press('ArrowUp');
    await sleep(1500);
  }
  await page.keyboard.up('ArrowRight');
  const end = await counts(page);
  const seconds = (end.time - start.time) / 1000;
  const steps = (end.steps - start.steps) / seconds;
  const frames = (end.frames - start.frames) / seconds;
  console.log(`# a minute of play: ${steps.toFixed(1)} steps a second, ${frames.toFixed(1)} pictures a second`);
  // Real time wherever the pictures the page can show allow it: the check
  // is of the schedule, not of this machine's speed (here without a
  // graphics card 20 to 32 pictures a second, so 100 steps).
  const allowed = Math.min(STEPS_PER_SECOND, 0.95 * STEPS_PER_PICTURE * frames);
  assert.ok(steps >= allowed, `${steps.toFixed(1)} steps a second at ${frames.toFixed(1)} pictures a second`);
  assert.ok(frames > 0, 'the page shows pictures');
  assert.match(await page.$eval('#fps', (e) => e.textContent), /^\d+ fps · \d+ steps\/s$/);
  await page.screenshot({path: path.join(work, 'play.png')});
  assert.deepStrictEqual(errors, []);
  await browser.close();
});

test('a hidden tab takes no steps and pauses its sound, and picks up where it was', async () => {
  const {browser, page} = await playing(1000, 700);
  await waitForSteps(page, 100);
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => window.veilhop.paused);
  const hidden = await page.evaluate(() => ({steps: veilhop.steps, audio: Module.SDL2.audioContext.state,
    cover: !document.getElementById('paused').hidden}));
  assert.deepStrictEqual([hidden.audio, hidden.cover], ['suspended', true]);
  await sleep(10000);
  assert.strictEqual(await page.evaluate(() => veilhop.steps), hidden.steps, 'steps while hidden');
  await page.bringToFront();
  await waitForSteps(page, hidden.steps + 100);
  const back = await page.evaluate(() => ({audio: Module.SDL2.audioContext.state, paused: veilhop.paused,
    cover: !document.getElementById('paused').hidden}));
  assert.deepStrictEqual(back, {audio: 'running', paused: false, cover: false});
  await browser.close();
});

test("the browser's keys reach the browser while the game runs, the game's keys only the game", async () => {
  // The window's own viewport, which zoom changes.
  const {browser, page} = await playing(1000, 700, '', false);
  await waitForSteps(page, 50);
  // The page is taller than the window: arrows and space would scroll it.
  for (const key of ['ArrowDown', 'Space', 'Tab']) await page.keyboard.press(key);
  assert.deepStrictEqual(await page.evaluate(() => [window.scrollY, document.activeElement.id]), [0, 'canvas']);
  // The browser's shortcuts answer the keyboard itself, not keys sent
  // through the page: these go through the X server, as a player's do.
  const press = (keys) => execFileSync('xdotool', ['key', keys], {env: {...process.env, DISPLAY: screen.display}});
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  press('ctrl+equal');
  await page.waitForFunction((before) => window.devicePixelRatio > before, {timeout: 10000}, ratio);
  press('ctrl+0');
  await page.waitForFunction((before) => window.devicePixelRatio === before, {timeout: 10000}, ratio);
  // M is the page's: sound off and on, and the game never sees it.
  await page.keyboard.press('KeyM');
  assert.deepStrictEqual(await page.evaluate(() => [veilhop.muted, document.getElementById('mute').textContent]),
    [true, 'Sound off']);
  await page.click('#mute');
  assert.strictEqual(await page.evaluate(() => veilhop.muted), false);
  let loads = 0;
  page.on('load', () => ++loads);
  press('F5');
  await waitForState(page, ['ready']);
  assert.strictEqual(loads, 1, 'F5 reloaded the page');
  await browser.close();
});

test('the tab is named "Veilhop" from loading to play', async () => {
  const browser = await launchBrowser({display: screen.display, width: 1000, height: 700});
  const page = await browser.newPage();
  const titles = new Set();
  const watch = setInterval(() => tabTitle(page).then((t) => titles.add(t), () => {}), 50);
  await page.goto(site.url + 'site/');
  await waitForState(page, ['ready']);
  await page.click('#start');
  await waitForSteps(page, 100);
  await page.keyboard.press('Enter');
  await waitForSteps(page, 400);
  clearInterval(watch);
  titles.add(await tabTitle(page));
  // Until the page's own title has arrived, Chromium names the tab by its address
  // (about:blank before the first one).
  assert.deepStrictEqual([...titles].filter((t) => !/^(127\.0\.0\.1|about:blank)/.test(t)), ['Veilhop']);
  await browser.close();
});

// The picture's rectangle in the canvas, once the game has laid it out.
async function pictureIn(width, height, name) {
  const {browser, page} = await playing(width, height);
  await waitForSteps(page, 150);
  const result = await page.evaluate(() => ({picture: veilhop.picture,
    canvas: [Module.canvas.width, Module.canvas.height], scroll: document.documentElement.scrollWidth}));
  await page.screenshot({path: path.join(work, name)});
  await browser.close();
  return result;
}

test('the stage gives the picture the largest whole-number scale, or the smooth fit where 1x leaves it small', async () => {
  const cases = [
    {viewport: [1600, 1150], width: 1536, height: 1024, smooth: false},
    {viewport: [1920, 1080], width: 1536, height: 1024, smooth: false},
    // 1x in more than one and a half times its area: the smooth 3:2 fit.
    {viewport: [1366, 768], smooth: true},
    {viewport: [900, 620], width: 768, height: 512, smooth: false},
  ];
  for (const c of cases) {
    const [w, h] = c.viewport;
    const {picture, canvas, scroll} = await pictureIn(w, h, `stage-${w}x${h}.png`);
    const label = `${w} x ${h}: picture ${JSON.stringify(picture)} in ${canvas}`;
    assert.strictEqual(picture.smooth, c.smooth, label);
    if (c.smooth) {
      // Filling the canvas's height or width at 3:2.
      assert.ok(picture.height === canvas[1] || picture.width === canvas[0], label);
      assert.strictEqual(Math.round(picture.width / 1.5), picture.height, label);
    } else {
      assert.deepStrictEqual([picture.width, picture.height], [c.width, c.height], label);
    }
    assert.ok(scroll <= w, `${w} x ${h}: the page is ${scroll} px wide`);
  }
  // Full screen on the 2000 x 1400 display: 2x.
  const {browser, page} = await playing(1000, 700, '', false);
  await waitForSteps(page, 50);
  await page.click('#fullscreen');
  await page.waitForFunction(() => veilhop.picture.width === 1536 && !veilhop.picture.smooth, {timeout: 20000});
  await page.screenshot({path: path.join(work, 'stage-full-screen.png')});
  await browser.close();
});

test('the embedded page and the zip play inside a frame, the stage alone filling it', async () => {
  const browser = await launchBrowser({display: screen.display, width: 1100, height: 800});
  const page = await browser.newPage();
  for (const address of ['site/?embed=1', 'zip/index.html']) {
    await page.goto(site.url + 'host.html');
    await page.$eval('#game', (frame, src) => { frame.src = src; }, address);
    const frame = await (await page.waitForSelector('#game')).contentFrame();
    await frame.waitForFunction(() => window.veilhop && window.veilhop.state === 'ready', {timeout: 60000});
    await frame.click('#start');
    await frame.waitForFunction(() => window.veilhop.steps > 100, {timeout: 60000});
    const seen = await frame.evaluate(() => {
      const stage = document.getElementById('stage').getBoundingClientRect();
      const page = document.documentElement;
      return {
        header: getComputedStyle(document.querySelector('header')).display,
        stage: [stage.left, stage.top, stage.width, stage.height],
        scroll: [page.scrollWidth, page.scrollHeight], view: [page.clientWidth, page.clientHeight],
      };
    });
    assert.strictEqual(seen.header, 'none', address);
    assert.deepStrictEqual(seen.stage, [0, 0, 960, 640], address);
    assert.deepStrictEqual(seen.scroll, seen.view, `${address}: no scrolling`);
    await page.screenshot({path: path.join(work, `frame-${address.replace(/\W+/g, '-')}.png`)});
  }
  await browser.close();
});
