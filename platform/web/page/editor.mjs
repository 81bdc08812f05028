// The level editor's page (editor.js).
import {startPage} from './page.mjs';

startPage({program: 'editor'});
