// Said once, when the browser keeps nothing (no IndexedDB, or refused): the game plays with
// its files in memory. Gone at the first key or touch, or after a while.
const storageLine = document.getElementById('storage');

export function hideStorageNotice() {
  if (storageLine) storageLine.hidden = true;
}

export function noStorage() {
  if (!storageLine) return;
  storageLine.hidden = false;
  setTimeout(hideStorageNotice, 10000);
}
