// The page's first script: chooses the language the page speaks, loads its
// catalogue before the program starts, and tells the visitor in a sentence
// when there is no machine to see. The build writes the languages that have a
// catalogue in place of the marker below.
"use strict";

// The catalogue of the chosen language once loaded (see po-to-js), else null:
// the page and the program then speak English.
var quorvantCatalogue = null;

function quorvantCatalogueLoaded(catalogue) {
  quorvantCatalogue = catalogue;
}

// The catalogue's word for `english` (with a plural, the form that `count`
// takes), or null when it has none.
function quorvantLookup(english, plural, count) {
  if (quorvantCatalogue === null) return null;
  var found = quorvantCatalogue.messages[english];
  if (plural === undefined) return typeof found === "string" ? found : null;
  if (!Array.isArray(found)) return null;
  var form = found[quorvantCatalogue.plural(count)];
  return typeof form === "string" ? form : null;
}

// `english` in the page's language.
function quorvantWord(english) {
  var found = quorvantLookup(english);
  return found === null ? english : found;
}

// Tells the visitor in a sentence why there is no machine to see.
function quorvantTell(sentence) {
  var show = function () {
    var notice = document.getElementById("notice");
    notice.textContent = quorvantWord(sentence);
    notice.hidden = false;
    document.getElementById("client").hidden = true;
  };
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", show);
  else show();
}

var Module = {
  onAbort: function () {
    quorvantTell("Quorvant I could not be started in this browser. Reload the page to try again.");
  },
};

// The first of the visitor's languages that the page speaks: ?lang=LL when
// given, else the browser's list in order. English is the program's own; a
// tag such as de-AT finds the catalogue de.
(function chooseLanguage() {
  var available = "@QUORVANT_LANGUAGES@".split(" ").filter(function (tag) {
    return /^[a-z]{2,3}(_[A-Z]{2})?$/.test(tag);
  });
  var asked = new URLSearchParams(window.location.search).get("lang");
  var wanted = asked ? [asked] : navigator.languages || [navigator.language || "en"];
  var chosen = "en";
  for (var i = 0; i < wanted.length; ++i) {
    var tag = String(wanted[i]).replace("-", "_");
    var primary = tag.split("_")[0].toLowerCase();
    var match = available.indexOf(tag) >= 0 ? tag : available.indexOf(primary) >= 0 ? primary : "";
    if (match === "" && primary !== "en") continue;
    chosen = match === "" ? "en" : match;
    break;
  }
  document.documentElement.lang = chosen.replace("_", "-");
  if (chosen === "en") return;
  // The program starts once the catalogue has loaded, or failed to (then in
  // English).
  var loaded = false;
  var waiting = null;
  var script = document.createElement("script");
  script.src = "locale/" + chosen + ".js";
  script.onload = script.onerror = function () {
    loaded = true;
    if (quorvantCatalogue === null) document.documentElement.lang = "en";
    if (waiting !== null) waiting();
  };
  document.head.appendChild(script);
  Module.preRun = [
    function () {
      if (loaded) return;
      Module.addRunDependency("catalogue");
      waiting = function () {
        Module.removeRunDependency("catalogue");
      };
    },
  ];
})();

if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
  quorvantTell(
    "Quorvant I runs on WebAssembly, which this browser does not offer. " +
      "Open this page in a current Firefox, Chrome, Edge or Safari."
  );
  Module.onAbort = function () {};
}
