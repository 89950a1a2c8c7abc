/*
 * Builds the JavaScript through which the page calls the host and gets called back. The token is
 * written into a fixed template; once running, the script wraps the web view's message handler in
 * `invoke` and keeps callbacks in a map under rising ids, which `runCallback` looks up when data
 * arrives. A second run in the same window returns at once.
 */
#include "bridge_script.h"

#include <nlohmann/json.hpp>

namespace quillane::host {

namespace {

constexpr char const* script = R"JS((() => {
  'use strict';
  if (window.__quillaneHost) return;
  const token = __TOKEN__;
  // Taken now, before any page script runs, so that the page cannot swap the channel under the bridge.
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.host;
  const post = handler ? handler.postMessage.bind(handler) : null;
  const callbacks = new Map();
  let nextCallback = 1;

  // A refused call rejects with the host's sentence itself, a plain string: WebKit hands the page an
  // Error wrapping it, and the host's commands promise the words alone.
  function invoke(cmd, args) {
    return new Promise((resolve) => {
      if (!post) throw new Error('The host bridge is not available.');
      resolve(post({ token, cmd, args: args === undefined ? {} : args }));
    }).catch((error) => {
      throw error instanceof Error ? error.message : String(error);
    });
  }

  function transformCallback(callback, once = false) {
    const id = nextCallback++;
    callbacks.set(id, { callback, once });
    return id;
  }

  function unregisterCallback(id) {
    callbacks.delete(id);
  }

  // The host calls this to deliver events; one listener's failure must not stop the others.
  function runCallback(id, data) {
    const entry = callbacks.get(id);
    if (!entry) return;
    if (entry.once) callbacks.delete(id);
    try {
      entry.callback(data);
    } catch (error) {
      queueMicrotask(() => { throw error; });
    }
  }

  Object.defineProperty(window, '__quillaneHost', {
    value: Object.freeze({ invoke, transformCallback, unregisterCallback, runCallback }),
    enumerable: false,
    writable: false,
    configurable: false,
  });
})();
)JS";

}

std::string bridge_script(std::string_view ipc_token)
{
    std::string out = script;
    std::string const placeholder = "__TOKEN__";
    // Dumping the token as JSON yields a quoted, escaped string literal, which is why the template
    // has no quotes around the placeholder. The placeholder must stay in the template: without it
    // `find` returns npos and `replace` throws std::out_of_range.
    out.replace(out.find(placeholder), placeholder.size(), nlohmann::json(std::string(ipc_token)).dump());
    return out;
}

}
