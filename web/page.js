// The page around Orvanth's screen: sizing the canvas, its focus, the
// full-screen button, the beep and the offer to start again. The program
// itself (orvanth.js and orvanth.wasm) draws on the canvas and reads keys.
"use strict";

(function () {
  const ASPECT = 4 / 3;
  // The PC speaker's beep: a square wave at the BIOS's 896 Hz, briefly.
  const BEEP_HERTZ = 1193182 / 1331;
  const BEEP_SECONDS = 0.12;
  const BEEP_GAP_SECONDS = 0.03;
  const BEEP_VOLUME = 0.08;
  // Beeps asked for faster than they sound are let go beyond this much.
  const BEEP_QUEUE_SECONDS = 0.5;

  const screen = document.getElementById("screen");
  const canvas = document.getElementById("canvas");
  const screenText = document.getElementById("screen-text");
  const fullScreenButton = document.getElementById("fullscreen");
  const restartButton = document.getElementById("restart");
  const hint = document.getElementById("hint");

  let program = null; // the module, once it has loaded
  let audio = null; // made at the first click or key, as browsers require
  let beepFreeAt = 0;

  // The screen at 4:3, as large as the space allows; the pixels stay sharp.
  function fitCanvas() {
    const width = Math.min(screen.clientWidth, screen.clientHeight * ASPECT);
    canvas.style.width = Math.floor(width) + "px";
    canvas.style.height = Math.floor(width / ASPECT) + "px";
  }
  new ResizeObserver(fitCanvas).observe(screen);
  fitCanvas();

  function startAudio() {
    if (audio === null && window.AudioContext) {
      audio = new AudioContext();
    } else if (audio !== null && audio.state === "suspended") {
      audio.resume();
    }
  }

  function beep(count) {
    if (audio === null) {
      return;
    }
    for (let i = 0; i < count; ++i) {
      const start = Math.max(audio.currentTime, beepFreeAt);
      if (start - audio.currentTime > BEEP_QUEUE_SECONDS) {
        return;
      }
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = "square";
      tone.frequency.value = BEEP_HERTZ;
      volume.gain.value = BEEP_VOLUME;
      tone.connect(volume).connect(audio.destination);
      tone.start(start);
      tone.stop(start + BEEP_SECONDS);
      beepFreeAt = start + BEEP_SECONDS + BEEP_GAP_SECONDS;
    }
  }

  // The PC's shift keys. Alone they type nothing, but the browser must not
  // see them either: Alt pressed and let go alone would open its menu.
  const SHIFT_KEY_CODES = new Set([
    "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight",
  ]);

  function showFocus() {
    hint.hidden = document.activeElement === canvas || !restartButton.hidden;
  }

  // Keys go to the program only while the canvas has focus. A key pressed
  // while nothing else on the page has focus gives the canvas focus first.
  // Keys the program takes do nothing else: Alt+Left does not go back, Tab
  // does not leave the canvas, F1 to F12 are the program's.
  function onKeyDown(event) {
    startAudio();
    const free = document.activeElement === document.body || document.activeElement === null;
    if (free && !restartButton.hidden) {
      return;
    }
    if (free) {
      canvas.focus();
    }
    if (document.activeElement !== canvas || program === null) {
      return;
    }
    if (event.isComposing || event.metaKey) {
      return; // the system's own keys stay the system's
    }
    if (SHIFT_KEY_CODES.has(event.code) || program.sendKey(event)) {
      event.preventDefault();
    }
  }

  function onKeyUp(event) {
    if (document.activeElement === canvas && SHIFT_KEY_CODES.has(event.code)) {
      event.preventDefault();
    }
  }

  function offerRestart(offered) {
    restartButton.hidden = !offered;
    if (offered) {
      restartButton.focus();
    }
    showFocus();
  }

  function restart() {
    if (program !== null) {
      program.restart();
    }
    canvas.focus();
  }

  function enterFullScreen() {
    const entered = screen.requestFullscreen ? screen.requestFullscreen() : null;
    canvas.focus();
    if (entered) {
      entered.catch(() => {});
    }
  }

  let shownFirst = false;
  function showScreenText(text) {
    screenText.textContent = text;
    if (!shownFirst) {
      shownFirst = true;
      performance.mark("orvanth-ready"); // how long the page took to load
    }
  }

  document.addEventListener("keydown", onKeyDown);
  document.addEventListener("keyup", onKeyUp);
  document.addEventListener("pointerdown", startAudio);
  canvas.addEventListener("focus", showFocus);
  canvas.addEventListener("blur", showFocus);
  fullScreenButton.addEventListener("click", enterFullScreen);
  fullScreenButton.hidden = !screen.requestFullscreen;
  restartButton.addEventListener("click", restart);

  createOrvanth({
    canvas: canvas,
    page: { screenText: showScreenText, beep: beep, offerRestart: offerRestart },
  }).then((module) => {
    program = module;
  });
})();
