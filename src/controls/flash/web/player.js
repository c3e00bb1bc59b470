// The movie page: one Ruffle player at a time, driven by the Lectern player
// through the web channel object "bridge".
"use strict";

// Qt 6.4's fetch() refuses custom schemes: requests for them go through
// XMLHttpRequest, and nothing leaves for the network.
(function () {
  window.fetch = function (input, init) {
    const url = typeof input === "string" ? input : (input && input.url) || String(input);
    const method = (init && init.method) || (input && input.method) || "GET";
    return new Promise(function (resolve, reject) {
      if (!url.startsWith("lectern:")) {
        reject(new TypeError("Blocked: " + url));
        return;
      }
      const request = new XMLHttpRequest();
      request.open(method, url);
      request.responseType = "arraybuffer";
      request.onload = function () {
        const status = request.status >= 200 && request.status < 600 ? request.status : 200;
        const response = new Response(request.response, {
          status: status,
          headers: { "Content-Type": request.getResponseHeader("Content-Type") || "application/octet-stream" },
        });
        Object.defineProperty(response, "url", { value: url });
        resolve(response);
      };
      request.onerror = function () { reject(new TypeError("Failed to load " + url)); };
      request.send();
    });
  };
})();

window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
  publicPath: "lectern://player/ruffle/",
  polyfills: false,
};

let bridge = null;
let player = null;

function hidePlayButton(element) {
  const root = element.shadowRoot;
  const button = root && root.getElementById("play-button");
  if (button)
    button.style.display = "none";
}

window.lecternLoad = function (url, play) {
  if (player) {
    player.remove();
    player = null;
  }
  const current = window.RufflePlayer.newest().createPlayer();
  player = current;
  document.body.appendChild(current);
  const api = current.ruffle();
  api.addFSCommandHandler(function (command, args) {
    if (player === current && bridge)
      bridge.command(String(command), String(args === undefined ? "" : args));
  });
  current.addEventListener("loadedmetadata", function () {
    const metadata = api.metadata;
    if (player === current && bridge && metadata)
      bridge.loaded(metadata.numFrames, metadata.frameRate);
    if (!play)
      hidePlayButton(current);
  });
  api.load({
    url: url,
    autoplay: play ? "on" : "off",
    allowScriptAccess: true,
    menu: false,
    contextMenu: "off",
    splashScreen: false,
    unmuteOverlay: "hidden",
    letterbox: "on",
    openUrlMode: "deny",
    allowNetworking: "all",
    warnOnUnsupportedContent: false,
    showSwfDownload: false,
    logLevel: "error",
  }).catch(function (error) {
    if (player === current && bridge)
      bridge.failed(String(error));
  });
  if (!play)
    hidePlayButton(current);
};

// Ruffle's player interface calls these suspend and resume.
window.lecternPlay = function () {
  if (player)
    player.ruffle().resume();
};

window.lecternPause = function () {
  if (player) {
    player.ruffle().suspend();
    hidePlayButton(player);
  }
};

// Ready once both the channel and Ruffle's script are there.
let channelBridge = null;
let pageLoaded = false;
function announce() {
  if (channelBridge && pageLoaded) {
    bridge = channelBridge;
    bridge.ready();
  }
}
new QWebChannel(qt.webChannelTransport, function (channel) {
  channelBridge = channel.objects.bridge;
  announce();
});
window.addEventListener("load", function () {
  pageLoaded = true;
  announce();
});
