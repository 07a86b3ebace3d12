// What the browser tests share: the built site served on 127.0.0.1, and
// Debian's Chromium driven headless through puppeteer-core.
'use strict';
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
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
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
async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'veilhop-chromium-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`, '--window-size=1000,800',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // A long replay keeps one wait going for minutes.
  const browser = await puppeteer.launch({executablePath: findChromium(), args, headless: true, protocolTimeout: 900000,
    defaultViewport: {width: 1000, height: 800}});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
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

// Waits until the program has shown `count` frames since it started: a slow
// machine draws fewer frames a second.
async function waitForFrames(page, count, timeout = 120000) {
  await page.waitForFunction((n) => (Module.frameCount || 0) >= n, {timeout, polling: 50}, count);
  return page.evaluate(() => Module.frameCount);
}

module.exports = {serveSite, launchBrowser, openPage, waitForState, waitForFrames};
