#pragma once
// Lets a fuzz target call code that may raise a fatal error and go on with
// the next input: the error box is dismissed at once, and the exit stack's
// entry throws back to the target instead of ending the process.

// Runs `body`; returns false when it raised a fatal error.
bool RunToFatalError(void (*body)(const void* context), const void* context);
