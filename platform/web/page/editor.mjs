// The level editor's page (editor.js).
import {editorMode, listenToEditBar, showStatus} from './editbar.mjs';
import {startPage} from './page.mjs';

listenToEditBar();
startPage({program: 'editor', calls: {editorMode, showStatus}});
