// The page's side of the web backend: the canvas, the pictures the browser rasterises from the
// game's SVGs, Web Audio, the page's storage, share and addresses. The game calls these from
// C++ (Browser.h); index.html sets up the page and passes it input.

mergeInto(LibraryManager.library, {
  $TamPage__deps: ['$stringToNewUTF8', 'free', 'tam_write_dump', 'tam_log_error'],
  // For the page's tests and benchmark: the game's state as the --dump file, and whether
  // every picture asked for so far has been read.
  $TamPage__postset: 'TamPage.attach();' +
      'Module["dumpState"] = function() { return _tam_write_dump() ? FS.readFile("/tmp/state.json", {encoding: "utf8"}) : null; };' +
      'Module["picturesPending"] = function() { let n = 0; for (const p of TamPage.pictures.values()) n += p.ready || p.failed ? 0 : 1; return n; };',
  $TamPage: {
    canvas: null,
    context: null,
    // One line at error level in the game's log.
    fault: function(text) {
      const line = stringToNewUTF8(text);
      _tam_log_error(line);
      _free(line);
    },

    // Made by attach(): the library keeps only plain values of this object.
    pictures: null,     // file -> {image, ready, failed}
    rasters: null,      // "file|width|height|tint" -> canvas
    rastersUsed: null,  // the keys of rasters drawn in this frame
    audio: null,
    sounds: null,       // file -> AudioBuffer, or null while it is decoded
    playing: null,      // source -> Set of AudioBufferSourceNode
    fingers: null,      // pointerId -> the game's finger
    master: null,
    masterVolume: 1,
    storageKey: 'tamborel',
    fontFamily: 'TamborelFont, "DejaVu Sans", sans-serif',


    // Takes the page's canvas and passes the game its input: every pointer a finger of its
    // own (the mouse is finger 0, touches and pens from 1 up), keys by the names scripts use.
    attach: function() {
      TamPage.pictures = new Map();
      TamPage.rasters = new Map();
      TamPage.rastersUsed = new Set();
      TamPage.sounds = new Map();
      TamPage.playing = new Map();
      TamPage.fingers = new Map();
      const canvas = Module['canvas'];
      TamPage.canvas = canvas;
      TamPage.context = canvas.getContext('2d');
      TamPage.fitCanvas();
      window.addEventListener('resize', TamPage.fitCanvas);
      window.addEventListener('orientationchange', TamPage.fitCanvas);
      const at = function(e) {
        const box = canvas.getBoundingClientRect();
        return [(e.clientX - box.left) * canvas.width / box.width,
                (e.clientY - box.top) * canvas.height / box.height];
      };
      canvas.addEventListener('pointerdown', function(e) {
        TamPage.unlockSound();
        let finger = 0;
        if (e.pointerType !== 'mouse') {
          const taken = new Set(TamPage.fingers.values());
          for (finger = 1; taken.has(finger); ++finger) {}
        }
        TamPage.fingers.set(e.pointerId, finger);
        canvas.setPointerCapture(e.pointerId);
        const p = at(e);
        Module['_tam_pointer'](0, finger, p[0], p[1]);
        e.preventDefault();
      });
      canvas.addEventListener('pointermove', function(e) {
        const finger = TamPage.fingers.get(e.pointerId);
        if (finger === undefined) return;
        const p = at(e);
        Module['_tam_pointer'](1, finger, p[0], p[1]);
        e.preventDefault();
      });
      const lift = function(e) {
        const finger = TamPage.fingers.get(e.pointerId);
        if (finger === undefined) return;
        TamPage.fingers.delete(e.pointerId);
        const p = at(e);
        Module['_tam_pointer'](2, finger, p[0], p[1]);
      };
      canvas.addEventListener('pointerup', lift);
      canvas.addEventListener('pointercancel', lift);
      document.addEventListener('visibilitychange', function() {
        if (document.hidden) {
          TamPage.fingers.clear();
          Module['_tam_release_all']();
        }
      });
      const named = {Escape: 'Escape', BrowserBack: 'Escape', ' ': 'Space', Enter: 'Enter',
                     Tab: 'Tab', Shift: 'Shift',
                     ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
                     F3: 'F3', F11: 'F11'};
      const key = function(e, down) {
        const name = named[e.key] || (/^[a-zA-Z0-9]$/.test(e.key) ? e.key.toUpperCase() : null);
        if (!name || e.ctrlKey || e.metaKey || e.altKey) return;
        if (down && e.repeat) return;
        if (down) TamPage.unlockSound();
        const text = stringToNewUTF8(name);
        Module['_tam_key'](text, down ? 1 : 0);
        _free(text);
        e.preventDefault();
      };
      window.addEventListener('keydown', (e) => key(e, true));
      window.addEventListener('keyup', (e) => key(e, false));
    },

    // The canvas fills the page at the display's real pixels; the game follows at its next frame.
    fitCanvas: function() {
      const ratio = window.devicePixelRatio || 1;
      const canvas = TamPage.canvas;
      canvas.width = Math.max(1, Math.round(window.innerWidth * ratio));
      canvas.height = Math.max(1, Math.round(window.innerHeight * ratio));
    },

    picture: function(file) {
      let entry = TamPage.pictures.get(file);
      if (entry) return entry;
      entry = {image: new Image(), ready: false, failed: false};
      TamPage.pictures.set(file, entry);
      try {
        const svg = FS.readFile(file);
        const url = URL.createObjectURL(new Blob([svg], {type: 'image/svg+xml'}));
        entry.image.onload = function() { entry.ready = true; };
        entry.image.onerror = function() {
          entry.failed = true;
          TamPage.fault('the browser cannot draw the picture ' + file + '; a placeholder shows instead');
        };
        entry.image.src = url;
      } catch (e) {
        entry.failed = true;
        TamPage.fault('no picture ' + file + '; a placeholder shows instead');
      }
      return entry;
    },

    // The picture rasterised at the size the game asks, tinted, kept while it is drawn.
    raster: function(file, width, height, r, g, b) {
      const tinted = r < 1 || g < 1 || b < 1;
      const key = file + '|' + width + '|' + height + (tinted ? '|' + r + ',' + g + ',' + b : '');
      let raster = TamPage.rasters.get(key);
      if (!raster) {
        const entry = TamPage.picture(file);
        if (!entry.ready) return entry.failed ? 'failed' : null;
        raster = document.createElement('canvas');
        raster.width = width;
        raster.height = height;
        const c = raster.getContext('2d');
        c.drawImage(entry.image, 0, 0, width, height);
        if (tinted) {
          c.globalCompositeOperation = 'multiply';
          c.fillStyle = TamPage.colour(r, g, b, 1);
          c.fillRect(0, 0, width, height);
          c.globalCompositeOperation = 'destination-in';
          c.drawImage(entry.image, 0, 0, width, height);
        }
        TamPage.rasters.set(key, raster);
      }
      TamPage.rastersUsed.add(key);
      return raster;
    },

    colour: function(r, g, b, a) {
      const channel = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
      return 'rgba(' + channel(r) + ',' + channel(g) + ',' + channel(b) + ',' + Math.min(1, Math.max(0, a)) + ')';
    },

    // Turns the context about (cx, cy) by `angle` degrees clockwise.
    turn: function(c, cx, cy, angle) {
      c.translate(cx, cy);
      c.rotate(angle * Math.PI / 180);
      c.translate(-cx, -cy);
    },

    lines: function(c, text, wrap) {
      const lines = [];
      for (const paragraph of text.split('\n')) {
        if (wrap <= 0) { lines.push(paragraph); continue; }
        let line = '';
        for (const word of paragraph.split(' ')) {
          const tried = line ? line + ' ' + word : word;
          if (line && c.measureText(tried).width > wrap) {
            lines.push(line);
            line = word;
          } else {
            line = tried;
          }
        }
        lines.push(line);
      }
      return lines;
    },

    unlockSound: function() {
      if (TamPage.audio) {
        if (TamPage.audio.state === 'suspended') TamPage.audio.resume();
        return;
      }
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      TamPage.audio = new Context();
      TamPage.master = TamPage.audio.createGain();
      TamPage.master.gain.value = TamPage.masterVolume;
      TamPage.master.connect(TamPage.audio.destination);
      // Decoding takes a moment: every sound is decoded now, so that the first of each plays.
      try {
        for (const name of FS.readdir('/assets/sounds')) {
          if (name.endsWith('.wav')) TamPage.sound('/assets/sounds/' + name);
        }
      } catch (e) {
        TamPage.fault('no sounds folder in the page; the game plays silently');
      }
    },

    sound: function(file) {
      if (TamPage.sounds.has(file)) return TamPage.sounds.get(file);
      TamPage.sounds.set(file, null);
      try {
        const bytes = FS.readFile(file);
        TamPage.audio.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
          .then((buffer) => TamPage.sounds.set(file, buffer))
          .catch(() => TamPage.fault('the browser cannot play the sound ' + file + '; it stays silent'));
      } catch (e) {
        TamPage.fault('no sound ' + file + '; it stays silent');
      }
      return null;
    },
  },

  tam_begin_frame__deps: ['$TamPage'],
  tam_begin_frame: function(r, g, b) {
    const c = TamPage.context;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    c.fillStyle = TamPage.colour(r, g, b, 1);
    c.fillRect(0, 0, TamPage.canvas.width, TamPage.canvas.height);
    // Rasters not drawn in the last frame go, as the desktop's cache lets them go.
    for (const key of TamPage.rasters.keys()) {
      if (!TamPage.rastersUsed.has(key)) TamPage.rasters.delete(key);
    }
    TamPage.rastersUsed.clear();
  },

  tam_draw_picture__deps: ['$TamPage'],
  tam_draw_picture: function(file, rw, rh, x, y, w, h, angle, px, py, flipX, flipY, r, g, b, a) {
    const c = TamPage.context;
    const raster = TamPage.raster(UTF8ToString(file), rw, rh, r, g, b);
    if (!raster) return false;
    c.save();
    TamPage.turn(c, x + px, y + py, angle);
    c.translate(x + w / 2, y + h / 2);
    c.scale(flipX ? -1 : 1, flipY ? -1 : 1);
    if (raster === 'failed') {
      c.fillStyle = '#ff00ff';
      c.fillRect(-w / 2, -h / 2, w, h);
    } else {
      c.globalAlpha = Math.min(1, a);
      c.drawImage(raster, -w / 2, -h / 2, w, h);
    }
    c.restore();
    return true;
  },

  tam_fill_rect__deps: ['$TamPage'],
  tam_fill_rect: function(x, y, w, h, angle, r, g, b, a) {
    const c = TamPage.context;
    c.save();
    TamPage.turn(c, x + w / 2, y + h / 2, angle);
    c.fillStyle = TamPage.colour(r, g, b, a);
    c.fillRect(x, y, w, h);
    c.restore();
  },

  tam_fill_dot__deps: ['$TamPage'],
  tam_fill_dot: function(x, y, d, r, g, b, a) {
    const c = TamPage.context;
    const glow = c.createRadialGradient(x, y, 0, x, y, d / 2);
    glow.addColorStop(0, TamPage.colour(r, g, b, a));
    glow.addColorStop(1, TamPage.colour(r, g, b, 0));
    c.fillStyle = glow;
    c.fillRect(x - d / 2, y - d / 2, d, d);
  },

  tam_draw_text__deps: ['$TamPage'],
  tam_draw_text: function(text, size, wrap, align, fromTop, x, y, w, h, angle, r, g, b, a) {
    if (size <= 0 || a <= 0) return;
    const c = TamPage.context;
    c.save();
    c.font = 'bold ' + size + 'px ' + TamPage.fontFamily;
    c.textBaseline = 'alphabetic';
    const lines = TamPage.lines(c, UTF8ToString(text), wrap);
    const lineHeight = size * 1.164;
    const total = lines.length * lineHeight;
    const top = fromTop ? y : Math.round(y + (h - total) / 2);
    TamPage.turn(c, x + w / 2, y + h / 2, angle);
    c.fillStyle = TamPage.colour(r, g, b, a);
    lines.forEach(function(line, i) {
      const width = c.measureText(line).width;
      const left = align === 0 ? x : align === 2 ? x + w - width : x + (w - width) / 2;
      c.fillText(line, Math.round(left), top + i * lineHeight + size * 0.928);
    });
    c.restore();
  },

  tam_text_width__deps: ['$TamPage'],
  tam_text_width: function(text, size) {
    const c = TamPage.context;
    c.save();
    c.font = 'bold ' + size + 'px ' + TamPage.fontFamily;
    const width = c.measureText(UTF8ToString(text)).width;
    c.restore();
    return width;
  },

  tam_canvas_width__deps: ['$TamPage'],
  tam_canvas_width: function() { return TamPage.canvas.width; },
  tam_canvas_height__deps: ['$TamPage'],
  tam_canvas_height: function() { return TamPage.canvas.height; },

  tam_play_sound__deps: ['$TamPage'],
  tam_play_sound: function(file, volume, source) {
    if (!TamPage.audio || TamPage.audio.state !== 'running') return;
    const buffer = TamPage.sound(UTF8ToString(file));
    if (!buffer) return;
    const node = TamPage.audio.createBufferSource();
    node.buffer = buffer;
    const gain = TamPage.audio.createGain();
    gain.gain.value = volume;
    node.connect(gain).connect(TamPage.master);
    let nodes = TamPage.playing.get(source);
    if (!nodes) TamPage.playing.set(source, nodes = new Set());
    nodes.add(node);
    node.onended = function() { nodes.delete(node); };
    node.start();
  },

  tam_stop_sounds__deps: ['$TamPage'],
  tam_stop_sounds: function(source) {
    const nodes = TamPage.playing.get(source);
    if (!nodes) return;
    for (const node of nodes) node.stop();
    nodes.clear();
  },

  tam_set_master_volume__deps: ['$TamPage'],
  tam_set_master_volume: function(volume) {
    TamPage.masterVolume = volume;
    if (TamPage.master) TamPage.master.gain.value = volume;
  },

  // All the settings under one key in one write: a reader sees the old or the new ones.
  tam_store_settings__deps: ['$TamPage'],
  tam_store_settings: function(text) {
    try {
      localStorage.setItem(TamPage.storageKey, UTF8ToString(text));
    } catch (e) {
      TamPage.fault('the page cannot keep the settings (' + e + '); they last until it closes');
    }
  },

  // The browser answers later: a refusal then is an error line (a player closing the share
  // sheet is not one).
  tam_share_text__deps: ['$TamPage'],
  tam_share_text: function(text) {
    const words = UTF8ToString(text);
    if (navigator.share) {
      navigator.share({text: words}).catch((e) => {
        if (e.name !== 'AbortError') TamPage.fault('the browser refused to share the text (' + e + ')');
      });
      return true;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(words).catch((e) => {
        TamPage.fault('the browser refused to copy the text (' + e + ')');
      });
      return true;
    }
    return false;
  },

  // A new tab that cannot reach back into the game's page (window.open then answers null).
  tam_open_address: function(address) {
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
    return true;
  },
});
