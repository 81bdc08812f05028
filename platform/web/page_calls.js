// The JavaScript side of every call between the program and its page (linked with
// --js-library); the C++ side is page_calls.h. Each call hands over to the page's modules
// (platform/web/page/, as Module.cvPage) and does the program's memory here, so the modules
// see plain values.
/* global cvGiveText -- the library's own helper, pulled in by __deps */
mergeInto(LibraryManager.library, {
  // A text into the program's buffer of size bytes (nothing when size is 0); the bytes the
  // whole text needs with its terminator.
  $cvGiveText: function (value, text, size) {
    if (size > 0) stringToUTF8(value, text, size);
    return lengthBytesUTF8(value) + 1;
  },

  cv_next_event: function (ints, text, size) {
    const e = Module.cvPage.nextEvent();
    if (!e) return 0;
    HEAP32[ints >> 2] = e[1];
    HEAP32[(ints >> 2) + 1] = e[2];
    stringToUTF8(e[3], text, size);
    return e[0];
  },
  cv_put_rows: function (rgba, x, y, w, h) {
    Module.cvPage.put(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), x, y, w, h);
  },
  cv_canvas_size: function (w, h) {
    Module.cvPage.canvasSize(w, h);
  },
  cv_frame_time: function (ms, ran, presentMs) {
    Module.cvPage.frameTime(ms, ran, presentMs);
  },
  cv_game_ended: function (ended) {
    Module.cvPage.markEnded(ended);
  },
  cv_canvas_texts: function (texts, help) {
    Module.cvPage.canvasTexts(UTF8ToString(texts), UTF8ToString(help));
  },

  cv_mixer: function (voices, volume) {
    Module.cvPage.mixer(voices, volume);
  },
  cv_sound_file: function (path) {
    const file = UTF8ToString(path);
    Module.cvPage.addSound(function () {
      return FS.readFile(file);
    });
  },
  cv_play: function (sound) {
    Module.cvPage.play(sound);
  },

  cv_touch_first: function () {
    return matchMedia('(pointer: coarse)').matches ? 1 : 0;
  },
  cv_touch_layout: function (tapKey, boxes, count) {
    Module.cvPage.touchLayout(
      tapKey,
      Array.from(HEAP32.subarray(boxes >> 2, (boxes >> 2) + count)),
    );
  },

  cv_pasted__deps: ['$cvGiveText'],
  cv_pasted: function (text, size) {
    return cvGiveText(Module.cvPage.pasted(), text, size);
  },
  // Refused without a recent key or click, or outside a secure context: the page says which.
  cv_copy: function (text) {
    Module.cvPage.copy(UTF8ToString(text));
  },

  // The player's local date, as YYYYMMDD (the daily level's).
  cv_local_date: function () {
    var now = new Date();
    return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
  },

  cv_page_fragment__deps: ['$cvGiveText'],
  cv_page_fragment: function (text, size) {
    return cvGiveText(window.cvLongFragment || location.hash, text, size);
  },
  cv_new_level_link: function () {
    return Module.cvPage.takeNewLink() ? 1 : 0;
  },
  cv_browser_languages__deps: ['$cvGiveText'],
  cv_browser_languages: function (text, size) {
    return cvGiveText((navigator.languages || [navigator.language]).join(), text, size);
  },
  cv_address_beside__deps: ['$cvGiveText'],
  cv_address_beside: function (name, text, size) {
    return cvGiveText(new URL(UTF8ToString(name), location.href).href, text, size);
  },
  cv_german_texts__deps: ['$cvGiveText'],
  cv_german_texts: function (text, size) {
    return cvGiveText(Module.cvPage.germanTexts(), text, size);
  },
  cv_show_texts: function (lines, lang) {
    Module.cvPage.showTexts(UTF8ToString(lines), UTF8ToString(lang));
  },
  cv_show_link: function (link, code) {
    Module.cvPage.showLink(UTF8ToString(link), UTF8ToString(code));
  },
  cv_editor_mode: function (mode, yesCode, entry) {
    Module.cvPage.editorMode(UTF8ToString(mode), UTF8ToString(yesCode), UTF8ToString(entry));
  },
  cv_show_status: function (text) {
    Module.cvPage.showStatus(UTF8ToString(text));
  },

  cv_storage_mount__deps: ['$IDBFS'],
  cv_storage_mount: function (folder) {
    Module.cvPage.mountStorage(FS, IDBFS, UTF8ToString(folder), function (ok) {
      Module._cv_storage_ready(ok ? 1 : 0);
    });
  },
  cv_storage_write_back: function () {
    Module.cvPage.writeBack();
  },
});
