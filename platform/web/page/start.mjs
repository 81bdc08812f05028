// The start in shorter tasks, by emcc's Module hooks. The program compiles while it
// downloads, as with emcc's own loader; then the packed files are unpacked, and the runtime
// starts and main runs, each in a task of its own (emcc's run() takes a task of its own when
// the page has a setStatus).
export function startInTasks(program) {
  Module.setStatus = () => {};
  Module.instantiateWasm = (imports, receive) => {
    const name = program + '.wasm';
    // The page's locateFile names this build's file.
    const url = Module.locateFile ? Module.locateFile(name, '') : name;
    const file = () => fetch(url, {credentials: 'same-origin'});
    WebAssembly.instantiateStreaming(file(), imports)
      // A server that sends the program with another type: compiled once it is whole.
      .catch(() =>
        file()
          .then((response) => response.arrayBuffer())
          .then((bytes) => WebAssembly.instantiate(bytes, imports)),
      )
      .then(
        ({instance, module}) => setTimeout(() => receive(instance, module)),
        (e) => console.error('chromavolley: the program could not be loaded: ' + e),
      );
    return {};
  };
}
