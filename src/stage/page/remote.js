"use strict";
// The chair's remote: the token comes once, typed or in the address's
// fragment (#token=…, which the browser never sends), and is kept in this
// browser; every command goes to the program's token-guarded API.
const $ = (id) => document.getElementById(id);
const kKey = "jsq-remote-token";
$("presets").append(...words.presets.map((text) => new Option("", text)));

// Also when a new address is opened on the page already open.
function takeFragment() {
  const fragment = new URLSearchParams(location.hash.slice(1)).get("token");
  if (!fragment) return;
  localStorage.setItem(kKey, fragment);
  // Not left in the address bar, the history or a shared screenshot.
  history.replaceState(null, "", location.pathname + location.search);
}
takeFragment();
addEventListener("hashchange", takeFragment);

function say(text, bad) {
  $("message").textContent = text;
  $("message").classList.toggle("bad", !!bad);
}

function askForToken() {
  $("login").hidden = false;
  $("token").focus();
}

$("login").addEventListener("submit", (e) => {
  e.preventDefault();
  const token = $("token").value.trim();
  if (!token) return;
  localStorage.setItem(kKey, token);
  $("login").hidden = true;
  say(words.tokenSaved);
});

async function send(command, body) {
  const token = localStorage.getItem(kKey);
  if (!token) return askForToken();
  const headers = { Authorization: `Bearer ${token}` };
  if (body) headers["Content-Type"] = "application/json";
  let response;
  try {
    response = await fetch(`/api/${command}`, { method: "POST", headers, body: body && JSON.stringify(body) });
  } catch {
    return say(words.unreachable, true);
  }
  if (response.ok) return say(words.done);
  if (response.status === 401) {
    say(words.wrongToken, true);
    return askForToken();
  }
  // The program says why it cannot show a message or black the screen.
  const reason = await response.json().then((j) => j.error, () => "");
  const why = body || command === "blackout" ? reason : "";
  say(response.status === 409 ? why || words.notNow : words.refused(response.status), true);
}

document.querySelectorAll("[data-command]").forEach((b) => b.addEventListener("click", () => send(b.dataset.command)));
$("sayButton").addEventListener("click", () => send("message", { text: $("say").value, for: $("audience").value }));
$("unsay").addEventListener("click", () => send("message", { text: "" }));
if (!localStorage.getItem(kKey)) askForToken();

function show(s) {
  const overtime = s.phase === "overtime" || s.phase === "overtimeEnd";
  const value = s.standard > 0 && s.countdown ? s.left : s.elapsed;
  $("readout").textContent = overtime ? `+${format(s.overtimeSeconds)}` : format(value);
  $("phase").textContent = words.remotePhases[s.phase] || "";
  $("segment").textContent = s.segment || "";
  showSides(s);
  // Each button as the program would take it now.
  const available = new Set(s.commands || []);
  document.querySelectorAll("[data-command]").forEach((b) => (b.disabled = !available.has(b.dataset.command)));
  const audience = s.messageFor === "everyone" ? words.everyone : words.speaker;
  $("shown").textContent = s.message ? words.shown(audience, s.message) : "";
  $("unsay").disabled = !s.message;
  document.querySelector("[data-command=pause]").textContent = s.paused ? words.resume : words.pause;
  document.body.dataset.phase = s.phase;
}

const events = new EventSource("/api/events");
events.onmessage = (e) => show(JSON.parse(e.data));
