// The overview page: asks the director's program for the halls each second
// and draws a tile per hall, its texts as text, never as markup.
"use strict";

function div(className, text) {
  const el = document.createElement("div");
  el.className = className;
  el.textContent = text;
  return el;
}

function readout(h) {
  if ((h.sides || []).length === 2)
    return h.sides.map((s, i) => `${i === h.currentSide ? "▶" : ""}${s.name} ${format(s.left)}`).join("  ");
  return h.readout + (h.overtime ? `  +${h.overtime}` : "");
}

function tile(h) {
  const el = document.createElement("section");
  el.className = "tile";
  const known = "phase" in h;
  const phase = known ? h.phase : "";
  el.classList.toggle("silent", h.silent);
  el.classList.toggle("warning", phase === "warning" || h.cueColour === "amber");
  el.classList.toggle("alert", ["timeup", "overtime", "overtimeEnd"].includes(phase) || h.cueColour === "red");
  el.classList.toggle("running", phase === "running");
  el.classList.toggle("paused", !!h.paused);
  el.append(div("name", h.hall || h.address), div("address", h.hall ? h.address : ""));
  if (known) {
    const place = h.segmentCount > 0 ? words.place(h.segmentNumber, h.segmentCount) : "";
    el.append(div("segment", [h.format, place, h.segment].filter(Boolean).join(" · ")), div("readout", readout(h)));
  }
  const state = [];
  if (h.paused) state.push(words.phases.paused);
  if (phase !== "paused" && words.phases[phase]) state.push(words.phases[phase]);
  if (h.silent) state.push(h.problem || words.lost);
  if (typeof h.offsetMs === "number") state.push(words.offset(h.offsetMs));
  el.append(div("state", state.join(" · ")));
  el.append(div("end", [h.end ? words.ends(h.end) : "", h.notice].filter(Boolean).join(" · ")));
  return el;
}

let lastAnswer = 0;
async function refresh() {
  try {
    const answer = await fetch("/api/overview", { cache: "no-store" });
    const o = await answer.json();
    lastAnswer = Date.now();
    document.getElementById("summary").textContent = words.summary(o.halls.length, o.done, o.all, o.end, o.clock);
    document.getElementById("halls").replaceChildren(...o.halls.map(tile));
  } catch (e) {
    // Said below, once the answers have stopped for a while.
  }
  document.getElementById("stale").hidden = Date.now() - lastAnswer < 2500;
}
refresh();
setInterval(refresh, 1000);
