// A level link opened in a tab that shows the game changes only the fragment: the page does not
// load again, so the game asks here whether one came, and opens it between levels.
let linked = false;

export function listenForLinks() {
  window.addEventListener('hashchange', () => {
    if (location.hash.startsWith('#level=')) linked = true;
  });
}

// True once for each new link.
export function takeNewLink() {
  const was = linked;
  linked = false;
  return was;
}
