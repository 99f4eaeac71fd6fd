// The page around Orvanth's screen: showing the picture at 4:3 in one of
// three scalings and two looks, its focus, the full-screen button, the beep, the offer to
// start again, the keys of a touch screen and a gamepad, flights shared as
// links and flown again from them, and why the program did not load, when
// it did not. The program itself (orvanth.js and
// orvanth.wasm) draws the emulated screen on the hidden canvas, at its own
// size, and reads keys.
"use strict";

(function () {
  // The PC speaker's beep: a square wave, its pitch and length given by the
  // module with each beep; the module says when one sounds.
  const BEEP_VOLUME = 0.08;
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
  const lookChoice = document.getElementById("look");
  const hint = document.getElementById("hint");
  const notice = document.getElementById("notice");
  const shareButton = document.getElementById("share");
  const unserved = document.getElementById("unserved");
  const failed = document.getElementById("failed");

  let program = null; // the module, once it has loaded
  let audio = null; // made at the first click or key, as browsers require
  let flying = false; // the graphics screen is up
  let fullScreenLeft = false; // the farewell left full screen
  let replaying = false; // a shared flight is being flown

  // --- The picture --------------------------------------------------------

  // How the emulated screen's pixels become the page's, at 4:3:
  //   sharp    each pixel enlarged by the largest whole factor in each
  //            direction, then smoothly to the space: even pixels with at
  //            most one blended pixel at their edges;
  //   integer  whole factors only, near 4:3, centred with black around;
  //   nearest  straight to the space, each pixel taking the nearest.
  const SCALINGS = ["sharp", "integer", "nearest"];
  // The scaling the address names, else the one last chosen on this
  // browser, kept in its storage, else sharp. A browser may refuse the
  // storage (a private window, cookies blocked): the choice then lasts
  // the visit.
  const SCALING_KEPT = "orvanth.scaling";
  function kept(name) {
    try {
      return localStorage.getItem(name);
    } catch {
      return null;
    }
  }
  function keep(name, value) {
    try {
      localStorage.setItem(name, value);
    } catch {
      // kept for this visit only
    }
  }
  // The choice of `names` the address names under `name`, else the one
  // kept under `keptName`, else the first.
  function chosen(name, keptName, names) {
    const named = new URLSearchParams(location.search).get(name);
    const choice = names.includes(named) ? named : kept(keptName);
    return names.includes(choice) ? choice : names[0];
  }
  let scaling = chosen("scaling", SCALING_KEPT, SCALINGS);
  scalingChoice.value = scaling;
  // How the picture looks, chosen and kept as the scaling is:
  //   sharp  the scaling's pixels;
  //   crt    as a VGA monitor showed them, painted by the module onto the
  //          view at its own pixels, where the picture is high enough for
  //          the scanlines to be seen (else sharp, which the module says).
  const LOOKS = ["sharp", "crt"];
  const LOOK_KEPT = "orvanth.look";
  let look = chosen("look", LOOK_KEPT, LOOKS);
  lookChoice.value = look;
  let lookPainted = false; // the module paints the view in the crt look

  // Sizes the view for the space and the scaling, and draws the picture.
  // Where the picture goes in the space is the module's to say, as the
  // window's is (the 4:3 box, or the integer scaling's whole factors); the
  // page only picks the view's own pixels: for sharp, each canvas pixel
  // enlarged by the largest whole factor in each direction, smoothed from
  // there to the box; for integer, the shown size itself, unless not even
  // one whole factor fits.
  function layOut() {
    if (program === null) {
      return; // laid out once the module is there
    }
    const ratio = window.devicePixelRatio || 1;
    const spaceWidth = Math.floor(screen.clientWidth * ratio);
    const spaceHeight = Math.floor(screen.clientHeight * ratio);
    const shown = program.pictureArea(scaling, spaceWidth, spaceHeight, canvas.width, canvas.height);
    laidOutFor = canvas.width + "x" + canvas.height;
    view.style.width = shown.width / ratio + "px";
    view.style.height = shown.height / ratio + "px";
    // Sharp costs no call while the page is unchanged from before.
    lookPainted = (look !== "sharp" || lookPainted) && program.look(look, shown.width, shown.height);
    if (lookPainted) {
      view.classList.remove("blocky");
      return; // painted at its own size, shown.width x shown.height
    }
    let store = { width: canvas.width, height: canvas.height };
    if (scaling === "sharp") {
      store = {
        width: canvas.width * Math.max(1, Math.floor(shown.width / canvas.width)),
        height: canvas.height * Math.max(1, Math.floor(shown.height / canvas.height)),
      };
    } else if (scaling === "integer" && shown.width >= canvas.width && shown.height >= canvas.height) {
      store = shown;
    }
    if (view.width !== store.width || view.height !== store.height) {
      view.width = store.width;
      view.height = store.height;
    }
    view.classList.toggle("blocky", scaling !== "sharp");
    drawView();
  }

  // The picture, each pixel a whole block of the view's own pixels. With
  // whole factors, only the canvas's changed rectangle x, y, width, height
  // is drawn again, to the same pixels as the whole would give.
  function drawView(x = 0, y = 0, width = canvas.width, height = canvas.height) {
    if (lookPainted) {
      return;
    }
    viewContext.imageSmoothingEnabled = false;
    const across = view.width / canvas.width;
    const down = view.height / canvas.height;
    if (!Number.isInteger(across) || !Number.isInteger(down)) {
      [x, y, width, height] = [0, 0, canvas.width, canvas.height];
    }
    viewContext.drawImage(canvas, x, y, width, height, x * across, y * down, width * across, height * down);
  }

  // A new picture on the canvas, changed in the rectangle given; a new
  // screen mode changes its size.
  let laidOutFor = "";
  function pictureShown(x, y, width, height) {
    pictureNew = true;
    if (laidOutFor !== canvas.width + "x" + canvas.height) {
      layOut();
    } else {
      drawView(x, y, width, height);
    }
  }

  // A choice made: in the address, kept for the next visit, and shown.
  function choose(name, keptName, value) {
    const address = new URL(location.href);
    address.searchParams.set(name, value);
    history.replaceState(null, "", address);
    keep(keptName, value);
    layOut();
    view.focus();
  }
  function chooseScaling() {
    scaling = scalingChoice.value;
    choose("scaling", SCALING_KEPT, scaling);
  }
  function chooseLook() {
    look = lookChoice.value;
    choose("look", LOOK_KEPT, look);
  }

  new ResizeObserver(layOut).observe(screen);
  // A move to a monitor of another pixel density changes no size on the page.
  function watchPixelDensity() {
    matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)").addEventListener(
      "change",
      () => {
        layOut();
        watchPixelDensity();
      },
      { once: true },
    );
  }
  watchPixelDensity();

  // --- Sound --------------------------------------------------------------

  // The audio context runs only while a tone sounds, so that a silent
  // flight keeps no audio process busy: it is made at the first click or
  // key (browsers let it sound only from then on), suspended at once and
  // after each tone, and resumed for the next.
  let tonesSounding = 0;

  function startAudio() {
    if (audio === null && window.AudioContext) {
      audio = new AudioContext();
      audio.suspend();
    }
  }

  function beep(hertz, milliseconds) {
    if (audio === null) {
      return;
    }
    audio.resume();
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = "square";
    tone.frequency.value = hertz;
    volume.gain.value = BEEP_VOLUME;
    tone.connect(volume).connect(audio.destination);
    const start = audio.currentTime;
    ++tonesSounding;
    tone.onended = () => {
      if (--tonesSounding === 0) {
        audio.suspend();
      }
    };
    tone.start(start);
    tone.stop(start + milliseconds / 1000);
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
    if (event.ctrlKey && !event.altKey && !event.metaKey && event.code === "KeyS") {
      event.preventDefault(); // the page's key, not the browser's "save page"
      shareFlight();
      return;
    }
    if (replaying && !SHIFT_KEY_CODES.has(event.code)) {
      event.preventDefault(); // the key takes over the flight, and is no command
      view.focus();
      takeOver();
      return;
    }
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
    wake();
    if (SHIFT_KEY_CODES.has(event.code) || program.sendKey(event)) {
      event.preventDefault();
    }
  }

  function onKeyUp(event) {
    if (document.activeElement === view && SHIFT_KEY_CODES.has(event.code)) {
      event.preventDefault();
    }
  }

  // A click or a tap on the picture at the start-up screen is the key that
  // starts the flight, as the hint says: a space, which the program shows as
  // nothing.
  function onViewClick() {
    if (program !== null && !flying && restartButton.hidden) {
      startAudio();
      view.focus();
      wake();
      program.sendKey(keyOf("Space", " "));
    }
  }

  // --- Touch keys and the gamepad -----------------------------------------

  // An on-screen key: the key a keyboard would report, nothing held with it,
  // NumLock on (the keypad keys move the viewer). The program repeats it
  // while it is held, as the keyboard's typematic does.
  function keyOf(code, key) {
    return {
      code: code,
      key: key,
      shiftKey: false,
      ctrlKey: false,
      altKey: false,
      getModifierState: (name) => name === "NumLock",
    };
  }

  function showTouchKeys() {
    if (!document.body.classList.contains("touch")) {
      document.body.classList.add("touch");
      hint.textContent = "Tap the screen or a key to play.";
    }
  }

  document.querySelectorAll(".pad button").forEach((button, source) => {
    const pressed = keyOf(button.dataset.code, button.dataset.key ?? button.dataset.code);
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault(); // no focus, no text selection, no zoom
      startAudio();
      button.setPointerCapture?.(event.pointerId);
      button.classList.add("held");
      if (program !== null) {
        wake();
        program.holdKey(source, pressed, performance.now());
      }
    });
    const release = () => {
      button.classList.remove("held");
      if (program !== null) {
        program.releaseKey(source);
      }
    };
    button.addEventListener("pointerup", release);
    button.addEventListener("pointercancel", release);
    button.addEventListener("lostpointercapture", release);
    button.addEventListener("contextmenu", (event) => event.preventDefault());
  });
  if (matchMedia("(any-pointer: coarse)").matches || navigator.maxTouchPoints > 0) {
    showTouchKeys();
  }

  // Every gamepad's buttons (bit n for the standard layout's button n) and
  // left stick, in per cent; the program turns them into keys. A control
  // newly pressed takes a shared flight over, as a key or a touch does.
  // True when one is connected.
  //
  // From the first getGamepads() on, the browser watches its gamepads for
  // the page in a process of its own, none connected or not, at a cost of
  // its own (docs/PERFORMANCE.md), until the page tells it that it wants no
  // gamepad events. So on a browser where the page has never seen a gamepad (kept
  // in its storage, as the scaling is), the page lets go of them while it
  // idles with none connected, and asks again when it wakes; where it has
  // seen one, it goes on watching, so that a press at the start-up screen
  // starts the flight.
  const PADS_KEPT = "orvanth.gamepads";
  let padsSeen = kept(PADS_KEPT) === "seen";
  let padsWatched = false;
  function pollGamepads(now) {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    padsWatched = true;
    let connected = false;
    for (const pad of pads) {
      if (!pad || !pad.connected) {
        continue;
      }
      connected = true;
      if (!padsSeen) {
        padsSeen = true;
        keep(PADS_KEPT, "seen");
      }
      let buttons = 0;
      pad.buttons.forEach((button, number) => {
        if (button.pressed && number < 32) {
          buttons |= 1 << number;
        }
      });
      const across = Math.round((pad.axes[0] ?? 0) * 100);
      const down = Math.round((pad.axes[1] ?? 0) * 100);
      if (program.gamepad(pad.index, buttons >>> 0, across, down, now)) {
        takeOver();
      }
    }
    return connected;
  }

  function letGamepadsGo() {
    if (padsWatched && !padsSeen) {
      const none = () => {};
      addEventListener("gamepadconnected", none);
      removeEventListener("gamepadconnected", none);
      padsWatched = false;
    }
  }

  // --- Frames -------------------------------------------------------------

  // Each animation frame takes the waiting input, then has the program poll
  // it, compute and draw every refresh due by the time this frame's picture
  // reaches the monitor: one of the monitor's refreshes after the frame
  // began. The emulated display keeps its pace; only the picture is shown
  // when it is due instead of a refresh later.
  //
  // Animation frames run only while the picture moves. After
  // IDLE_AFTER_FRAMES of them in a row without a new picture (the start-up
  // screen, the craft standing), the page idles: a tick every IDLE_TICK_MS
  // runs the refreshes due, so that the program keeps its pace, its cursor
  // blinks and its readout changes, but nothing asks the browser to draw.
  // At a prompt, where only the cursor changes the picture, the program
  // says when it turns next, and the tick comes then instead. A key or a
  // touch, or new pictures in two ticks in a row (not the cursor's), bring
  // the animation frames back; a key first has the refreshes due by its
  // time run, so that the first frame after it polls it, as in an animation
  // frame. Gamepads tell of their buttons only when asked, so the page does
  // not idle while one is connected.
  const IDLE_AFTER_FRAMES = 10;
  const IDLE_TICK_MS = 50;
  let lastFrameAt = -1;
  let monitorPeriod = 1000 / 60;
  let pictureNew = false; // a picture was shown in this frame or tick
  let framesUnchanged = 0;
  let ticksChanged = 0;
  let idleTimer = null; // set while the page idles

  function onAnimationFrame(now) {
    if (lastFrameAt >= 0) {
      const gap = now - lastFrameAt;
      if (gap > 0 && gap < LONGEST_REFRESH_MS) {
        // The shortest gap lately: dropped frames raise it only slowly.
        monitorPeriod = gap < monitorPeriod ? gap : monitorPeriod + (gap - monitorPeriod) / 32;
      }
    }
    lastFrameAt = now;
    pictureNew = false;
    const pads = pollGamepads(now);
    const changeDue = program.animationFrame(now, now + monitorPeriod);
    framesUnchanged = pictureNew || pads ? 0 : framesUnchanged + 1;
    if (framesUnchanged < IDLE_AFTER_FRAMES) {
      requestAnimationFrame(onAnimationFrame);
    } else {
      letGamepadsGo();
      ticksChanged = 0;
      idleUntil(changeDue < 0 ? changeDue : monitorPeriod + changeDue);
    }
  }

  // The next tick, at the picture's next change when that is known (`due`
  // milliseconds from now), else IDLE_TICK_MS from now.
  let atPrompt = false;
  function idleUntil(due) {
    atPrompt = due >= 0;
    idleTimer = setTimeout(onIdleTick, atPrompt ? Math.ceil(due) + 1 : IDLE_TICK_MS);
  }

  function onIdleTick() {
    const now = performance.now();
    pictureNew = false;
    const changeDue = program.animationFrame(now, now);
    ticksChanged = pictureNew && !atPrompt ? ticksChanged + 1 : 0;
    idleTimer = null;
    if (ticksChanged >= 2) {
      startAnimationFrames();
    } else {
      idleUntil(changeDue);
    }
  }

  // Out of idling, before the program takes input: the refreshes due by
  // now first, then animation frames again.
  function wake() {
    if (idleTimer !== null) {
      clearTimeout(idleTimer);
      idleTimer = null;
      const now = performance.now();
      program.animationFrame(now, now);
      startAnimationFrames();
    }
  }

  function startAnimationFrames() {
    framesUnchanged = 0;
    requestAnimationFrame(onAnimationFrame);
  }

  // --- Flights as links ---------------------------------------------------

  // A flight's link: the page's address with the flight in its fragment,
  // which no server sees: the format's version, then the key script of the
  // flight since the start-up screen, compressed (raw deflate) and in
  // base64url, as src/keyscript/KeyScriptLink.h reads it for the window and
  // the capture tool. A link of a later version is refused, not misread.
  const LINK_VERSION = 1;
  const LINK_FORMAT = /^#f(\d+)\.(.*)$/s;
  const LINK_WORDS = /^[A-Za-z0-9_-]*$/;

  function say(text) {
    notice.textContent = text; // text, never markup
  }

  function base64url(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  function fromBase64url(text) {
    const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  }

  async function deflated(text) {
    const stream = new Blob([text]).stream().pipeThrough(new CompressionStream("deflate-raw"));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // The text inflated from `bytes`, read no further than `limit` bytes.
  async function inflated(bytes, limit) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
    const reader = stream.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) {
        break;
      }
      size += value.length;
      if (size > limit) {
        reader.cancel().catch(() => {});
        throw new RangeError("too long");
      }
      parts.push(value);
    }
    return new TextDecoder("utf-8", { fatal: true }).decode(await new Blob(parts).arrayBuffer());
  }

  async function shareFlight() {
    if (program === null) {
      return;
    }
    const script = program.flightScript();
    if (script === null) {
      say("This flight is too long to share as a link.");
      return;
    }
    if (script === "") {
      say("Nothing flown yet: start the flight, then share it.");
      return;
    }
    const address = new URL(location.href);
    address.hash = "f" + LINK_VERSION + "." + base64url(await deflated(script));
    const link = address.href;
    try {
      await navigator.clipboard.writeText(link);
      say("The link to this flight is copied (" + link.length + " characters).");
    } catch {
      history.replaceState(null, "", link);
      say("The browser keeps the clipboard closed: the link to this flight is in the address bar.");
    }
  }

  // The key script of the flight in the address, null when there is none;
  // a link that is not one says why, and the page starts as usual.
  async function linkedFlight() {
    if (location.hash === "" || location.hash === "#") {
      return null;
    }
    const refused = (why) => {
      say(why + " The page starts as usual.");
      return null;
    };
    const link = location.hash.match(LINK_FORMAT);
    if (!link) {
      return refused("This address holds no flight.");
    }
    if (Number(link[1]) > LINK_VERSION) {
      return refused("This flight's link comes from a newer version of Orvanth.");
    }
    if (Number(link[1]) !== LINK_VERSION) {
      return refused("This address holds no flight.");
    }
    const limit = program.flightScriptLimit;
    // Raw deflate never grows a text by much: a longer link holds more.
    if (link[2].length > Math.ceil((limit * 1.01 + 64) / 3) * 4) {
      return refused("This flight's link is too long.");
    }
    if (link[2] === "") {
      return refused("This flight's link is empty.");
    }
    try {
      if (!LINK_WORDS.test(link[2])) {
        throw new SyntaxError("not base64url");
      }
      return await inflated(fromBase64url(link[2]), limit);
    } catch (error) {
      return refused(error instanceof RangeError ? "This flight's link is too long." : "This flight's link is damaged.");
    }
  }

  async function playLinkedFlight() {
    const script = await linkedFlight();
    if (script === null) {
      return;
    }
    const whyNot = program.playFlight(script);
    if (whyNot !== null) {
      say("This flight's link cannot be flown (" + whyNot + "). The page starts as usual.");
      return;
    }
    replaying = true;
    say("Flying the shared flight: a key or a touch takes it over.");
  }

  function flightPlayed() {
    replaying = false;
    say("The shared flight is flown: the keys are yours.");
  }

  // A key or a touch of the user's ends the shared flight early.
  function takeOver() {
    if (replaying) {
      program.stopFlight();
      replaying = false;
      say("The flight is yours.");
    }
  }

  // --- The page -----------------------------------------------------------

  // Full screen holds the picture and the touch keys, not the offer to start
  // again: the farewell leaves it, and starting again from the offer goes
  // back into it.
  function offerRestart(offered) {
    const hadFocus = document.activeElement === restartButton;
    restartButton.hidden = !offered;
    if (offered) {
      if (document.fullscreenElement) {
        fullScreenLeft = true;
        document.exitFullscreen().catch(() => {});
      }
      restartButton.focus();
    } else {
      fullScreenLeft = false;
      if (hadFocus) {
        view.focus(); // started again from a gamepad
      }
    }
    showHint();
  }

  function restart() {
    if (fullScreenLeft) {
      enterFullScreen();
    }
    if (program !== null) {
      wake();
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
    if (program !== null) {
      wake();
    }
    if (event.target !== shareButton) {
      takeOver();
    }
    if (event.pointerType === "touch") {
      showTouchKeys();
    }
  });
  fullScreenButton.addEventListener("click", enterFullScreen);
  fullScreenButton.hidden = !stage.requestFullscreen;
  restartButton.addEventListener("click", restart);
  shareButton.addEventListener("click", shareFlight);
  shareButton.hidden = !window.CompressionStream;
  view.addEventListener("click", onViewClick);
  scalingChoice.addEventListener("change", chooseScaling);
  lookChoice.addEventListener("change", chooseLook);
  layOut();

  // A program that cannot load leaves a black page: the page says why, where
  // the picture would be. Opened as a file, the browser does not let it
  // fetch its module at all.
  function showFailure(error) {
    const shown = location.protocol === "file:" ? unserved : failed;
    failed.append(" " + error);
    view.remove();
    hint.hidden = true;
    shown.hidden = false;
  }

  // Kept for offline use by the service worker, where the browser has one
  // (over HTTPS or from localhost); nothing changes without it.
  if (navigator.serviceWorker && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }

  // Within a promise, so that a missing orvanth.js is a failure too.
  Promise.resolve()
    .then(() =>
      createOrvanth({
        canvas: canvas,
        view: view,
        page: {
          note: say,
          screenText: showScreenText,
          pictureShown: pictureShown,
          beep: beep,
          offerRestart: offerRestart,
          flightPlayed: flightPlayed,
        },
      }),
    )
    .then((module) => {
      program = module;
      window.orvanth = module; // for the console and the tests
      layOut();
      return window.DecompressionStream ? playLinkedFlight() : null;
    }, showFailure)
    .then(() => {
      if (program !== null) {
        startAnimationFrames();
      }
    });
})();
