// Sound: the effects' files decoded once; an AudioContext may only start after a gesture.
// M mutes and unmutes, as on the desktop, where it is the back-end's key, not the game's.
let audio = null;
let gain = null;
let muted = false;
// Each sound's file, read from the packed data when sound starts.
const files = [];
const buffers = [];
// The mixer's voices and each one's volume, as the C++ side sets them.
const voices = [];
const voicing = {count: 1, volume: 1};

export function mixer(count, volume) {
  voicing.count = count;
  voicing.volume = volume;
}

// read() gives the file's bytes.
export function addSound(read) {
  files.push(read);
}

function voiceGain() {
  if (!gain) {
    gain = audio.createGain();
    gain.gain.value = voicing.volume;
    gain.connect(audio.destination);
  }
  return gain;
}

export function resumeAudio() {
  if (!window.AudioContext) return;
  if (!audio) {
    audio = new AudioContext();
    files.forEach((read, i) => {
      let bytes;
      try {
        bytes = read();
      } catch {
        return;
      }
      audio.decodeAudioData(bytes.slice().buffer).then(
        (b) => {
          buffers[i] = b;
        },
        () => {},
      );
    });
  }
  if (audio.state === 'suspended') audio.resume();
}

export function toggleMute() {
  muted = !muted;
}

export const isMuted = () => muted;
export const soundsReady = () => buffers.filter(Boolean).length;
export const soundCount = () => files.length;

export function play(sound) {
  if (muted || !audio || audio.state !== 'running' || !buffers[sound]) return;
  // As on the desktop: a few voices at 2/5 volume each, so their sum never clips; a new
  // effect stops the oldest one when all are busy.
  if (voices.length >= voicing.count) voices.shift().stop();
  const source = audio.createBufferSource();
  source.buffer = buffers[sound];
  source.connect(voiceGain());
  source.onended = () => {
    const i = voices.indexOf(source);
    if (i >= 0) voices.splice(i, 1);
  };
  voices.push(source);
  source.start();
}
