// The stage page: shows each state the program pushes.
"use strict";
const $ = (id) => document.getElementById(id);
function show(s) {
  $("readout").textContent = s.readout;
  $("prompt").textContent = s.prompt;
  $("prompt").classList.toggle("hidden", !s.promptVisible);
  $("overtime").textContent = s.overtime;
  $("overtime").classList.toggle("hidden", !s.overtimeVisible);
  $("clock").textContent = s.clock;
  $("date").textContent = s.date;
  document.body.classList.toggle("warning", s.phase === "warning");
  document.body.classList.toggle("alert", ["timeup", "overtime", "overtimeEnd"].includes(s.phase));
  document.body.dataset.phase = s.phase;
}
// The browser reconnects by itself when the program goes away and comes back.
const events = new EventSource("/api/events");
events.onmessage = (e) => { $("offline").classList.add("hidden"); show(JSON.parse(e.data)); };
events.onerror = () => $("offline").classList.remove("hidden");
