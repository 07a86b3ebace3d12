// Verifies one run file off the page's thread: obrisk-verify, the desktop's
// verifier built for the browser on the null platform (cmake/web.cmake), on
// the dropped bytes, with the track a ghost of the run follows. A fresh
// worker for each run, as the program runs once.
'use strict';
self.onmessage = (event) => {
  const {folder, name, bytes} = event.data;
  const out = [];
  const errors = [];
  self.Module = {
    noInitialRun: true,
    print: (text) => out.push(text),
    printErr: (text) => errors.push(text),
    onRuntimeInitialized() {
      // The same path as the game's, so that messages name the file alike.
      const path = folder + '/' + name;
      self.Module.FS.mkdir(folder);
      self.Module.FS.writeFile(path, bytes);
      const status = self.Module.callMain([path, '--track', '/ghost.track']);
      let track = null;
      try {
        track = self.Module.FS.readFile('/ghost.track');
      } catch (error) {
        track = null;  // no run, no track
      }
      self.postMessage({status, line: out.join('\n'), errors, track});
    },
  };
  importScripts('obrisk-verify.js');
};
