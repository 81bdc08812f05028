// The game's page (index.js).
import {startPage} from './page.mjs';

startPage({program: 'index'});
