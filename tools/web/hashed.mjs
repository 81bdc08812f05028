// A file named by a hash of its bytes (index.0123456789abcdef.wasm): such a name never
// changes its content, so servers may let browsers keep it for good.
export const kHashed = /\.[0-9a-f]{16}\.[a-z]+$/;
