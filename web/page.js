// The page around Orvanth's screen: showing the picture at 4:3 in one of
// three scalings, its focus, the full-screen button, the beep, the offer to
// start again, and the keys of a touch screen and a gamepad. The program
// itself (orvanth.js and orvanth.wasm) draws the emulated screen on the
// hidden canvas, at its own size, and reads keys.
"use strict";

(function () {
  const ASPECT = 4 / 3;
  // The PC speaker's beep: a square wave, its pitch and length given by the
  // module with each beep, apart by a short gap.
  const BEEP_GAP_SECONDS = 0.03;
  const BEEP_VOLUME = 0.08;
  // Beeps asked for faster than they sound are let go beyond this much.
  const BEEP_QUEUE_SECONDS = 0.5;
  // A held key repeats as the PC keyboard's typematic does by default:
  // after half a second, 10.9 times a second.
  const REPEAT_DELAY_MS = 500;
  const REPEAT_PERIOD_MS = 1000 / 10.9;
  // A stick pushed this far counts as the arrow key held, and let back this
  // far as let go.
  const STICK_PRESSED = 0.5;
  const STICK_RELEASED = 0.35;
  // Gaps between animation frames longer than this are a busy or hidden
  // page, not the monitor's refresh.
  const LONGEST_REFRESH_MS = 50;

  const stage = document.getElementById("stage");
  const screen = document.getElementById("screen");
  const canvas = document.getElementById("canvas");
  const view = document.getElementById("view");
  const viewContext = view.getContext("2d", { alpha: false });
  const screenText = document.getElementById("screen-text");
  const fullScreenButton = document.getElementById("fullscreen");
  const restartButton = document.getElementById("restart");
  const scalingChoice = document.getElementById("scaling");
  const hint = document.getElementById("hint");

  let program = null; // the module, once it has loaded
  let audio = null; // made at the first click or key, as browsers require
  let beepFreeAt = 0;
  let flying = false; // the graphics screen is up

  // --- The picture --------------------------------------------------------

  // How the emulated screen's pixels become the page's, at 4:3:
  //   sharp    each pixel enlarged by the largest whole factor in each
  //            direction, then smoothly to the space: even pixels with at
  //            most one blended pixel at their edges;
  //   integer  whole factors only, near 4:3, centred with black around;
  //   nearest  straight to the space, each pixel taking the nearest.
  const SCALINGS = ["sharp", "integer", "nearest"];
  let scaling = new URLSearchParams(location.search).get("scaling");
  if (!SCALINGS.includes(scaling)) {
    scaling = SCALINGS[0];
  }
  scalingChoice.value = scaling;

  // The largest 4:3 box in `width` x `height`.
  function letterbox(width, height) {
    const boxWidth = Math.min(width, height * ASPECT);
    return { width: Math.floor(boxWidth), height: Math.floor(boxWidth / ASPECT) };
  }

  // The whole factors for the integer scaling, as the window takes them: of
  // the pairs that fit, the one whose shape comes nearest to 4:3 (by ratio),
  // the larger when two come as near. Null when not even one fits.
  function wholeFactors(pictureWidth, pictureHeight, width, height) {
    let best = null;
    for (let across = 1; across * pictureWidth <= width; ++across) {
      for (let down = 1; down * pictureHeight <= height; ++down) {
        const distance = Math.abs(Math.log((across * pictureWidth) / (down * pictureHeight) / ASPECT));
        const size = across * down;
        if (best === null || distance < best.distance - 1e-9 ||
            (Math.abs(distance - best.distance) <= 1e-9 && size > best.size)) {
          best = { across, down, distance, size };
        }
      }
    }
    return best;
  }

  // Sizes the view for the space and the scaling, and draws the picture.
  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    const spaceWidth = Math.floor(screen.clientWidth * ratio);
    const spaceHeight = Math.floor(screen.clientHeight * ratio);
    const box = letterbox(spaceWidth, spaceHeight);
    let store = { width: canvas.width, height: canvas.height };
    let shown = box;
    const factors = wholeFactors(canvas.width, canvas.height, spaceWidth, spaceHeight);
    if (scaling === "sharp") {
      store = {
        width: canvas.width * Math.max(1, Math.floor(box.width / canvas.width)),
        height: canvas.height * Math.max(1, Math.floor(box.height / canvas.height)),
      };
    } else if (scaling === "integer" && factors !== null) {
      store = { width: canvas.width * factors.across, height: canvas.height * factors.down };
      shown = store;
    }
    if (view.width !== store.width || view.height !== store.height) {
      view.width = store.width;
      view.height = store.height;
    }
    view.style.width = shown.width / ratio + "px";
    view.style.height = shown.height / ratio + "px";
    view.classList.toggle("blocky", scaling !== "sharp");
    laidOutFor = canvas.width + "x" + canvas.height;
    drawView();
  }

  // The picture, each pixel a whole block of the view's own pixels.
  function drawView() {
    viewContext.imageSmoothingEnabled = false;
    viewContext.drawImage(canvas, 0, 0, view.width, view.height);
  }

  // A new picture on the canvas; a new screen mode changes its size.
  let laidOutFor = "";
  function pictureShown() {
    if (laidOutFor !== canvas.width + "x" + canvas.height) {
      layOut();
    } else {
      drawView();
    }
  }

  function chooseScaling() {
    scaling = scalingChoice.value;
    const address = new URL(location.href);
    address.searchParams.set("scaling", scaling);
    history.replaceState(null, "", address);
    layOut();
    view.focus();
  }

  new ResizeObserver(layOut).observe(screen);
  matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)").addEventListener(
    "change",
    layOut,
  );

  // --- Sound --------------------------------------------------------------

  function startAudio() {
    if (audio === null && window.AudioContext) {
      audio = new AudioContext();
    } else if (audio !== null && audio.state === "suspended") {
      audio.resume();
    }
  }

  function beep(count, hertz, milliseconds) {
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
      tone.frequency.value = hertz;
      volume.gain.value = BEEP_VOLUME;
      tone.connect(volume).connect(audio.destination);
      tone.start(start);
      tone.stop(start + milliseconds / 1000);
      beepFreeAt = start + milliseconds / 1000 + BEEP_GAP_SECONDS;
    }
  }

  // --- The keyboard -------------------------------------------------------

  // The PC's shift keys. Alone they type nothing, but the browser must not
  // see them either: Alt pressed and let go alone would open its menu.
  const SHIFT_KEY_CODES = new Set([
    "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight",
  ]);

  function showHint() {
    hint.hidden = flying || !restartButton.hidden;
  }

  // Keys go to the program only while the view has focus. A key pressed
  // while nothing else on the page has focus gives the view focus first.
  // Keys the program takes do nothing else: Alt+Left does not go back, Tab
  // does not leave the view, F1 to F12 are the program's.
  function onKeyDown(event) {
    startAudio();
    const free = document.activeElement === document.body || document.activeElement === null;
    if (free && !restartButton.hidden) {
      return;
    }
    if (free) {
      view.focus();
    }
    if (document.activeElement !== view || program === null) {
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
    if (document.activeElement === view && SHIFT_KEY_CODES.has(event.code)) {
      event.preventDefault();
    }
  }

  // --- Touch keys and the gamepad -----------------------------------------

  // A key pressed by a tap or a button: the key a keyboard would report,
  // nothing held with it, NumLock on (the keypad keys move the viewer).
  function pressKey(code, key) {
    startAudio();
    if (program === null) {
      return;
    }
    program.sendKey({
      code: code,
      key: key,
      shiftKey: false,
      ctrlKey: false,
      altKey: false,
      getModifierState: (name) => name === "NumLock",
    });
  }

  // The one key that repeats while held: as on a keyboard, the last one
  // pressed, until it is let go.
  let held = null; // { source, code, key, nextAt }

  function hold(source, code, key, now) {
    pressKey(code, key);
    held = { source, code, key, nextAt: now + REPEAT_DELAY_MS };
  }

  function letGo(source) {
    if (held !== null && held.source === source) {
      held = null;
    }
  }

  function repeatHeldKey(now) {
    while (held !== null && now >= held.nextAt) {
      pressKey(held.code, held.key);
      held.nextAt += REPEAT_PERIOD_MS;
    }
  }

  function showTouchKeys() {
    if (!document.body.classList.contains("touch")) {
      document.body.classList.add("touch");
      hint.textContent = "Tap a key to play.";
    }
  }

  for (const button of document.querySelectorAll(".pad button")) {
    const code = button.dataset.code;
    const key = button.dataset.key ?? code;
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault(); // no focus, no text selection, no zoom
      button.setPointerCapture?.(event.pointerId);
      button.classList.add("held");
      hold(button, code, key, performance.now());
    });
    const release = () => {
      button.classList.remove("held");
      letGo(button);
    };
    button.addEventListener("pointerup", release);
    button.addEventListener("pointercancel", release);
    button.addEventListener("lostpointercapture", release);
    button.addEventListener("contextmenu", (event) => event.preventDefault());
  }
  if (matchMedia("(any-pointer: coarse)").matches || navigator.maxTouchPoints > 0) {
    showTouchKeys();
  }

  // The gamepad's controls, in the browser's standard layout, and the keys
  // they give: the d-pad and the left stick the arrows, the four face
  // buttons F, B, S and C, the stick buttons V and A, the shoulders the
  // viewer's drift forward and back, Back and Start Escape.
  const PAD_BUTTONS = [
    { button: 0, code: "KeyF", key: "f" }, // bottom face button
    { button: 1, code: "KeyB", key: "b" }, // right
    { button: 2, code: "KeyS", key: "s" }, // left
    { button: 3, code: "KeyC", key: "c" }, // top
    { button: 4, code: "NumpadSubtract", key: "-" }, // left shoulder: forward
    { button: 5, code: "NumpadAdd", key: "+" }, // right shoulder: back
    { button: 8, code: "Escape", key: "Escape" }, // Back
    { button: 9, code: "Escape", key: "Escape" }, // Start
    { button: 10, code: "KeyV", key: "v" }, // left stick pressed
    { button: 11, code: "KeyA", key: "a" }, // right stick pressed
    { button: 12, code: "ArrowUp", key: "ArrowUp" },
    { button: 13, code: "ArrowDown", key: "ArrowDown" },
    { button: 14, code: "ArrowLeft", key: "ArrowLeft" },
    { button: 15, code: "ArrowRight", key: "ArrowRight" },
  ];
  // The left stick's directions, as the d-pad buttons they stand for.
  const STICK_DIRECTIONS = [
    { axis: 1, sign: -1, button: 12 },
    { axis: 1, sign: 1, button: 13 },
    { axis: 0, sign: -1, button: 14 },
    { axis: 0, sign: 1, button: 15 },
  ];
  // On the farewell, these start again: the bottom face button and Start.
  const PAD_RESTART_BUTTONS = [0, 9];

  const padsDown = new Map(); // pad index -> Set of controls held last frame

  function pollGamepads(now) {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (const pad of pads) {
      if (!pad || !pad.connected) {
        continue;
      }
      const before = padsDown.get(pad.index) ?? new Set();
      const down = new Set();
      for (const { button } of PAD_BUTTONS) {
        if (pad.buttons[button]?.pressed) {
          down.add(button);
        }
      }
      for (const { axis, sign, button } of STICK_DIRECTIONS) {
        const push = (pad.axes[axis] ?? 0) * sign;
        if (push >= STICK_PRESSED || (push > STICK_RELEASED && before.has("stick" + button))) {
          down.add(button);
          down.add("stick" + button);
        }
      }
      for (const { button, code, key } of PAD_BUTTONS) {
        const source = "pad" + pad.index + ":" + button;
        if (down.has(button) && !before.has(button)) {
          if (!restartButton.hidden) {
            if (PAD_RESTART_BUTTONS.includes(button)) {
              restart();
            }
          } else {
            hold(source, code, key, now);
          }
        } else if (!down.has(button) && before.has(button)) {
          letGo(source);
        }
      }
      padsDown.set(pad.index, down);
    }
  }

  // --- Frames -------------------------------------------------------------

  // Each animation frame takes the waiting input, then has the program poll
  // it, compute and draw every refresh due by the time this frame's picture
  // reaches the monitor: one of the monitor's refreshes after the frame
  // began. The emulated display keeps its pace; only the picture is shown
  // when it is due instead of a refresh later.
  let lastFrameAt = -1;
  let monitorPeriod = 1000 / 60;

  function onAnimationFrame(now) {
    requestAnimationFrame(onAnimationFrame);
    if (lastFrameAt >= 0) {
      const gap = now - lastFrameAt;
      if (gap > 0 && gap < LONGEST_REFRESH_MS) {
        // The shortest gap lately: dropped frames raise it only slowly.
        monitorPeriod = gap < monitorPeriod ? gap : monitorPeriod + (gap - monitorPeriod) / 32;
      }
    }
    lastFrameAt = now;
    if (program === null) {
      return;
    }
    pollGamepads(now);
    repeatHeldKey(now);
    program.animationFrame(now + monitorPeriod);
  }

  // --- The page -----------------------------------------------------------

  function offerRestart(offered) {
    restartButton.hidden = !offered;
    if (offered) {
      held = null;
      restartButton.focus();
    }
    showHint();
  }

  function restart() {
    if (program !== null) {
      program.restart();
    }
    view.focus();
  }

  function enterFullScreen() {
    const entered = stage.requestFullscreen ? stage.requestFullscreen() : null;
    view.focus();
    if (entered) {
      entered.catch(() => {});
    }
  }

  let shownFirst = false;
  function showScreenText(text) {
    screenText.textContent = text;
    flying = text === ""; // the graphics screen has no text copy
    showHint();
    if (!shownFirst) {
      shownFirst = true;
      performance.mark("orvanth-ready"); // how long the page took to load
    }
  }

  document.addEventListener("keydown", onKeyDown);
  document.addEventListener("keyup", onKeyUp);
  document.addEventListener("pointerdown", (event) => {
    startAudio();
    if (event.pointerType === "touch") {
      showTouchKeys();
    }
  });
  fullScreenButton.addEventListener("click", enterFullScreen);
  fullScreenButton.hidden = !stage.requestFullscreen;
  restartButton.addEventListener("click", restart);
  scalingChoice.addEventListener("change", chooseScaling);
  layOut();

  createOrvanth({
    canvas: canvas,
    page: {
      screenText: showScreenText,
      pictureShown: pictureShown,
      beep: beep,
      offerRestart: offerRestart,
    },
  }).then((module) => {
    program = module;
    requestAnimationFrame(onAnimationFrame);
  });
})();
