// The activity pages' link to the client: post() hands a message to the
// client through the bridge of the view that shows the page. The client's
// own page windows publish "content" on the page's web channel; the browser
// views of the browser-view process give window.peltraCef, which has its
// own channel and named calls (a second channel on its transport would take
// that channel's answers away).
var content = null;
if (!window.peltraCef && window.qt && window.QWebChannel) {
  new QWebChannel(qt.webChannelTransport, function (channel) { content = channel.objects.content; });
}
function post(message) {
  if (window.peltraCef) {
    if (message.action === 0) {
      peltraCef.call('closeWidget', {});
    } else if (message.action === 4 && message.url) {
      peltraCef.call('openUrlInPc', { strUrl: message.url, bHalf: !!message.half });
    }
    return;
  }
  if (content) { content.JsToCpp(JSON.stringify(message)); }
}
// Every activity page can be closed from its top-right corner, whatever
// window shows it and however far it is scrolled: a window without a close
// button of its own (the page popup of a half page, the dialog over the room,
// the browser-view popup) has no other way out at the top.
document.addEventListener('DOMContentLoaded', function () {
  var close = document.createElement('button');
  close.id = 'cornerClose';
  close.title = '关闭';
  close.textContent = '\u2715';
  close.onclick = function () { post({ action: 0 }); };
  document.body.appendChild(close);
});
