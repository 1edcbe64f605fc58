#include "stage/stage_page.h"

const QByteArray& StagePage() {
  static const QByteArray page = R"HTML(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>岚拓计时软件</title>
<style>
  html, body { margin: 0; height: 100%; }
  body { background: #10151c; color: #f4f6f8; font-family: sans-serif; display: flex; flex-direction: column;
         align-items: center; justify-content: center; text-align: center; transition: background 0.3s; }
  body.warning { background: #b36b00; }
  body.alert { background: #a8161b; }
  #readout { font-size: min(17vw, 45vh); font-weight: bold; font-variant-numeric: tabular-nums; line-height: 1; }
  #prompt { font-size: min(7vw, 10vh); min-height: 1.2em; margin-top: 2vh; }
  #overtime { font-size: min(9vw, 14vh); color: #ffd6d6; font-variant-numeric: tabular-nums; }
  #footer { position: fixed; bottom: 1.5vh; width: 100%; font-size: min(4vw, 5vh); opacity: 0.75; }
  #offline { position: fixed; top: 1vh; right: 2vw; font-size: min(3vw, 4vh); opacity: 0.8; }
  .hidden { visibility: hidden; }
</style>
</head>
<body>
<div id="readout">--:--:--</div>
<div id="prompt" class="hidden"></div>
<div id="overtime" class="hidden"></div>
<div id="footer"><span id="date"></span> <span id="clock"></span></div>
<div id="offline" class="hidden">连接中…</div>
<script>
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
</script>
</body>
</html>
)HTML";
  return page;
}
