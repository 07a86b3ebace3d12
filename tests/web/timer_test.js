// ?timer=1 in the browser: a recorded run replayed with the timer and
// without it gives the same pictures but for the timer's line in the top
// right corner, where the one with the timer shows the game time.
//
//   node --test tests/web/    (from the source folder, after ./veilhop.sh web)
'use strict';
const assert = require('node:assert');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test} = require('node:test');
const {headlessSession, openPage, waitForState} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const siteDir = path.resolve(process.env.VEILHOP_WEB_SITE || path.join(root, 'build-web/site'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'veilhop-web-timer-'));
// The restart run's play starts at frame 556; this picture is well into it.
const FRAME = 900;

const session = headlessSession(siteDir, work);

// The replay's picture of FRAME, as a PNG file.
async function replayPicture(query, name) {
  const {page, errors} = await openPage(session.browser, `${session.site.url}?run=restart&fast=1&shots=300${query}`);
  assert.strictEqual(await waitForState(page, ['ready', 'ended']), 'ready');
  await page.click('#start');
  await waitForState(page, ['ended'], 300000);
  const result = await page.evaluate(() => window.veilhop);
  assert.strictEqual(result.exitStatus, 0);
  assert.ok(result.shots[FRAME], `no picture of frame ${FRAME}`);
  assert.deepStrictEqual(errors, []);
  await page.close();
  const file = path.join(work, name + '.png');
  fs.writeFileSync(file, Buffer.from(result.shots[FRAME].split(',')[1], 'base64'));
  return file;
}

// Pixels that differ between the same part of two pictures.
function differingPixels(a, b, crop) {
  const parts = [a, b].map((file, i) => {
    const part = path.join(work, `part-${i}.png`);
    execFileSync('convert', [file, '-crop', crop, '+repage', part]);
    return part;
  });
  try {
    execFileSync('compare', ['-metric', 'AE', ...parts, 'null:'], {stdio: ['ignore', 'ignore', 'pipe']});
    return 0;
  } catch (error) {
    const count = parseFloat(String(error.stderr));
    if (Number.isNaN(count)) throw error;
    return count;
  }
}

test('?timer=1 shows the game time in the top right corner and changes nothing else', async () => {
  const plain = await replayPicture('', 'plain');
  const timed = await replayPicture('&timer=1', 'timer');
  // The timer's text: "0:03.46", seven glyphs of 6 x 10 at the right end.
  assert.ok(differingPixels(plain, timed, '48x12+712+5') > 20, 'no timer in the corner');
  assert.strictEqual(differingPixels(plain, timed, '768x494+0+18'), 0, 'the picture below the timer differs');
  assert.strictEqual(differingPixels(plain, timed, '700x18+0+0'), 0, 'the line of the timer differs on its left');
});
