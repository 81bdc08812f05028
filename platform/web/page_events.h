#pragma once

// The kinds of the events the page queues for TWebBackend::PumpEvents, each with two numbers and
// maybe a key's code. The page takes their numbers from here: its bundler turns each kName into
// the module's NAME (tools/web/bundle_page.mjs), so the two sides cannot drift apart.
// A key's second number is its KeyboardEvent.key as one code point (0 for none);
// kGameKey is a key of keys.h pressed (1) or released (0) by a touch.
enum TPageEvent { kNone, kMove, kButton, kKeyDown, kKeyUp, kChar, kFocus, kGameKey, kHidden };
