// The game's canvas, and a page point on it in canvas pixels.
export const canvas = document.getElementById('canvas');

// Unclamped: a captured drag outside the canvas reports positions beyond its edges.
export function canvasPoint(e) {
  const r = canvas.getBoundingClientRect();
  return [
    Math.floor(((e.clientX - r.left) * canvas.width) / r.width),
    Math.floor(((e.clientY - r.top) * canvas.height) / r.height),
  ];
}
