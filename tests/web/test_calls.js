// The JavaScript side of the tests' hooks (web_test_hooks.cpp), linked into the tests' page
// alone with --js-library.
mergeInto(LibraryManager.library, {
  // A page opened with ?hold waits for cv_start or cv_test_start.
  cv_test_opened_to_hold: function () {
    return new URLSearchParams(location.search).has('hold') ? 1 : 0;
  },
});
