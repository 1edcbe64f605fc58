"use strict";
// Seconds as the pages show them: m:ss, or h:mm:ss from an hour.
function format(seconds) {
  const s = Math.max(0, Math.round(seconds));
  const two = (n) => String(n).padStart(2, "0");
  const h = Math.floor(s / 3600), m = Math.floor((s % 3600) / 60);
  return h > 0 ? `${h}:${two(m)}:${two(s % 60)}` : `${m}:${two(s % 60)}`;
}

// 自由辩论: both sides' names and time left in place of the read-out, the
// side whose clock is current marked; none, the read-out back.
function showSides(s) {
  const sides = s.sides || [];
  document.getElementById("sides").hidden = sides.length !== 2;
  document.getElementById("readout").hidden = sides.length === 2;
  document.querySelectorAll("#sides .side").forEach((el, i) => {
    if (!sides[i]) return;
    el.querySelector(".name").textContent = sides[i].name;
    el.querySelector(".left").textContent = format(sides[i].left);
    el.classList.toggle("current", i === s.currentSide);
  });
}
