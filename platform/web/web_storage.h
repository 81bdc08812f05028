#pragma once
// The player's data folder in the browser: the page's file system keeps
// nothing across a reload, so the folder is the browser's persistent storage
// (IndexedDB), read in before the game starts and merged back after each
// write (the persister of player_data.h), so that the game's and the
// editor's pages, open at once, never lose each other's files.
#include <string>

// Mounts the persistent storage at folder and reads it in, then calls then.
// Storage that fails (a private window, a browser without IndexedDB) warns on
// the console and once on the page: the game starts all the same, with the
// folder in memory, and keeps nothing.
void MountPersistentFolder(const std::string& folder, void (*then)());
