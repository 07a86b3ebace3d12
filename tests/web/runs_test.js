// Runs in and out of the browser: play recorded in the page and saved with
// "Save my run" verifies on the desktop with the line the page gives it and
// replays in the page frame for frame as the desktop's null platform plays
// it; desktop runs chosen on the page get obrisk-verify's line there and
// replay as their committed references say; a bad file gets the run
// reader's message on the page; "Race it" plays with the track the desktop's
// verifier writes for the run.
//
//   node --test tests/web/    (from the source folder, after ./veilhop.sh web and
//   ninja -C build obrisk-verify obrisk-references)
'use strict';
const assert = require('node:assert');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test} = require('node:test');
const {headlessSession, openPage, waitForState, waitForSteps} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const siteDir = path.resolve(process.env.VEILHOP_WEB_SITE || path.join(root, 'build-web/site'));
const tools = path.resolve(process.env.VEILHOP_NATIVE_RUN || path.join(root, 'build/run'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'veilhop-web-runs-'));

const session = headlessSession(siteDir, work);

function tool(name, ...args) {
  return spawnSync(path.join(tools, name), args, {encoding: 'utf8'});
}

async function waitForFile(folder, pattern, timeout = 30000) {
  const until = Date.now() + timeout;
  for (;;) {
    const found = fs.readdirSync(folder).find((name) => pattern.test(name));
    if (found) return path.join(folder, found);
    if (Date.now() > until) throw new Error(`no file like ${pattern} in ${folder}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Chooses `file` with "Replay a run"; the page comes back with the run ready.
async function chooseRun(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#choose-run')]);
  await Promise.all([page.waitForNavigation(), chooser.accept([file])]);
  assert.match(page.url(), /[?&]dropped=1/);
}

// The page's verdict of the run it was given: {status, line}.
async function pageVerdict(page) {
  await page.waitForFunction(() => window.veilhop.verdict, {timeout: 60000, polling: 100});
  return page.evaluate(() => ({status: window.veilhop.verdict.status, line: window.veilhop.verdict.line}));
}

function desktopVerdict(file) {
  const verdict = tool('obrisk-verify', file);
  return {status: verdict.status, line: verdict.stdout.trim()};
}

// Replays the run chosen last in this tab, fast, against `frames` (a frame
// reference file); resolves to the page's check outcome.
async function checkedReplay(page, frames) {
  await page.goto(`${session.site.url}?dropped=1&fast=1&check=1`);
  assert.strictEqual(await waitForState(page, ['ready', 'ended']), 'ready');
  await page.evaluate((text) => Module.FS.writeFile('/check.frames', text), fs.readFileSync(frames, 'latin1'));
  await page.click('#start');
  await waitForState(page, ['ended'], 300000);
  return page.evaluate(() => [window.veilhop.exitStatus, Module.frameCheck, Module.frameCheckFailed]);
}

test('play saved with "Save my run" verifies on the desktop and replays in the page as there', async () => {
  const downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
  const {page, errors} = await openPage(session.browser, session.site.url);
  const cdp = await page.createCDPSession();
  await cdp.send('Page.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  assert.strictEqual(await waitForState(page, ['ready', 'ended']), 'ready');
  await page.click('#start');
  await page.keyboard.press('Space');  // from the title screen into play
  await waitForSteps(page, 150);
  await page.keyboard.down('ArrowRight');
  await waitForSteps(page, 300);
  await page.keyboard.press('ArrowUp');
  await waitForSteps(page, 400);
  await page.keyboard.up('ArrowRight');
  // The recorder writes out every half second of play.
  await waitForSteps(page, 520);
  await page.click('#save-run');
  const saved = await waitForFile(downloads, /^veilhop-.*\.run$/);
  assert.deepStrictEqual(errors, []);

  const verdict = tool('obrisk-verify', saved);
  assert.strictEqual(verdict.status, 1, verdict.stderr);
  assert.match(verdict.stdout, /: did not reach the ending; it ended at frame (\d+),.*the file was cut off\n$/);
  const ended = Number(/frame (\d+)/.exec(verdict.stdout)[1]);
  assert.ok(ended >= 400, `the saved run ends at frame ${ended}, before the last key`);
  const frames = path.join(work, 'saved.frames');
  const written = tool('obrisk-references', 'write', saved, frames);
  assert.strictEqual(written.status, 0, written.stderr);

  await chooseRun(page, saved);
  assert.deepStrictEqual(await pageVerdict(page), desktopVerdict(saved));
  const name = path.basename(saved, '.run');
  assert.deepStrictEqual(await checkedReplay(page, frames), [0, `${name}: ${ended + 1} frames as in the reference`,
    false]);
  await page.close();
});

test('desktop runs chosen on the page get obrisk-verify\'s line and replay as their references say', async () => {
  for (const name of ['finish', 'death_retry']) {
    const file = path.join(root, 'tests/data/runs', name + '.run');
    const {page} = await openPage(session.browser, session.site.url);
    assert.strictEqual(await waitForState(page, ['ready', 'ended']), 'ready');
    await chooseRun(page, file);
    const verdict = await pageVerdict(page);
    assert.deepStrictEqual(verdict, desktopVerdict(file));
    assert.match(verdict.line, new RegExp(`^${name}: `));
    if (name === 'death_retry') {
      const [status, outcome, failed] = await checkedReplay(page, path.join(root, 'tests/data/references', name + '.frames'));
      assert.deepStrictEqual([status, failed], [0, false]);
      assert.match(outcome, new RegExp(`^${name}: \\d+ frames as in the reference$`));
    }
    await page.close();
  }
});

test('"Race it" plays with the ghost track the desktop\'s verifier writes', async () => {
  const file = path.join(root, 'tests/data/runs/finish.run');
  const track = path.join(work, 'finish.track');
  assert.strictEqual(tool('obrisk-verify', file, '--track', track).status, 0);
  const {page, errors} = await openPage(session.browser, session.site.url);
  assert.strictEqual(await waitForState(page, ['ready', 'ended']), 'ready');
  await chooseRun(page, file);
  await pageVerdict(page);
  await page.waitForSelector('#race-it', {visible: true});
  await page.click('#race-it');
  await waitForSteps(page, 100);
  const [given, messages, saveShown] = await page.evaluate(() => [Array.from(Module.FS.readFile('/ghost.track')),
    window.veilhop.messages, !document.getElementById('save-run').hidden]);
  assert.deepStrictEqual(Buffer.from(given), fs.readFileSync(track));
  assert.deepStrictEqual(messages.filter((m) => /Warning|Error/.test(m.title)), []);
  assert.ok(saveShown, 'the race is not recorded');
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('a bad run file gets the run reader\'s message on the page', async () => {
  const cases = [
    ['not_a_run.run', 'Hello, this is no run.\n'],
    ['empty.run', ''],
  ];
  for (const [name, text] of cases) {
    const file = path.join(work, name);
    fs.writeFileSync(file, text);
    // The desktop's reader says the same after its program's name.
    const expected = tool('obrisk-verify', file).stderr.trim().replace(/^obrisk-verify: /, '').replace(file, '/dropped/' + name);
    const {page} = await openPage(session.browser, session.site.url);
    assert.strictEqual(await waitForState(page, ['ready', 'ended']), 'ready');
    await chooseRun(page, file);
    await waitForState(page, ['ended']);
    const messages = await page.evaluate(() => window.veilhop.messages);
    assert.ok(messages.some((m) => /Error/.test(m.title) && m.text === expected),
      `${name}: ${JSON.stringify(messages)} has no ${JSON.stringify(expected)}`);
    await page.close();
  }
});
