// The page's home folder kept in the browser's own storage, so that the settings and statistics files persist writes
// there outlive the tab. Browser build only: the desktop's files are on its disk already.
#pragma once

// Called first by the browser entry: the home folder mounted on the browser's storage and filled from it; then
// ready() is called, once, whether or not the storage answered (a refusal leaves an empty home, the page told why).
void OpenStorage(void (*ready)());
// Called after each save: the home folder written back to the browser's storage in the background, all files in one
// transaction, so that a tab closed meanwhile keeps the state before this save. A call while a write runs is done
// after it, once. The page writes back too when its tab is hidden or closed.
void KeepStorage();
