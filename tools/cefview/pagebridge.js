// What every page of a browser view finds in window.peltraCef:
//
//   peltraCef.call(funcName, param)      a page call; also call({funcName, param})
//   peltraCef.query(funcName, param)     a page query: a Promise settled with the
//                                        client's reply text (rejected with an
//                                        Error of that text when it failed)
//   peltraCef.onMessage(function (text)) texts the client sends to the page
//
// Calls and queries made before the channel is up wait for it. The client
// learns the page's address from the browser, never from the page.
(function () {
    if (window.peltraCef) {
        return;
    }
    var listeners = [];
    var pending = {};
    var nextQueryId = 1;
    var bridge = null;
    var waiting = [];

    function withBridge(fn) {
        if (bridge) {
            fn(bridge);
        } else {
            waiting.push(fn);
        }
    }

    function messageOf(funcName, param) {
        if (funcName !== null && typeof funcName === 'object') {
            var copy = {};
            for (var key in funcName) {
                copy[key] = funcName[key];
            }
            return copy;
        }
        return { funcName: String(funcName), param: param === undefined ? {} : param };
    }

    window.peltraCef = {
        call: function (funcName, param) {
            var text = JSON.stringify(messageOf(funcName, param));
            withBridge(function (b) { b.call(text); });
        },
        query: function (funcName, param) {
            var message = messageOf(funcName, param);
            var id = nextQueryId++;
            message.queryId = id;
            var text = JSON.stringify(message);
            return new Promise(function (resolve, reject) {
                pending[id] = { resolve: resolve, reject: reject };
                withBridge(function (b) { b.query(text); });
            });
        },
        onMessage: function (callback) {
            if (typeof callback === 'function') {
                listeners.push(callback);
            }
        }
    };

    function start() {
        new QWebChannel(qt.webChannelTransport, function (channel) {
            var b = channel.objects.peltraCef;
            b.deliver.connect(function (text) {
                listeners.slice().forEach(function (callback) {
                    try {
                        callback(text);
                    } catch (e) {
                        console.error(e);
                    }
                });
            });
            b.settle.connect(function (id, text, success) {
                var p = pending[id];
                if (!p) {
                    return;
                }
                delete pending[id];
                if (success) {
                    p.resolve(text);
                } else {
                    p.reject(new Error(text));
                }
            });
            bridge = b;
            waiting.splice(0).forEach(function (fn) { fn(b); });
            b.ready();
        });
    }

    // The channel's transport normally exists already; give it a moment when not.
    var tries = 0;
    (function tryStart() {
        if (typeof qt !== 'undefined' && qt.webChannelTransport) {
            start();
        } else if (tries++ < 500) {
            setTimeout(tryStart, 10);
        }
    })();
})();
