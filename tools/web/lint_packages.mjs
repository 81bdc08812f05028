// ESLint's packages for eslint.config.mjs at the top of the repository, where no node_modules
// is: imported from here, they resolve in tools/web.
export {default as js} from '@eslint/js';
export {default as globals} from 'globals';
