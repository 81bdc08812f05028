// The tests' page (its index.js): the game's page, which hands its event queue and its figures
// to the tests as Module.cvTest, and the game's values by the names web_test_hooks.cpp gives
// them: the state as replays name it ('start', 'playing', 'next', 'lost'), the level set's
// name, and the rest.
import {startPage} from '../../platform/web/page/page.mjs';

startPage({
  program: 'index',
  inspect(inner) {
    Module.cvTest = Object.assign(inner, {
      state: () => Module.ccall('cv_test_state', 'string', [], []),
      set: () => Module.ccall('cv_test_set', 'string', [], []),
      value: (what) => Module.ccall('cv_test_value', 'number', ['string'], [what]),
    });
  },
});
