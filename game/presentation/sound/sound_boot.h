#pragma once
// Sound at start-up and shutdown, for the boot sequence.
class BFSoundManager;

// Makes the sound manager (once per process), loads the player's sound options from the option
// store (publishing the option manager when there is none yet) and applies them, and makes the
// music player. Safe to call again: what exists is kept, the options are applied anew.
BFSoundManager* BFSetUpSound();
// Shutdown: the music player is dropped and the manager clears its listener and sources.
void BFShutDownSound();
