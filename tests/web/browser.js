// What the browser tests share: the built site served on 127.0.0.1, and
// Debian's Chromium driven through puppeteer-core, headless or in a visible
// window on a display of its own (Xvfb with openbox).
'use strict';
const {after, before} = require('node:test');
const {spawn} = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png', '.run': 'text/plain',
};

// Serves `root` on a free port of 127.0.0.1; resolves to {url, close}.
function serveSite(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(file).size});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  })));
}

function findChromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH (apt-get install chromium)');
}

// A fresh profile each time; the background services stay off, or their
// connections fail many at a time. The sandbox needs a user other than root.
// `display` names an X display for a visible window, as a player has one;
// headless Chromium draws far faster than a visible window. `emulated`
// fixes the viewport's size and pixel ratio, which browser zoom then leaves
// alone.
async function launchBrowser({display = null, width = 900, height = 620, emulated = true} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'veilhop-chromium-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
  ];
  if (display) args.push(`--window-size=${width},${height + 120}`, '--window-position=0,0');
  else args.push('--headless=new', `--window-size=${width},${height}`);
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // A long replay keeps one wait going for minutes.
  const browser = await puppeteer.launch({executablePath: findChromium(), args, headless: !display,
    protocolTimeout: 900000, defaultViewport: emulated ? {width, height} : null,
    env: display ? {...process.env, DISPLAY: display} : process.env});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// An X display of its own (Xvfb picks a free number) with a window manager,
// so that windows get focus and can be hidden as on a desktop; resolves to
// {display, close}.
function startDisplay(width = 2000, height = 1400) {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'],
    {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  return new Promise((resolve, reject) => {
    let number = '';
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
    xvfb.stdio[3].on('data', (chunk) => {
      number += chunk;
      if (!number.includes('\n')) return;
      const display = ':' + number.trim();
      const manager = spawn('openbox', [], {env: {...process.env, DISPLAY: display}, stdio: 'ignore'});
      xvfb.removeAllListeners('exit');
      resolve({
        display,
        close: () => {
          manager.kill();
          xvfb.kill();
        },
      });
    });
  });
}

// Opens the page and gathers its console errors and uncaught exceptions.
async function openPage(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  return {page, errors};
}

// Waits until the page's veilhop.state is one of `states`.
async function waitForState(page, states, timeout = 60000) {
  await page.waitForFunction((wanted) => wanted.includes(window.veilhop.state), {timeout, polling: 100}, states);
  return page.evaluate(() => window.veilhop.state);
}

// Waits until the game has taken `count` steps since it started: a slow
// machine may take fewer a second.
async function waitForSteps(page, count, timeout = 120000) {
  await page.waitForFunction((n) => window.veilhop.steps >= n, {timeout, polling: 50}, count);
  return page.evaluate(() => window.veilhop.steps);
}

// The name the browser gives the page's tab, whatever document.title says.
async function tabTitle(page) {
  const session = await page.createCDPSession();
  const {targetInfo} = await session.send('Target.getTargetInfo');
  await session.detach();
  return targetInfo.title;
}


// A served site and a headless browser for the tests of one file: started
// before its tests, closed after them, with the file's work folder (kept,
// and named, when VEILHOP_WEB_TEST_KEEP is set). The returned object's site
// and browser are set once the tests run.
function headlessSession(siteDir, work) {
  const session = {site: null, browser: null};
  before(async () => {
    session.site = await serveSite(siteDir);
    session.browser = await launchBrowser();
  });
  after(async () => {
    if (session.browser) await session.browser.close();
    if (session.site) await session.site.close();
    if (process.env.VEILHOP_WEB_TEST_KEEP) console.log(`pictures kept in ${work}`);
    else fs.rmSync(work, {recursive: true, force: true});
  });
  return session;
}

module.exports = {headlessSession, serveSite, launchBrowser, startDisplay, openPage, waitForState, waitForSteps, tabTitle};
