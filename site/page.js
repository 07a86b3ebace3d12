// The page around the game: loading with one progress bar over every file,
// the click that lets the browser play sound, the game's messages over the
// stage, the pause while the page is hidden, mute, a frame-rate readout
// (?fps=1 or F2), the page's own keys left to the browser, the embedded form
// (?embed=1, or inside a frame), the end of the program, and the replay of
// a recorded run (?run=NAME[&fast=1][&shots=N][&unpaced=1[&places=F,F...]]),
// the recording of play ("Save my run") and the replay of a run file dropped
// on the page or chosen with "Replay a run".
'use strict';

const params = new URLSearchParams(location.search);
const runName = params.get('run');
// A dropped run: its bytes and file name, kept in the tab's session storage
// over the reload that gives it a fresh program (the program runs once a
// page).
const DROPPED_KEY = 'veilhop-dropped-run';
const dropped = params.get('dropped') === '1' ? takeDroppedRun() : null;
// A folder of its own, so that no name of a dropped file meets the game's.
const DROPPED_FOLDER = '/dropped';
// Play is recorded here as the desktop's -record does.
const SESSION_RUN = '/session.run';
const $ = (id) => document.getElementById(id);

// What the tests and the benchmark read. steps: game steps so far; frames:
// pictures shown.
window.veilhop = {
  state: 'loading', exitStatus: null, messages: [], shots: {}, times: {}, progress: [],
  steps: 0, frames: 0, paused: false, muted: false, picture: null,
};

if (params.get('embed') === '1' || (params.get('embed') !== '0' && window.self !== window.top)) {
  document.documentElement.classList.add('embed');
}

// The game names its window "Obrisk", which SDL would make the tab's name.
Object.defineProperty(document, 'title', {get: () => 'Veilhop', set: () => {}});

function setState(state) {
  window.veilhop.state = state;
  window.veilhop.times[state] = performance.now();
}

// The game's message boxes come here through SDL's alert(): "title\n\ntext".
function showMessage(title, text) {
  window.veilhop.messages.push({title, text});
  const box = document.createElement('div');
  box.className = 'message' + (/Error/.test(title) ? ' error' : /Info/.test(title) ? ' info' : '');
  const head = document.createElement('b');
  head.textContent = title;
  const close = document.createElement('button');
  close.type = 'button';
  close.className = 'close';
  close.title = 'Close';
  close.textContent = '\u00d7';
  close.addEventListener('click', () => { box.remove(); $('canvas').focus(); });
  box.append(close, head, text);
  $('messages').append(box);
}
window.alert = (whole) => {
  const at = String(whole).indexOf('\n\n');
  if (at < 0) showMessage('Obrisk', String(whole));
  else showMessage(whole.slice(0, at), whole.slice(at + 2));
};

// The page's own address, keeping only how it is shown: "Play again" after
// an error must not start the same bad run.
function plainAddress(more = {}) {
  const kept = new URLSearchParams();
  for (const name of ['embed', 'fps', 'timer']) if (params.has(name)) kept.set(name, params.get(name));
  for (const [name, value] of Object.entries(more)) kept.set(name, value);
  const query = kept.toString();
  return location.pathname + (query ? '?' + query : '');
}

function showEnded(text, failed) {
  $('start').hidden = true;
  $('loading').hidden = true;
  $('paused').hidden = true;
  $('ended-text').textContent = text;
  $('again').href = failed ? plainAddress() : location.href;
  $('ended').hidden = false;
}

// -- Loading: the program, its code and its data, on one bar. --

const downloads = {};

function showProgress() {
  const files = Object.values(downloads);
  const done = files.reduce((sum, f) => sum + f.loaded, 0);
  const total = files.reduce((sum, f) => sum + f.total, 0);
  // Until every file has said how large it is, the bar would run ahead.
  if (!total || files.some((f) => !f.total)) return;
  window.veilhop.progress.push([done, total]);
  $('loading-bar').style.width = (100 * done / total).toFixed(1) + '%';
  $('loading-bytes').textContent = (done / 1e6).toFixed(1) + ' of ' + (total / 1e6).toFixed(1) + ' MB';
}

function download(name, type) {
  const file = downloads[name] = {loaded: 0, total: 0};
  return new Promise((resolve, reject) => {
    const request = new XMLHttpRequest();
    request.open('GET', name);
    request.responseType = type;
    request.onprogress = (event) => {
      file.loaded = event.loaded;
      if (event.lengthComputable) file.total = event.total;
      showProgress();
    };
    request.onload = () => {
      if (request.status !== 200) {
        reject(new Error(`Can't download ${name} (${request.status} ${request.statusText}).`));
        return;
      }
      file.total = file.loaded = Math.max(file.loaded, file.total, 1);
      showProgress();
      resolve(request.response);
    };
    request.onerror = () => reject(new Error(`Can't download ${name}.`));
    request.send();
  });
}

async function load() {
  const [code, wasm, data] = await Promise.all([
    download('veilhop.js', 'text'), download('veilhop.wasm', 'arraybuffer'), download('veilhop.data', 'arraybuffer'),
  ]);
  Module.wasmBinary = wasm;
  Module.getPreloadedPackage = () => data;
  const script = document.createElement('script');
  script.src = URL.createObjectURL(new Blob([code], {type: 'text/javascript'}));
  document.body.append(script);
}

// -- The program's arguments, and for a replay its run file in the
// program's file system. A run name is a plain file name from runs/. --

async function programArguments() {
  // ?timer=1: the game time in the top right corner, as the desktop's -timer.
  const timer = params.get('timer') === '1' ? ['-timer'] : [];
  // "Race it": play, recorded, with the dropped run's ghost.
  if (dropped && racing) {
    Module.FS.writeFile(GHOST_TRACK, window.veilhop.verdict.track);
    $('save-run').hidden = false;
    return ['-record', SESSION_RUN, '-ghost', GHOST_TRACK, ...timer];
  }
  if (dropped) return replayArguments(DROPPED_FOLDER + '/' + dropped.name, dropped.bytes, timer);
  if (runName === null) {
    $('save-run').hidden = false;
    return ['-record', SESSION_RUN, ...timer];
  }
  if (!/^[A-Za-z0-9_-]+$/.test(runName)) throw new Error('No such recorded run: ' + runName);
  const response = await fetch('runs/' + runName + '.run');
  if (!response.ok) throw new Error('No such recorded run: ' + runName);
  return replayArguments('/' + runName + '.run', new Uint8Array(await response.arrayBuffer()), timer);
}

function replayArguments(path, bytes, timer) {
  if (path.startsWith(DROPPED_FOLDER + '/')) Module.FS.mkdir(DROPPED_FOLDER);
  Module.FS.writeFile(path, bytes);
  const args = ['-replay', path, ...timer];
  if (params.get('fast') === '1') args.push('-fast');
  if (params.get('unpaced') === '1') args.push('-unpaced');
  if (/^[0-9,]+$/.test(params.get('places') || '')) args.push('-places', params.get('places'));
  // The tests write the run's frame references to /check.frames first.
  if (params.get('check') === '1') args.push('-check', '/check.frames');
  const shots = parseInt(params.get('shots') || '0', 10);
  if (shots > 0) args.push('-shots', String(shots));
  return args;
}

let started = false;
async function start() {
  if (started || window.veilhop.state !== 'ready') return;
  started = true;
  $('start').hidden = true;
  try {
    const args = await programArguments();
    setState('running');
    $('canvas').focus();
    Module.callMain(args);
  } catch (error) {
    setState('ended');
    showMessage('Obrisk - Error', String(error.message || error));
    showEnded('The game could not start.', true);
  }
}

function whenReady() {
  // A dropped file found to be no run has ended the page already.
  if (window.veilhop.state === 'ended') return;
  setState('ready');
  $('loading').hidden = true;
  $('start').hidden = false;
  $('start').addEventListener('click', start);
  window.addEventListener('keydown', function onKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || pageKey(event)) return;
    window.removeEventListener('keydown', onKey);
    if (gameKey(event)) event.preventDefault();
    start();
  });
}

// -- Keys: the game's keys go to the game alone; every other key reaches
// the browser too (reload, zoom, find, back), and the page's own keys only
// the page. --

const GAME_KEYS = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'KeyZ', 'KeyQ', 'Tab', 'Space']);

function gameKey(event) {
  if (event.metaKey) return false;
  // Return, and Ctrl+Return and Alt+Return for the scaling and full screen.
  if (event.code === 'Enter') return true;
  return GAME_KEYS.has(event.code) && !event.ctrlKey && !event.altKey;
}

function pageKey(event) {
  return (event.code === 'KeyM' || event.code === 'F2') && !event.ctrlKey && !event.altKey && !event.metaKey;
}

function onKeyFirst(event) {
  if (pageKey(event)) {
    event.stopImmediatePropagation();
    if (event.type === 'keydown' && !event.repeat) {
      if (event.code === 'KeyM') setMuted(!window.veilhop.muted);
      else showFps(!fpsTimer);
    }
    return;
  }
  // SDL calls preventDefault on every key it sees.
  if (!gameKey(event)) event.preventDefault = () => {};
}
for (const type of ['keydown', 'keypress', 'keyup']) window.addEventListener(type, onKeyFirst, true);

// -- Mute, for the page's lifetime only: the game's sound goes on silently. --

let muteGain = null;

function applyMute() {
  const sdl = Module.SDL2;
  const node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
  if (!node) return;
  if (!muteGain) {
    muteGain = sdl.audioContext.createGain();
    node.disconnect();
    node.connect(muteGain);
    muteGain.connect(sdl.audioContext.destination);
  }
  muteGain.gain.value = window.veilhop.muted ? 0 : 1;
}

function setMuted(muted) {
  window.veilhop.muted = muted;
  $('mute').textContent = muted ? 'Sound off' : 'Sound on';
  $('mute').setAttribute('aria-pressed', String(muted));
  applyMute();
}

// -- The frame-rate readout. --

let fpsTimer = null;

function showFps(on) {
  $('fps').hidden = !on;
  clearInterval(fpsTimer);
  fpsTimer = null;
  if (!on) return;
  let last = {time: performance.now(), steps: window.veilhop.steps, frames: window.veilhop.frames};
  fpsTimer = setInterval(() => {
    const now = {time: performance.now(), steps: window.veilhop.steps, frames: window.veilhop.frames};
    const seconds = (now.time - last.time) / 1000;
    $('fps').textContent = `${Math.round((now.frames - last.frames) / seconds)} fps \u00b7 ` +
      `${Math.round((now.steps - last.steps) / seconds)} steps/s`;
    last = now;
  }, 1000);
}

// A recorded run's picture, rows bottom to top, as a PNG data URL.
function keepShot(frame, rgba) {
  const w = 768, h = 512;
  const canvas = document.createElement('canvas');
  canvas.width = w;
  canvas.height = h;
  const context = canvas.getContext('2d');
  const image = context.createImageData(w, h);
  for (let y = 0; y < h; y++) {
    const row = rgba.subarray((h - 1 - y) * w * 4, (h - y) * w * 4);
    image.data.set(row, y * w * 4);
  }
  for (let i = 3; i < image.data.length; i += 4) image.data[i] = 255;
  context.putImageData(image, 0, 0);
  window.veilhop.shots[frame] = canvas.toDataURL('image/png');
}

var Module = {
  canvas: $('canvas'),
  noInitialRun: true,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onRuntimeInitialized: whenReady,
  onStep: (steps, frames) => {
    const first = window.veilhop.frames === 0 && frames > 0;
    window.veilhop.steps = steps;
    window.veilhop.frames = frames;
    if (first) {
      applyMute();
      setState('first-frame');
    }
  },
  // The picture's place in the canvas, GL's way up (y from the bottom).
  onLayout: (x, y, width, height, smooth) => {
    window.veilhop.picture = {x, y, width, height, smooth: Boolean(smooth)};
  },
  onPause: (paused) => {
    window.veilhop.paused = paused;
    $('paused').hidden = !paused;
  },
  onFrameShot: keepShot,
  onFrameTimes: (frames, work) => {
    window.veilhop.frameTimes = Array.from(frames);
    window.veilhop.workTimes = Array.from(work);
  },
  onExit: (status) => {
    window.veilhop.exitStatus = status;
    setState('ended');
    showEnded(status === 0 ? 'The game has ended.' : 'The game has ended after an error.', status !== 0);
  },
  onAbort: (what) => {
    window.veilhop.exitStatus = -1;
    setState('ended');
    showMessage('Obrisk - Error', 'The game stopped: ' + what);
    showEnded('The game has stopped.', true);
  },
};

// -- Runs in and out: "Save my run" downloads the recording so far (the
// recorder writes it out every half second; the program goes on after the
// ending, so the file has no end line and replays up to its last line); a
// run file dropped on the page or chosen replays in a fresh page. --

function saveRun() {
  let bytes;
  try {
    bytes = Module.FS.readFile(SESSION_RUN);
  } catch (error) {
    showMessage('Obrisk - Warning', 'There is no run to save yet.');
    return;
  }
  const stamp = new Date().toISOString().slice(0, 19).replace(/[-:]/g, '').replace('T', '-');
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  link.download = `veilhop-${stamp}.run`;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  $('canvas').focus();
}

// The program's file system gets the run under a plain form of its name,
// which the run reader's messages then show.
function plainRunName(name) {
  const plain = String(name || 'dropped.run').replace(/[^A-Za-z0-9_.-]/g, '_').replace(/^\.+/, '');
  return plain || 'dropped.run';
}

function takeDroppedRun() {
  const kept = sessionStorage.getItem(DROPPED_KEY);
  if (!kept) return null;
  const {name, data} = JSON.parse(kept);
  const text = atob(data);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return {name, bytes};
}

async function replayRunFile(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  try {
    sessionStorage.setItem(DROPPED_KEY, JSON.stringify({name: plainRunName(file.name), data: btoa(text)}));
  } catch (error) {
    showMessage('Obrisk - Error', `Can't replay ${file.name}: it is too large for the page to keep.`);
    return;
  }
  location.href = plainAddress({dropped: '1'});
}

// A dropped run is verified first, as the desktop's obrisk-verify does, in a
// worker while the game loads; its verdict line goes to the messages, and its
// track makes "Race it" possible. A file that is no run gets the reader's
// message and is not replayed.
const GHOST_TRACK = '/ghost.track';
let racing = false;

function verifyDroppedRun() {
  const worker = new Worker('verify_worker.js');
  worker.onmessage = (event) => {
    worker.terminate();
    const {status, line, errors, track} = event.data;
    window.veilhop.verdict = {status, line, track};
    if (line) {
      showMessage('Verdict', line);
      if (track) $('race').hidden = false;
      return;
    }
    setState('ended');
    for (const text of errors) showMessage('Obrisk - Error', text.replace(/^obrisk-verify: /, ''));
    showEnded('This file cannot be replayed.', true);
  };
  worker.onerror = (event) => {
    worker.terminate();
    showMessage('Obrisk - Warning', 'The run could not be verified: ' + event.message);
  };
  worker.postMessage({folder: DROPPED_FOLDER, name: dropped.name, bytes: dropped.bytes});
}
if (dropped) verifyDroppedRun();

$('race-it').addEventListener('click', () => { racing = true; });
$('save-run').addEventListener('click', saveRun);
$('choose-run').addEventListener('click', () => $('run-file').click());
$('run-file').addEventListener('change', () => {
  if ($('run-file').files.length) replayRunFile($('run-file').files[0]);
});
window.addEventListener('dragover', (event) => event.preventDefault());
window.addEventListener('drop', (event) => {
  event.preventDefault();
  const file = event.dataTransfer && event.dataTransfer.files[0];
  if (file) replayRunFile(file);
});

$('fullscreen').addEventListener('click', () => {
  const stage = $('stage');
  if (document.fullscreenElement) document.exitFullscreen();
  else if (stage.requestFullscreen) stage.requestFullscreen();
  $('canvas').focus();
});
$('mute').addEventListener('click', () => {
  setMuted(!window.veilhop.muted);
  $('canvas').focus();
});
showFps(params.get('fps') === '1');

// No WebGL context is made here: the game makes its own and says so if it
// gets none. A browser without WebGL 2 at all is told before the download.
if (typeof WebGL2RenderingContext === 'undefined') {
  showMessage('Obrisk - Error', 'This browser has no WebGL 2, which the game needs.');
  showEnded('The game cannot run in this browser.', false);
} else {
  load().catch((error) => {
    setState('ended');
    showMessage('Obrisk - Error', String(error.message || error));
    showEnded('The game could not be loaded.', true);
  });
}
