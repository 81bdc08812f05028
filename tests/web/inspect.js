// Loaded before page.js in the tests' page alone: page.js hands its event queue and its
// figures to this hook, and the tests reach them as Module.cvTest.
Module.cvInspect = (inner) => {
  Module.cvTest = inner;
};
