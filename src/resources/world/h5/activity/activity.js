// The activity pages' link to the client: post() hands a message to the
// page's web channel once it is up.
var content = null;
if (window.qt && window.QWebChannel) {
  new QWebChannel(qt.webChannelTransport, function (channel) { content = channel.objects.content; });
}
function post(message) { if (content) { content.JsToCpp(JSON.stringify(message)); } }
