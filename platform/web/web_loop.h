#pragma once
// The browser's main loop. A page must hand control back to the browser after
// every frame, so instead of a blocking loop the page calls a function once per
// browser frame (requestAnimationFrame).
#include <functional>

class TWebBackend;

// Calls frame once per browser frame until it returns false, and tells the page how long
// each call took and how much of it went to presenting (its speed figures).
void RunEachBrowserFrame(TWebBackend& backend, std::function<bool()> frame);
// Tells the page that the game has ended (its ended screen shows) or started anew.
void MarkBrowserGameEnded(bool ended);
// Calls step in a task of its own, after the browser has had its turn: long start-up work
// split into such steps never blocks the page for long.
void InNextTask(void (*step)());
