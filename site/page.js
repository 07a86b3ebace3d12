// The page around the game: loading progress, the click that lets the
// browser play sound, the game's messages, the end of the program, and the
// replay of a recorded run (?run=NAME[&fast=1][&shots=N][&unpaced=1[&places=F,F...]]).
'use strict';

const params = new URLSearchParams(location.search);
const runName = params.get('run');
const $ = (id) => document.getElementById(id);

// What the tests and the benchmark read.
window.veilhop = {state: 'loading', exitStatus: null, messages: [], shots: {}, times: {}, progress: []};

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
  box.append(head, text);
  $('messages').append(box);
}
window.alert = (whole) => {
  const at = String(whole).indexOf('\n\n');
  if (at < 0) showMessage('Obrisk', String(whole));
  else showMessage(whole.slice(0, at), whole.slice(at + 2));
};

function showEnded(text) {
  $('start').hidden = true;
  $('loading').hidden = true;
  $('ended-text').textContent = text;
  $('ended').hidden = false;
}

function setProgress(done, total) {
  if (!total) return;
  window.veilhop.progress.push([done, total]);
  $('loading-bar').style.width = (100 * done / total).toFixed(1) + '%';
  $('loading-bytes').textContent = (done / 1e6).toFixed(1) + ' of ' + (total / 1e6).toFixed(1) + ' MB';
}

// The program's arguments, and for a replay its run file in the program's
// file system. A run name is a plain file name from runs/.
async function programArguments() {
  // ?timer=1: the game time in the top right corner, as the desktop's -timer.
  const timer = params.get('timer') === '1' ? ['-timer'] : [];
  if (runName === null) return timer;
  if (!/^[A-Za-z0-9_-]+$/.test(runName)) throw new Error('No such recorded run: ' + runName);
  const response = await fetch('runs/' + runName + '.run');
  if (!response.ok) throw new Error('No such recorded run: ' + runName);
  const path = '/' + runName + '.run';
  Module.FS.writeFile(path, new Uint8Array(await response.arrayBuffer()));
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
    showMessage('Obrisk - Error', String(error.message || error));
    showEnded('The game could not start.');
  }
}

function whenReady() {
  setState('ready');
  $('loading').hidden = true;
  $('start').hidden = false;
  $('start').addEventListener('click', start);
  window.addEventListener('keydown', function onKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    window.removeEventListener('keydown', onKey);
    event.preventDefault();
    start();
  });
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
  setStatus: (text) => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) setProgress(+m[1], +m[2]);
  },
  onRuntimeInitialized: whenReady,
  onFirstFrame: () => setState('first-frame'),
  onFrameShot: keepShot,
  onFrameTimes: (frames, work) => {
    window.veilhop.frameTimes = Array.from(frames);
    window.veilhop.workTimes = Array.from(work);
  },
  onExit: (status) => {
    window.veilhop.exitStatus = status;
    setState('ended');
    showEnded(status === 0 ? 'The game has ended.' : 'The game has ended after an error.');
  },
  onAbort: (what) => {
    window.veilhop.exitStatus = -1;
    setState('ended');
    showMessage('Obrisk - Error', 'The game stopped: ' + what);
    showEnded('The game has stopped.');
  },
};

$('fullscreen').addEventListener('click', () => {
  const stage = $('stage');
  if (document.fullscreenElement) document.exitFullscreen();
  else if (stage.requestFullscreen) stage.requestFullscreen();
  $('canvas').focus();
});

if (!document.createElement('canvas').getContext('webgl2')) {
  showMessage('Obrisk - Error', 'This browser has no WebGL 2, which the game needs.');
  showEnded('The game cannot run in this browser.');
}
