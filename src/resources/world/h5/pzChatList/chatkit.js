// Shared by the room's chat pages: the bridge to the client, lines, clickable
// names and the one field drawn as markup. The client pushes one JSON item
// per message through the web channel ("content".CppToJs); clicks go back as
// JSON messages ("content".JsToCpp).
var chatkit = (function () {
  var content = null;
  var list = null;
  var MAX_LINES = 200;
  // Markup the notices may use; everything else is dropped or shown as text.
  var TAGS = { FONT: 1, SPAN: 1, DIV: 1, B: 1, I: 1, U: 1, BR: 1, P: 1, IMG: 1 };
  var ATTRS = { color: 1, style: 1, width: 1, height: 1, src: 1, 'class': 1 };

  function post(message) { if (content) { content.JsToCpp(JSON.stringify(message)); } }

  function str(value) { return value === undefined || value === null ? '' : String(value); }

  function safeUrl(url) { return /^(https?:)?\/\//i.test(url) || /^\/[^\/]/.test(url); }

  function safeStyle(style) { return !/url\s*\(|expression|javascript:|@import/i.test(style); }

  // Copies the allowed part of a parsed fragment: known tags with known
  // attributes, text as text; scripts, handlers and links go.
  function clean(node, into) {
    Array.prototype.forEach.call(node.childNodes, function (child) {
      if (child.nodeType === 3) {
        into.appendChild(document.createTextNode(child.nodeValue));
      } else if (child.nodeType === 1) {
        if (!TAGS[child.tagName]) {
          if (child.tagName !== 'SCRIPT' && child.tagName !== 'STYLE') { clean(child, into); }
          return;
        }
        var copy = document.createElement(child.tagName);
        Array.prototype.forEach.call(child.attributes, function (a) {
          var name = a.name.toLowerCase();
          if (!ATTRS[name]) { return; }
          if (name === 'src' && !safeUrl(a.value)) { return; }
          if (name === 'style' && !safeStyle(a.value)) { return; }
          copy.setAttribute(name, a.value);
        });
        if (copy.tagName === 'IMG' && !copy.getAttribute('src')) { return; }
        clean(child, copy);
        into.appendChild(copy);
      }
    });
    return into;
  }

  // Most texts hold no markup, no entity and nothing the parser would change:
  // they are shown as they are, without parsing a fragment for them (each
  // parse leaves the page's heap garbage to collect, line after line).
  function parsedAsItself(text) { return !/[<&\r\0]/.test(text); }

  // A server text drawn as markup, cleaned.
  function markup(html) {
    var text = str(html);
    var span = document.createElement('span');
    span.className = 'markup';
    if (parsedAsItself(text)) {
      if (text) { span.appendChild(document.createTextNode(text)); }
      return span;
    }
    var t = document.createElement('template');
    t.innerHTML = text;
    return clean(t.content, span);
  }

  // A field shown as text: any markup in it is reduced to its text.
  function plain(html) {
    var text = str(html);
    if (parsedAsItself(text)) { return text; }
    var t = document.createElement('template');
    t.innerHTML = text;
    return t.content.textContent;
  }

  function span(text, cls, onclick) {
    var s = document.createElement('span');
    s.textContent = str(text);
    if (cls) { s.className = cls; }
    if (onclick) { s.onclick = onclick; }
    return s;
  }

  // A user's name: a click opens the user's card in the client; a right click
  // asks the client for the sender's menu (menuKind 1 or 2) when one is given.
  function user(id, name, menuKind) {
    var s = span(str(name) || str(id), 'name', function () { post({ publicAction: 1, userId: str(id) }); });
    if (menuKind) {
      s.oncontextmenu = function (e) {
        e.preventDefault();
        post({ contextMenu: menuKind, userId: str(id), userName: str(name) });
      };
    }
    return s;
  }

  function img(url, cls) {
    if (!url || !safeUrl(str(url))) { return null; }
    var i = document.createElement('img');
    i.src = str(url);
    i.className = cls || 'icon';
    i.onerror = function () { i.remove(); };
    return i;
  }

  function add(parts, cls) {
    var line = document.createElement('div');
    line.className = 'line' + (cls ? ' ' + cls : '');
    parts.forEach(function (p) {
      if (p === null || p === undefined) { return; }
      line.appendChild(typeof p === 'string' ? document.createTextNode(p) : p);
    });
    // The page follows new lines only while the reader is at its end: one
    // who scrolled back to read (or to click a name) keeps the place. (When
    // the oldest lines make room, the engine's scroll anchoring keeps the
    // lines in view where they are.)
    var root = document.scrollingElement || document.documentElement;
    var following = root.scrollTop + window.innerHeight >= root.scrollHeight - 8;
    list.appendChild(line);
    while (list.childNodes.length > MAX_LINES) { list.removeChild(list.firstChild); }
    if (following) { window.scrollTo(0, root.scrollHeight); }
    return line;
  }

  function clear() { list.innerHTML = ''; }

  function start(show) {
    list = document.getElementById('list');
    if (!(window.qt && window.QWebChannel)) { return; }
    new QWebChannel(qt.webChannelTransport, function (channel) {
      content = channel.objects.content;
      content.CppToJs.connect(function (text) {
        var item = null;
        try { item = JSON.parse(text); } catch (e) { return; }
        if (item && typeof item.type === 'number') { show(item); }
      });
    });
  }

  return { post: post, str: str, plain: plain, markup: markup, span: span, user: user, img: img, add: add, clear: clear,
           start: start };
})();
