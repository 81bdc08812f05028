// The editor's T: the browser takes the text only in a secure context and when it allows, and
// says so only later. The line under the canvas tells which; where it refuses, the text waits
// there selected, for Ctrl+C.
const copied = document.getElementById('copied');
const refused = document.getElementById('copy-refused');
const field = document.getElementById('copy-field');

function tell(ok, text) {
  if (copied) copied.hidden = !ok;
  if (refused) refused.hidden = ok;
  if (ok || !field) return;
  field.value = text;
  field.focus();
  field.select();
}

export function copy(text) {
  const write =
    navigator.clipboard && window.isSecureContext
      ? navigator.clipboard.writeText(text)
      : Promise.reject(new Error('no clipboard here'));
  write.then(
    () => tell(true, text),
    () => tell(false, text),
  );
}
