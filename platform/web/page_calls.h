#pragma once
// Every call between the program and its page. The functions are JavaScript, in
// page_calls.js (linked with --js-library), handing over to the page's modules
// (platform/web/page/); cv_storage_ready is the one the page calls back. Only the
// browser back-end's files include this.
#include <cstdint>
#include <string>

extern "C" {
// The next queued page event: its kind (TPageEvent in web_backend.cpp; 0 when there is none),
// two numbers in ints, a key's KeyboardEvent.code in text.
int cv_next_event(int* ints, char* text, int text_size);
// w x h RGBA pixels onto the canvas at (x, y).
void cv_put_rows(const std::uint8_t* rgba, int x, int y, int w, int h);
void cv_canvas_size(int w, int h);
// One browser frame's figures: its milliseconds, whether a game frame ran, the part presenting.
void cv_frame_time(double ms, int ran, double present_ms);
// The ended screen shows (1) or a new game started (0).
void cv_game_ended(int ended);
// The texts the canvas shows (TShownTexts::Texts) and the help's lines over them (empty
// without), whenever either changed.
void cv_canvas_texts(const char* texts, const char* help);

// The mixer's voices and each one's volume; then each sound's file in the packed data, by
// index.
void cv_mixer(int voices, double volume);
void cv_sound_file(const char* path);
void cv_play(int sound);

// 1 when a coarse pointer (a finger) is the page's main one.
int cv_touch_first();
// The screen's tap key and count ints of boxes, x, y, w, h and key each.
void cv_touch_layout(int tap_key, const int* boxes, int count);

// Each of these texts writes at most size bytes with the terminator into text and returns
// the bytes the whole text needs with it (TextFromPage below).
int cv_pasted(char* text, int size);
int cv_page_fragment(char* text, int size);
int cv_browser_languages(char* text, int size);
int cv_german_texts(char* text, int size);
int cv_address_beside(const char* name, char* text, int size);

// 1 once after the page's fragment changed to a level link, then 0 until it changes again.
int cv_new_level_link();

void cv_copy(const char* text);
// The browser's local date as YYYYMMDD.
int cv_local_date();
void cv_show_texts(const char* lines, const char* lang);
// The editor's last share: its link and its code.
void cv_show_link(const char* link, const char* code);
// The editor's mode by name ("edit", "confirm", "playtest", ...; "closed" after a quit), the
// KeyboardEvent.code that answers yes in the language shown, and a number entry's line.
void cv_editor_mode(const char* mode, const char* yes_code, const char* entry);
// A line of the editor's beside the canvas (what a save did).
void cv_show_status(const char* text);

// Mounts the browser's storage at folder; the page then calls cv_storage_ready.
void cv_storage_mount(const char* folder);
void cv_storage_write_back();
// ok: 1 when the folder is the browser's storage, 0 when it is in memory alone.
void cv_storage_ready(int ok);
}

// A text of the page, by one of the calls above that give one.
template <class TGive>
std::string TextFromPage(TGive give) {
  std::string text(std::size_t(give(nullptr, 0)), '\0');
  give(text.data(), int(text.size()));
  text.pop_back();  // the terminator
  return text;
}
