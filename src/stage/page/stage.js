// The stage page: shows each state the program pushes, and says so when the
// pushes stop (the program ended, or the network dropped).
"use strict";
const $ = (id) => document.getElementById(id);
const kStaleMs = 2500;
let lastMessage = 0;
let fittedLayout = "";
// Before the name of the next segment, as a text of its own.
$("next").prepend(words.next);

const sum = (values) => values.reduce((a, b) => a + b, 0);

// The read-out, or in 自由辩论 both sides' clocks, as large as the window
// allows for their text: measured at 100px while shown, then scaled.
// The message as large as fits its band (at most three tenths of the
// height): a long one in smaller type, never cut.
function fitBanner() {
  const banner = $("banner");
  if (banner.hidden) return;
  let size = Math.min(innerWidth * 0.07, innerHeight * 0.09);
  banner.style.fontSize = `${size}px`;
  while (banner.scrollHeight > innerHeight * 0.3 && size > 10) {
    size *= 0.9;
    banner.style.fontSize = `${size}px`;
  }
}

function fit() {
  fitBanner();
  // The message's band takes its height off the read-out's room.
  const banner = $("banner").hidden ? 0 : $("banner").offsetHeight;
  const readout = $("readout");
  readout.style.fontSize = "100px";
  // Never more than the height the other lines leave (the segment's name,
  // the protected time, the pools, the next segment): none may be pushed
  // under the footer on a low window.
  let others = 0;
  for (const line of readout.parentElement.children) {
    if (line === readout || line.id === "sides" || line.hidden) continue;
    const style = getComputedStyle(line);
    others += line.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
  }
  const free = readout.parentElement.clientHeight - others;
  const room = Math.min((innerHeight - banner) * ($("prompt").hidden ? 0.62 : 0.5), free * 0.92);
  const width = innerWidth * 0.94;
  if (!$("sides").hidden) return fitSides(room, width);
  const scale = Math.min(width / readout.scrollWidth, room / readout.offsetHeight);
  readout.style.fontSize = `${Math.max(1, Math.floor(100 * scale))}px`;
}

// Each clock within its side's share of the width; stacked (an upright
// screen) the two share the height, side by side each has all of it.
function fitSides(room, width) {
  const sides = $("sides");
  const clocks = [...sides.querySelectorAll(".left")];
  clocks.forEach((clock) => (clock.style.fontSize = "100px"));
  const style = getComputedStyle(sides);
  const stacked = style.flexDirection === "column";
  const gap = parseFloat(style.gap) || 0;
  const names = [...sides.querySelectorAll(".name")].map((name) => name.offsetHeight);
  const widest = Math.max(...clocks.map((clock) => clock.scrollWidth));
  const heights = clocks.map((clock) => clock.offsetHeight);
  const scale = stacked
    ? Math.min(width / widest, (room - gap - sum(names)) / sum(heights))
    : // A margin within each half, so that the two never read as one number.
      Math.min((0.9 * (width - gap)) / 2 / widest, (room - Math.max(...names)) / Math.max(...heights));
  clocks.forEach((clock) => (clock.style.fontSize = `${Math.max(1, Math.floor(100 * scale))}px`));
}

// What the fitted size depends on: which of the read-out and the sides is
// shown, their texts' lengths and whether the prompt takes room.
function layout() {
  const texts = $("sides").hidden ? [$("readout")] : [...document.querySelectorAll("#sides .left")];
  const lines = ["prompt", "segment", "poi", "pools", "progress", "next"].map((id) => $(id).hidden);
  return [$("sides").hidden, ...lines, $("banner").textContent, ...texts.map((el) => el.textContent.length)].join();
}

// "?colours=safe": blue, orange and magenta, which colour-blind eyes tell
// apart, in place of green, amber and red; as in the program's 演示模式.
const kSafeColours = new URLSearchParams(location.search).get("colours") === "safe";
document.body.classList.toggle("safe", kSafeColours);
const kCueColours = kSafeColours
  ? { green: "#0b4f9c", amber: "#e69f00", red: "#8e1a6e" }
  : { green: "#16642a", amber: "#f5a623", red: "#a8161b" };

// Dark or light text, whichever stands out more from `hex`.
function textOn(hex) {
  const channel = (i) => {
    const v = parseInt(hex.slice(i, i + 2), 16) / 255;
    return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  };
  const l = 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
  return (l + 0.05) / 0.05 > 1.05 / (l + 0.05) ? "#1a1200" : "#ffffff";
}

function show(s) {
  const overtime = s.phase === "overtime" || s.phase === "overtimeEnd";
  const value = s.standard > 0 && s.countdown ? s.left : s.elapsed;
  const text = overtime ? `+${format(s.overtimeSeconds)}` : format(value);
  $("readout").textContent = text;
  // A cue's colour is said in a word too, where the phase says nothing.
  $("label").textContent = words.phases[s.phase] || (s.cueColour ? words.cues[s.cueColour] || words.cue : "");
  $("prompt").textContent = s.prompt;
  $("prompt").hidden = !s.promptVisible;
  $("progress").hidden = !(s.standard > 0);
  if (s.standard > 0) {
    $("done").style.width = `${Math.min(100, (100 * s.elapsed) / s.standard)}%`;
    $("mark").style.left = `${Math.max(0, (100 * (s.standard - s.warningAt)) / s.standard)}%`;
  }
  $("mark").hidden = !(s.warningAt > 0);
  showSides(s);
  showPoi(s);
  $("segment").textContent = s.segment || "";
  $("segment").hidden = !s.segment;
  $("nextName").textContent = s.nextSegment || "";
  $("next").hidden = !s.nextSegment;
  // The operator's words as text, never as markup.
  $("banner").textContent = s.message || "";
  $("banner").hidden = !s.message;
  $("banner").classList.toggle("flash", !!s.messageFlash);
  $("dark").hidden = !s.blackout;
  $("clock").textContent = s.clock.slice(0, 5);
  $("date").textContent = s.date;
  $("hall").textContent = s.hall || "";
  $("hall").hidden = !s.hall;
  showNotice(s.notice || {});
  const body = document.body;
  body.classList.toggle("warning", s.phase === "warning");
  body.classList.toggle("alert", ["timeup", "overtime", "overtimeEnd"].includes(s.phase));
  body.classList.toggle("timeup", s.phase === "timeup" || s.phase === "overtime");
  body.classList.toggle("paused", s.paused);
  body.dataset.phase = s.phase;
  // A 赛程's cue names its colour; the phase's classes give the text's.
  const cue = kCueColours[s.cueColour] || (/^#[0-9a-fA-F]{6}$/.test(s.cueColour || "") ? s.cueColour : "");
  body.style.background = cue;
  body.style.color = cue ? textOn(cue) : "";
  if (layout() !== fittedLayout) {
    fit();
    fittedLayout = layout();
  }
}

// The director's countdown, as this hall's program counts it, or its message.
function showNotice(n) {
  const counting = typeof n.left === "number" && n.left >= 0;
  $("noticeText").textContent = counting ? n.countdown : n.message || "";
  $("noticeLeft").textContent = counting ? format(n.left) : "";
  $("notice").hidden = !(counting || n.message);
}

// Points of information: the state in words with a mark (never a colour
// alone), the running one's seconds; a preparation's pools.
function showPoi(s) {
  $("poiState").textContent = words.poiStates[s.poiState] || "";
  $("poiClock").textContent = s.poi >= 0 ? words.poi(format(s.poi)) : "";
  $("poi").hidden = !words.poiStates[s.poiState] && !(s.poi >= 0);
  document.body.dataset.poi = s.poiState || "";
  const pools = s.pools || [];
  $("pools").textContent = pools.length
    ? words.pools(pools.map((p) => `${p.running ? "▶ " : ""}${p.name} ${format(p.left)}`))
    : "";
  $("pools").hidden = pools.length === 0;
}

function stale(on) {
  document.body.classList.toggle("stale", on);
  if (on) $("label").textContent = words.lost;
}

// The browser reconnects by itself when the program goes away and comes back.
const events = new EventSource("/api/events");
events.onmessage = (e) => {
  lastMessage = Date.now();
  stale(false);
  show(JSON.parse(e.data));
};
setInterval(() => stale(Date.now() - lastMessage > kStaleMs), 500);
addEventListener("resize", fit);
fit();
