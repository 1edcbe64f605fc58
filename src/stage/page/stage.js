// The stage page: shows each state the program pushes, and says so when the
// pushes stop (the program ended, or the network dropped).
"use strict";
const $ = (id) => document.getElementById(id);
const kStaleMs = 2500;
const kLabels = { warning: "即将结束", timeup: "时间到", overtime: "超时", overtimeEnd: "超时结束", paused: "已暂停" };
let lastMessage = 0;
let fittedText = "";

// The read-out as large as the window allows, for its text.
function fit() {
  const readout = $("readout");
  readout.style.fontSize = "100px";
  const share = $("prompt").hidden ? 0.62 : 0.5;
  const scale = Math.min((innerWidth * 0.94) / readout.scrollWidth, (innerHeight * share) / readout.offsetHeight);
  readout.style.fontSize = `${Math.floor(100 * scale)}px`;
  fittedText = readout.textContent;
}

const kCueColours = { green: "#16642a", amber: "#f5a623", red: "#a8161b" };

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
  $("label").textContent = kLabels[s.phase] || "";
  $("prompt").textContent = s.prompt;
  $("prompt").hidden = !s.promptVisible;
  $("progress").hidden = !(s.standard > 0);
  if (s.standard > 0) {
    $("done").style.width = `${Math.min(100, (100 * s.elapsed) / s.standard)}%`;
    $("mark").style.left = `${Math.max(0, (100 * (s.standard - s.warningAt)) / s.standard)}%`;
  }
  // 自由辩论: both sides' time left, the side whose clock is current bright.
  const sides = s.sides || [];
  $("sides").hidden = sides.length !== 2;
  $("readout").hidden = sides.length === 2;
  document.querySelectorAll("#sides .side").forEach((el, i) => {
    if (!sides[i]) return;
    el.querySelector(".name").textContent = sides[i].name;
    el.querySelector(".left").textContent = format(sides[i].left);
    el.classList.toggle("current", i === s.currentSide);
  });
  $("segment").textContent = s.segment || "";
  $("segment").hidden = !s.segment;
  $("next").textContent = s.nextSegment ? `下一环节：${s.nextSegment}` : "";
  $("next").hidden = !s.nextSegment;
  $("clock").textContent = s.clock.slice(0, 5);
  $("date").textContent = s.date;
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
  if (text.length !== fittedText.length) fit();
}

function stale(on) {
  document.body.classList.toggle("stale", on);
  if (on) $("label").textContent = "连接中断";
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
