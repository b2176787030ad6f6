// The page side of the browser backend: the elements of index.html and the
// ones made for the form's controls, the canvas that shows the form's pixels,
// timers, the message box and the glyphs text is drawn with. Linked into the
// program with --js-library; C++ sees these functions through web_page.h and
// is called back through the functions web_callbacks.cpp exports.

mergeInto(LibraryManager.library, {
  $QuorvantPage: {
    // Elements made for controls, by the number C++ knows them by. (Library
    // objects are written out as literals, so no Map.)
    elements: {},
    nextElement: 1,
    // The window the page reports to (the address of its C++ object), 0 for
    // none.
    window: 0,
    watched: false,
    firstFrame: false,
    screenUpdate: null,
    // The canvas's box as the browser last laid it out: its size in CSS
    // pixels and in the device pixels it covers on the screen.
    canvasBox: null,
    // The word quorvant_page_translate found last.
    word: "",

    byId: function (id) {
      return document.getElementById(id);
    },

    // The size of the visible part of the page, scroll bars left out.
    viewport: function () {
      var box = QuorvantPage.byId("viewport");
      return { width: box.clientWidth, height: box.clientHeight };
    },

    cssColor: function (r, g, b) {
      return "rgb(" + r + "," + g + "," + b + ")";
    },

    // Text is measured and rendered on a canvas of its own, off the page.
    textContext: null,
    coverage: null,

    text: function (pixels, families) {
      if (QuorvantPage.textContext === null) {
        QuorvantPage.textContext = new OffscreenCanvas(1, 1).getContext("2d", {
          willReadFrequently: true,
        });
      }
      var context = QuorvantPage.textContext;
      // A font the browser cannot parse would leave the last one in place.
      context.font = "10px sans-serif";
      context.font = pixels + "px " + families;
      context.textBaseline = "alphabetic";
      context.textAlign = "left";
      return context;
    },

  },

  // Reports to the window `handle` (0: to none) every change of the
  // viewport's size or of the device pixel ratio, and every loss of the
  // canvas's content.
  quorvant_page_watch__deps: ["$QuorvantPage"],
  quorvant_page_watch: function (handle) {
    var first = QuorvantPage.window === 0 && !QuorvantPage.watched;
    QuorvantPage.window = handle;
    if (!first) return;
    QuorvantPage.watched = true;
    var report = function (callback) {
      return function () {
        if (QuorvantPage.window !== 0) callback(QuorvantPage.window);
      };
    };
    var changed = report(_quorvant_web_viewport_changed);
    new ResizeObserver(changed).observe(QuorvantPage.byId("viewport"));
    window.addEventListener("resize", changed);
    // A media query that matches only the present ratio tells when it changes.
    var watchRatio = function () {
      var query = window.matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
      query.addEventListener(
        "change",
        function () {
          watchRatio();
          changed();
        },
        { once: true }
      );
    };
    watchRatio();
    // The browser counts the device pixels a box covers itself; when the
    // canvas has another number of pixels, it is given them at the next
    // screen update.
    var canvas = QuorvantPage.byId("canvas");
    new ResizeObserver(function (entries) {
      var entry = entries[entries.length - 1];
      if (!entry.devicePixelContentBoxSize) return;
      var device = entry.devicePixelContentBoxSize[0];
      var css = entry.contentBoxSize[0];
      QuorvantPage.canvasBox = {
        width: css.inlineSize,
        height: css.blockSize,
        deviceWidth: device.inlineSize,
        deviceHeight: device.blockSize,
      };
      if (canvas.width !== device.inlineSize || canvas.height !== device.blockSize) {
        window.requestAnimationFrame(QuorvantPage.screenUpdate);
      }
    }).observe(canvas, { box: "device-pixel-content-box" });
    canvas.addEventListener("contextrestored", report(_quorvant_web_content_lost));
    QuorvantPage.screenUpdate = report(_quorvant_web_screen_update);
  },

  quorvant_page_viewport_width__deps: ["$QuorvantPage"],
  quorvant_page_viewport_width: function () {
    return QuorvantPage.viewport().width;
  },

  quorvant_page_viewport_height__deps: ["$QuorvantPage"],
  quorvant_page_viewport_height: function () {
    return QuorvantPage.viewport().height;
  },

  quorvant_page_scale: function () {
    return window.devicePixelRatio || 1;
  },

  quorvant_page_set_title: function (text) {
    document.title = UTF8ToString(text);
  },

  quorvant_page_show_client__deps: ["$QuorvantPage"],
  quorvant_page_show_client: function (show) {
    QuorvantPage.byId("client").hidden = !show;
  },

  // The client area's size in CSS pixels: the canvas shows it whole.
  quorvant_page_set_client_size__deps: ["$QuorvantPage"],
  quorvant_page_set_client_size: function (width, height) {
    var client = QuorvantPage.byId("client");
    client.style.width = width + "px";
    client.style.height = height + "px";
    QuorvantPage.byId("canvas").style.width = width + "px";
    QuorvantPage.byId("canvas").style.height = height + "px";
  },

  // Gives the canvas as many pixels as its box covers device pixels on the
  // screen, as the browser counts them; width x height (the program's count)
  // while the browser has not laid the box out at its present size, or counts
  // what is no device pixel (an emulated ratio in developer tools reports CSS
  // pixels). True when that changed the canvas's size, which empties it.
  quorvant_page_size_canvas__deps: ["$QuorvantPage"],
  quorvant_page_size_canvas: function (width, height) {
    var canvas = QuorvantPage.byId("canvas");
    var box = QuorvantPage.canvasBox;
    var ratio = window.devicePixelRatio || 1;
    if (
      box !== null &&
      box.width === canvas.clientWidth &&
      box.height === canvas.clientHeight &&
      Math.abs(box.deviceWidth - box.width * ratio) <= 1 &&
      Math.abs(box.deviceHeight - box.height * ratio) <= 1
    ) {
      width = box.deviceWidth;
      height = box.deviceHeight;
    }
    if (canvas.width === width && canvas.height === height) return 0;
    canvas.width = width;
    canvas.height = height;
    return 1;
  },

  // Calls the window back before the browser's next frame.
  quorvant_page_request_frame__deps: ["$QuorvantPage"],
  quorvant_page_request_frame: function () {
    window.requestAnimationFrame(QuorvantPage.screenUpdate);
  },

  // Copies the width x height pixels at column x of `height` rows of `stride`
  // RGBA pixels, starting at `rows`, to the canvas at device pixel (x, y). The
  // rows are shown to the canvas in place, without a copy.
  quorvant_page_put_pixels__deps: ["$QuorvantPage"],
  quorvant_page_put_pixels: function (rows, stride, x, y, width, height) {
    var canvas = QuorvantPage.byId("canvas");
    var context = canvas.getContext("2d", { alpha: false });
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rows, stride * height * 4);
    context.putImageData(new ImageData(bytes, stride, height), 0, y, x, 0, width, height);
    if (!QuorvantPage.firstFrame) {
      QuorvantPage.firstFrame = true;
      // When the scene first reached the screen, for anyone measuring.
      performance.mark("quorvant-first-frame");
    }
  },

  // A new element for a control: 0 a panel, 1 a button, 2 a status bar. It is
  // placed in the element `parent`, or in the client area when that is 0. A
  // button's clicks are reported to `handle`.
  quorvant_page_create_element__deps: ["$QuorvantPage"],
  quorvant_page_create_element: function (kind, parent, handle) {
    var element;
    if (kind === 1) {
      element = document.createElement("button");
      element.type = "button";
      element.className = "control button";
      element.addEventListener("click", function () {
        _quorvant_web_clicked(handle);
      });
    } else {
      element = document.createElement("div");
      element.className = kind === 0 ? "control panel" : "control statusbar";
    }
    var id = QuorvantPage.nextElement++;
    QuorvantPage.elements[id] = element;
    var container = parent === 0 ? QuorvantPage.byId("client") : QuorvantPage.elements[parent];
    container.appendChild(element);
    return id;
  },

  quorvant_page_destroy_element__deps: ["$QuorvantPage"],
  quorvant_page_destroy_element: function (id) {
    var element = QuorvantPage.elements[id];
    delete QuorvantPage.elements[id];
    if (element) element.remove();
  },

  quorvant_page_place_element__deps: ["$QuorvantPage"],
  quorvant_page_place_element: function (id, left, top, width, height) {
    var style = QuorvantPage.elements[id].style;
    style.left = left + "px";
    style.top = top + "px";
    style.width = width + "px";
    style.height = height + "px";
  },

  quorvant_page_set_element_text__deps: ["$QuorvantPage"],
  quorvant_page_set_element_text: function (id, text) {
    QuorvantPage.elements[id].textContent = UTF8ToString(text);
  },

  quorvant_page_set_element_color__deps: ["$QuorvantPage"],
  quorvant_page_set_element_color: function (id, r, g, b) {
    QuorvantPage.elements[id].style.backgroundColor = QuorvantPage.cssColor(r, g, b);
  },

  // The fields of a status bar: `count` widths and UTF-8 texts.
  quorvant_page_set_status_fields__deps: ["$QuorvantPage"],
  quorvant_page_set_status_fields: function (id, count, widths, texts) {
    var bar = QuorvantPage.elements[id];
    bar.replaceChildren();
    for (var i = 0; i < count; ++i) {
      var field = document.createElement("span");
      field.style.width = HEAP32[(widths >> 2) + i] + "px";
      field.textContent = UTF8ToString(HEAP32[(texts >> 2) + i]);
      bar.appendChild(field);
    }
  },

  // Moves the element behind its siblings; done for each in turn, this puts
  // them in the order Tab moves through them.
  quorvant_page_move_element_last__deps: ["$QuorvantPage"],
  quorvant_page_move_element_last: function (id) {
    var element = QuorvantPage.elements[id];
    element.parentNode.appendChild(element);
  },

  // Keyboard focus to the first button of the page, as a window gives it to
  // its first control when it is shown.
  quorvant_page_focus_first_button__deps: ["$QuorvantPage"],
  quorvant_page_focus_first_button: function () {
    var button = QuorvantPage.byId("client").querySelector("button");
    if (button) button.focus({ preventScroll: true });
  },

  // A control's description for screen readers, and its tooltip.
  quorvant_page_set_element_description__deps: ["$QuorvantPage"],
  quorvant_page_set_element_description: function (id, text) {
    var element = QuorvantPage.elements[id];
    var description = UTF8ToString(text);
    if (description === "") {
      element.removeAttribute("aria-description");
      element.removeAttribute("title");
    } else {
      element.setAttribute("aria-description", description);
      element.title = description;
    }
  },

  // The canvas is an image whose label says what the machine shows.
  quorvant_page_set_client_label__deps: ["$QuorvantPage"],
  quorvant_page_set_client_label: function (text) {
    QuorvantPage.byId("canvas").setAttribute("aria-label", UTF8ToString(text));
  },

  // The live region speaks what it is given; the same text twice in a row is
  // made to differ by a no-break space, or it would not be spoken again.
  quorvant_page_announce__deps: ["$QuorvantPage"],
  quorvant_page_announce: function (text) {
    var region = QuorvantPage.byId("announcement");
    var sentence = UTF8ToString(text);
    region.textContent = region.textContent === sentence ? sentence + "\u00a0" : sentence;
  },

  quorvant_page_set_control_font__deps: ["$QuorvantPage"],
  quorvant_page_set_control_font: function (family, pixels) {
    var client = QuorvantPage.byId("client");
    client.style.setProperty("--control-font", pixels + "px " + UTF8ToString(family));
  },

  // Calls the timer `handle` back every `interval` milliseconds; returns what
  // stops it, or 0 when the browser gives no timer.
  quorvant_page_start_timer: function (handle, interval) {
    try {
      var id = window.setInterval(function () {
        _quorvant_web_timer(handle);
      }, interval);
      return typeof id === "number" && id > 0 ? id : 0;
    } catch (error) {
      return 0;
    }
  },

  quorvant_page_stop_timer: function (id) {
    window.clearInterval(id);
  },

  quorvant_page_face_metrics__deps: ["$QuorvantPage"],
  quorvant_page_face_metrics: function (families, pixelSize, metrics) {
    var measured = QuorvantPage.text(pixelSize, UTF8ToString(families)).measureText("x");
    HEAP32[metrics >> 2] = Math.round(measured.fontBoundingBoxAscent);
    HEAP32[(metrics >> 2) + 1] = Math.round(measured.fontBoundingBoxDescent);
  },

  // Renders one glyph at pixelSize x ratio device pixels with a pixel's margin
  // round its ink, and keeps the coverage (the alpha of black text on a
  // transparent canvas). A glyph whose mask would hold more than mostPixels
  // pixels has no ink.
  quorvant_page_render_glyph__deps: ["$QuorvantPage"],
  quorvant_page_render_glyph: function (families, pixelSize, ratio, codePoint, mostPixels, box) {
    var family = UTF8ToString(families);
    var valid = codePoint >= 0 && codePoint <= 0x10ffff;
    var text = String.fromCodePoint(valid ? codePoint : 0xfffd);
    var advance = Math.round(QuorvantPage.text(pixelSize, family).measureText(text).width);
    var ink = QuorvantPage.text(pixelSize * ratio, family).measureText(text);
    var left = Math.ceil(ink.actualBoundingBoxLeft) + 1;
    var up = Math.ceil(ink.actualBoundingBoxAscent) + 1;
    var width = left + Math.ceil(ink.actualBoundingBoxRight) + 1;
    var height = up + Math.ceil(ink.actualBoundingBoxDescent) + 1;
    var blank = !(width > 2 && height > 2 && width * height <= mostPixels);
    var out = [blank ? 0 : -left, blank ? 0 : -up, blank ? 0 : width, blank ? 0 : height, advance];
    HEAP32.set(out, box >> 2);
    QuorvantPage.coverage = null;
    if (blank) return;
    var context = new OffscreenCanvas(width, height).getContext("2d", { willReadFrequently: true });
    context.font = QuorvantPage.text(pixelSize * ratio, family).font;
    context.fillStyle = "#000000";
    context.fillText(text, left, up);
    var rgba = context.getImageData(0, 0, width, height).data;
    var coverage = new Uint8Array(width * height);
    for (var i = 0; i < coverage.length; ++i) coverage[i] = rgba[i * 4 + 3];
    QuorvantPage.coverage = coverage;
  },

  quorvant_page_glyph_coverage__deps: ["$QuorvantPage"],
  quorvant_page_glyph_coverage: function (coverage) {
    if (QuorvantPage.coverage !== null) HEAPU8.set(QuorvantPage.coverage, coverage);
  },

  // Words from the catalogue that page_start.js loaded for the page's
  // language; the last one found waits here to be taken.
  quorvant_page_translate__deps: ["$QuorvantPage"],
  quorvant_page_translate: function (english, plural, count) {
    var word = quorvantLookup(UTF8ToString(english), plural ? UTF8ToString(plural) : undefined,
                              count);
    if (word === null) return -1;
    QuorvantPage.word = word;
    return lengthBytesUTF8(word);
  },

  quorvant_page_take_word__deps: ["$QuorvantPage"],
  quorvant_page_take_word: function (word, size) {
    stringToUTF8(QuorvantPage.word, word, size);
  },

  // The modal message box, one at a time; its closing, by OK or Escape, is
  // reported to `backend`.
  quorvant_page_show_message__deps: ["$QuorvantPage"],
  quorvant_page_show_message: function (backend, caption, text) {
    var dialog = QuorvantPage.byId("message");
    var focusBefore = document.activeElement;
    QuorvantPage.byId("message-caption").textContent = UTF8ToString(caption);
    QuorvantPage.byId("message-text").textContent = UTF8ToString(text);
    QuorvantPage.byId("message-ok").textContent = quorvantWord("OK");
    dialog.addEventListener(
      "close",
      function () {
        // The focus goes back to where it was before the box took it.
        if (focusBefore && focusBefore.isConnected) focusBefore.focus({ preventScroll: true });
        _quorvant_web_message_closed(backend);
      },
      { once: true }
    );
    dialog.showModal();
  },
});
