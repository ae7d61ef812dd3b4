// The page of builds made without the real one (sanitizer builds): the bridge's two
// operations and the run status, so the shell can still be driven end to end.
const handlers = new Map();
let nextHandler = 1;

window.__quillonEvent = (handler, event) => {
  const fn = handlers.get(handler);
  if (fn) fn(event);
};

export async function invoke(cmd, args = {}) {
  const text = await window.webkit.messageHandlers.ipc.postMessage({ cmd, args });
  return JSON.parse(text);
}

export async function listen(event, fn) {
  const handler = nextHandler++;
  handlers.set(handler, fn);
  const eventId = await invoke("plugin:event|listen", { event, handler });
  return async () => {
    handlers.delete(handler);
    await invoke("plugin:event|unlisten", { event, eventId });
  };
}

const root = document.getElementById("root");
const status = document.createElement("pre");
status.id = "status";
root.append(status);
invoke("get_status").then(
  (s) => (status.textContent = JSON.stringify(s)),
  (e) => (status.textContent = String(e)),
);
