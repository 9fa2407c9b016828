// The page around the game: the loading bar, the address's options as the game's arguments, and
// the game's console lines kept for whoever looks (Module.bobblimo.log).
(function () {
  "use strict";
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const statusLine = document.getElementById("status");

  function showProgress(fraction, text) {
    const percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
    if (text) statusLine.textContent = text;
  }

  function fail(text) {
    loading.classList.remove("done");
    loading.classList.add("failed");
    statusLine.textContent = text;
  }

  // ?ui-log logs where the buttons and the map nodes are (tests); ?level=N opens a level at once.
  const query = new URLSearchParams(window.location.search);
  const args = [];
  if (query.has("ui-log")) args.push("--ui-log");
  if (query.get("level")) args.push("--level", query.get("level"));

  const status = { phase: "downloading", log: [] };
  function keep(line) {
    status.log.push(line);
    if (status.log.length > 2000) status.log.splice(0, 500);
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    bobblimo: status,
    print(text) { keep(text); console.log(text); },
    printErr(text) { keep(text); console.log(text); },
    // The download of the assets reports "Downloading data... (done/total)".
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) showProgress(0.1 + 0.8 * (Number(m[1]) / Number(m[2])), "Loading…");
      else if (text === "Running...") showProgress(0.95, "Starting…");
    },
    onBobblimoPhase(phase) {
      if (phase === "loading profile") showProgress(0.97, "Opening your progress…");
      else if (phase === "running") { showProgress(1, ""); loading.classList.add("done"); }
      else if (phase === "failed") fail("This browser cannot show the game (WebGL is off?).");
    },
    onAbort(what) { fail("The game stopped: " + what); },
    // A short notice over the game; a tap on it closes it.
    onBobblimoStorageProblem(text) {
      const note = document.getElementById("notice");
      note.textContent = text;
      note.hidden = false;
      note.onclick = () => { note.hidden = true; };
    },
  };
  window.addEventListener("error", (e) => { if (status.phase !== "running") fail("The game could not start: " + e.message); });
  showProgress(0.05, "Loading…");
})();
