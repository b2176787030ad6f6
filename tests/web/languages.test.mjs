// The page in each language of its catalogues, in headless Chromium: chosen
// by ?lang=LL and by the browser's own language (--lang, --accept-lang); the
// page's lang, the captions (each fitting its button, which keeps its size
// and place), the status bar, the canvas's label with its plural counts at
// rest and once running, and the error box. English where no catalogue fits.
// Screenshots of the page in each language go to QUORVANT_LANGUAGE_SHOTS
// when that names a folder, to be looked at.
//
// Run by ./test after scripts/build-web; QUORVANT_WEB_SITE names the site.

import assert from "node:assert/strict";
import { writeFile } from "node:fs/promises";
import path from "node:path";
import { after, describe, test } from "node:test";

import { Browser } from "../../testing/web/browser.mjs";
import { servedSite } from "../../testing/web/served_site.mjs";
import { QuorvantTab, kButtons } from "../../testing/web/quorvant_tab.mjs";

// What each language shows and says: the captions Start, Faster, Slower,
// Reset and Pause; the status bar; the canvas's label at rest; the first
// sentence of the label once running; the error box's text when no timer is
// given, and its button.
const kLanguages = {
  en: {
    captions: ["Start", "Faster", "Slower", "Reset", "Pause"],
    notice: "Quorvant I sorting machine  -  Copyright \u00a9 2026 the Quorvant team",
    label:
      "Sorting machine. Paused at speed 10 of 20. 21 blocks in the hopper, 0 on the belt; " +
      "red 0 of 7, green 0 of 7, blue 0 of 7.",
    running: "Sorting machine. Running at speed 10 of 20.",
    noTimer: "Not enough timers available",
    ok: "OK",
  },
  de: {
    captions: ["Start", "Schneller", "Langsamer", "Neustart", "Pause"],
    notice: "Quorvant I Sortiermaschine  -  Copyright \u00a9 2026 das Quorvant-Team",
    label:
      "Sortiermaschine. Angehalten bei Geschwindigkeit 10 von 20. 21 Blöcke im Trichter, " +
      "0 auf dem Band; rot 0 von 7, grün 0 von 7, blau 0 von 7.",
    running: "Sortiermaschine. Läuft mit Geschwindigkeit 10 von 20.",
    noTimer: "Nicht genügend Zeitgeber verfügbar",
    ok: "OK",
  },
  es: {
    captions: ["Iniciar", "Más rápido", "Más lento", "Reiniciar", "Pausa"],
    notice: "Quorvant I, máquina clasificadora  -  Copyright \u00a9 2026 el equipo de Quorvant",
    label:
      "Máquina clasificadora. En pausa a velocidad 10 de 20. 21 bloques en la tolva, " +
      "0 en la cinta; rojo 0 de 7, verde 0 de 7, azul 0 de 7.",
    running: "Máquina clasificadora. En marcha a velocidad 10 de 20.",
    noTimer: "No hay suficientes temporizadores disponibles",
    ok: "Aceptar",
  },
  fr: {
    captions: ["Démarrer", "Plus vite", "Moins vite", "Réinitialiser", "Pause"],
    notice: "Quorvant I, machine de tri  -  Copyright \u00a9 2026 l\u2019équipe Quorvant",
    label:
      "Machine de tri. En pause à la vitesse 10 sur 20. 21 blocs dans la trémie, " +
      "0 sur le tapis; rouge 0 sur 7, vert 0 sur 7, bleu 0 sur 7.",
    running: "Machine de tri. En marche à la vitesse 10 sur 20.",
    noTimer: "Pas assez de minuteurs disponibles",
    ok: "OK",
  },
  // 21 takes the singular form in Russian.
  ru: {
    captions: ["Пуск", "Быстрее", "Медленнее", "Сброс", "Пауза"],
    notice: "Quorvant I, сортировочная машина  -  Copyright \u00a9 2026 команда Quorvant",
    label:
      "Сортировочная машина. Пауза на скорости 10 из 20. 21 блок в бункере, 0 на ленте; " +
      "красное 0 из 7, зелёное 0 из 7, синее 0 из 7.",
    running: "Сортировочная машина. Работает на скорости 10 из 20.",
    noTimer: "Недостаточно таймеров",
    ok: "ОК",
  },
};

const kShots = process.env.QUORVANT_LANGUAGE_SHOTS ?? "";

const session = servedSite();

// A tab of `browser` with the page at `query` loaded and first drawn.
async function openPage(browser, query, { beforeLoad = null } = {}) {
  const tab = await browser.newTab({ width: 1000, height: 640 });
  if (beforeLoad) await beforeLoad(tab.page);
  const q = new QuorvantTab(tab);
  await q.open(session.site.url + query);
  return q;
}

// What the page shows and says now.
function read(q) {
  return q.page.evaluate(() => {
    // Whether the element's text takes more than one line, or is wider than
    // the room inside its padding (a button clips its text without
    // scrolling, so its scroll width does not tell).
    const cutOff = (element) => {
      const text = document.createRange();
      text.selectNodeContents(element);
      const style = getComputedStyle(element);
      const room =
        element.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      return text.getClientRects().length > 1 || text.getBoundingClientRect().width > room;
    };
    const buttons = [...document.querySelectorAll("#client button")];
    const notice = document.querySelector(".statusbar span");
    return {
      lang: document.documentElement.lang,
      captions: buttons.map((b) => b.textContent),
      cutOff: buttons.filter(cutOff).map((b) => b.textContent),
      notice: notice.textContent,
      noticeCutOff: cutOff(notice),
      label: document.getElementById("canvas").getAttribute("aria-label"),
    };
  });
}

// The page in `language`, as chosen by ?lang= or by the browser's language.
async function checkPage(q, language) {
  const words = kLanguages[language];
  const [start, faster, slower, reset, pause] = words.captions;
  const shown = await read(q);
  assert.equal(shown.lang, language);
  assert.deepEqual(shown.cutOff, [], "captions cut off");
  assert.deepEqual(shown.captions, [start, faster, slower, reset]);
  assert.equal(shown.notice, words.notice);
  assert.equal(shown.noticeCutOff, false, "the notice is cut off");
  assert.equal(shown.label, words.label);
  // The buttons keep their sizes and places.
  const buttons = await q.buttons();
  const panelLeft = buttons[0].left - kButtons[0].left;
  assert.deepEqual(
    buttons.map((b) => [b.left - panelLeft, b.width, b.height]),
    kButtons.map((b) => [b.left, 75, 25])
  );
  if (kShots) {
    const { data } = await q.tab.cdp.send("Page.captureScreenshot", { format: "png" });
    await writeFile(path.join(kShots, `page-${language}.png`), Buffer.from(data, "base64"));
  }
  await q.click(0);
  const running = await read(q);
  assert.equal(running.captions[0], pause);
  assert.deepEqual(running.cutOff, []);
  assert.ok(running.label.startsWith(words.running), running.label);
}

describe("the page in the language asked for by ?lang=", () => {
  for (const language of Object.keys(kLanguages)) {
    test(`?lang=${language}`, async () => {
      const q = await openPage(session.browser, `?lang=${language}`);
      try {
        await checkPage(q, language);
      } finally {
        await q.tab.close();
      }
    });
  }

  test("a language without a catalogue, or a region of one with it", async () => {
    for (const [query, language] of [
      ["?lang=xx", "en"],
      ["?lang=de-AT", "de"],
      ["?lang=ru_RU", "ru"],
    ]) {
      const q = await openPage(session.browser, query);
      try {
        const shown = await read(q);
        assert.equal(shown.lang, language, query);
        assert.deepEqual(shown.captions, kLanguages[language].captions.slice(0, 4), query);
      } finally {
        await q.tab.close();
      }
    }
  });

  test("the error box speaks the language", async () => {
    const q = await openPage(session.browser, "?lang=ru", {
      // The browser refuses timers, so Start fails.
      beforeLoad: (page) =>
        page.addInitScript(() => {
          window.setInterval = () => {
            throw new Error("no timer");
          };
        }),
    });
    try {
      await q.click(0);
      const box = await q.page.evaluate(() => ({
        open: document.getElementById("message").open,
        text: document.getElementById("message-text").textContent,
        button: document.getElementById("message-ok").textContent,
      }));
      assert.deepEqual(box, { open: true, text: kLanguages.ru.noTimer, button: kLanguages.ru.ok });
    } finally {
      await q.tab.close();
    }
  });
});

describe("the page in the browser's language", () => {
  const browsers = [];
  after(async () => {
    for (const browser of browsers) await browser.close();
  });

  for (const [flag, language] of [
    ["de", "de"],
    ["fr-CA", "fr"],
    ["ru", "ru"],
    ["en-US", "en"],
    ["ja", "en"],
  ]) {
    test(`--lang=${flag} gives ${language}`, async () => {
      const browser = await Browser.launch({ language: flag });
      browsers.push(browser);
      const q = await openPage(browser, "");
      try {
        await checkPage(q, language);
      } finally {
        await q.tab.close();
      }
    });
  }
});
