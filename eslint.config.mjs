// ESLint for every .js and .mjs of the project (`make format-check`, with Prettier); the
// packages are tools/web's.
import {globals, js} from './tools/web/lint_packages.mjs';

// What emcc's scope gives a --pre-js and a --js-library.
const emscripten = {
  Module: 'writable',
  FS: 'readonly',
  IDBFS: 'readonly',
  HEAP32: 'readonly',
  HEAPU8: 'readonly',
  UTF8ToString: 'readonly',
  stringToUTF8: 'readonly',
  lengthBytesUTF8: 'readonly',
  mergeInto: 'readonly',
  LibraryManager: 'readonly',
};

export default [
  {ignores: ['**/node_modules/', 'build/', 'build-*/']},
  js.configs.recommended,
  {
    rules: {
      'no-unused-vars': ['error', {args: 'after-used', caughtErrors: 'none'}],
    },
  },
  // The page's modules, bundled before emcc's optimizer reads them: no newer syntax than it
  // parses (no ?. nor ??, no spread in an object).
  {
    files: ['platform/web/page/*.mjs', 'tests/web/inspect.mjs'],
    languageOptions: {
      ecmaVersion: 2019,
      sourceType: 'module',
      globals: {...globals.browser, Module: 'writable'},
    },
    rules: {
      'no-restricted-syntax': [
        'error',
        {
          selector: 'ObjectExpression > SpreadElement',
          message: "emcc's optimizer cannot parse a spread in an object",
        },
      ],
    },
  },
  // --js-library files: emcc reads each function's text.
  {
    files: ['platform/web/page_calls.js', 'tests/web/test_calls.js'],
    languageOptions: {
      ecmaVersion: 2019,
      sourceType: 'script',
      globals: {...globals.browser, ...emscripten},
    },
    rules: {
      // Each is a function emcc names by its key, of the library, or a helper another's
      // __deps pull in.
      'no-unused-vars': 'off',
    },
  },
  {
    files: ['platform/web/sw.js'],
    languageOptions: {sourceType: 'module', globals: globals.serviceworker},
  },
  // Node scripts; the tests' also hold functions that run in the page.
  {
    files: ['tools/**/*.mjs', 'tests/**/*.mjs', 'eslint.config.mjs'],
    ignores: ['tests/web/inspect.mjs'],
    languageOptions: {globals: globals.node},
  },
  {
    files: ['tests/web/*.mjs'],
    ignores: ['tests/web/inspect.mjs'],
    languageOptions: {globals: {...globals.browser, Module: 'readonly', FS: 'readonly'}},
  },
];
