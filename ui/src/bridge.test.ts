import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { invoke, listen } from "./bridge";

type Message = { cmd: string; args: string };
const parsed = (m: Message) => ({
  cmd: m.cmd,
  args: JSON.parse(m.args) as Record<string, unknown>,
});
let postMessage: ReturnType<typeof vi.fn<(m: Message) => Promise<unknown>>>;

beforeEach(() => {
  postMessage = vi.fn<(m: Message) => Promise<unknown>>();
  window.webkit = { messageHandlers: { ipc: { postMessage } } };
});

afterEach(() => {
  delete window.webkit;
});

describe("invoke", () => {
  it("posts the command with its arguments and parses the JSON text it gets back", async () => {
    postMessage.mockResolvedValue('{"b":1,"a":[true,null]}');
    const result = await invoke("delete_profile", { id: "x" });
    expect(postMessage).toHaveBeenCalledWith({ cmd: "delete_profile", args: '{"id":"x"}' });
    expect(result).toEqual({ b: 1, a: [true, null] });
    expect(Object.keys(result as object)).toEqual(["b", "a"]);
  });

  it("sends an empty object when the command takes no arguments", async () => {
    postMessage.mockResolvedValue("null");
    await expect(invoke("stop_macro")).resolves.toBeNull();
    expect(postMessage).toHaveBeenCalledWith({ cmd: "stop_macro", args: "{}" });
  });

  it("rejects with the plain error text", async () => {
    postMessage.mockRejectedValue(new Error("Profile not found"));
    await expect(invoke("start_macro", { id: "x" })).rejects.toBe("Profile not found");
  });

  it("rejects when the page runs outside the program", async () => {
    delete window.webkit;
    await expect(invoke("get_profiles")).rejects.toBe("The native side is not available");
  });
});

describe("listen", () => {
  it("delivers events to their own handler only and unlistens with the listener's id", async () => {
    postMessage.mockResolvedValueOnce("7").mockResolvedValueOnce("8");
    const first = vi.fn();
    const second = vi.fn();
    const stopFirst = await listen("macro_step", first);
    await listen("macro_paused", second);

    const [a, b] = postMessage.mock.calls.map(([m]) => parsed(m));
    expect(a.cmd).toBe("plugin:event|listen");
    expect(a.args.event).toBe("macro_step");
    expect(b.args.event).toBe("macro_paused");
    expect(a.args.handler).not.toBe(b.args.handler);

    window.__quillonEvent!(a.args.handler as number, { event: "macro_step", id: 7, payload: 3 });
    expect(first).toHaveBeenCalledWith({ event: "macro_step", id: 7, payload: 3 });
    expect(second).not.toHaveBeenCalled();

    // A handler number nobody holds is passed over.
    window.__quillonEvent!(9999, { event: "macro_step", id: 1, payload: 0 });

    postMessage.mockResolvedValueOnce("null");
    stopFirst();
    expect(parsed(postMessage.mock.lastCall![0])).toEqual({
      cmd: "plugin:event|unlisten",
      args: { event: "macro_step", eventId: 7 },
    });
    window.__quillonEvent!(a.args.handler as number, { event: "macro_step", id: 7, payload: 4 });
    expect(first).toHaveBeenCalledTimes(1);
  });

  it("rejects and keeps no handler when the shell refuses the subscription", async () => {
    postMessage.mockRejectedValueOnce(new Error("event.listen not allowed"));
    const handler = vi.fn();
    await expect(listen("macro_step", handler)).rejects.toBe("event.listen not allowed");
    const number = parsed(postMessage.mock.calls[0][0]).args.handler as number;
    window.__quillonEvent?.(number, { event: "macro_step", id: 1, payload: 0 });
    expect(handler).not.toHaveBeenCalled();
  });
});
