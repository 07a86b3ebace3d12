#pragma once

// Composes the offscreen picture into the window at picture_rect, then
// rebinds the offscreen picture for the next frame's drawing.
void PresentPicture();
// The offscreen picture's filter: smooth for free scaling, sharp for whole
// numbers. Leaves the atlas unit active.
void SetPictureFilter(bool smooth);
