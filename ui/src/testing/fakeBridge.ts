// A bridge for tests: answers commands from a table of replies, records every
// call, and lets a test emit native events to the page's listeners.

import type { Bridge, EventHandler } from "../bridge";

export interface Call {
  cmd: string;
  args: Record<string, unknown>;
}

export type Reply = unknown | ((args: Record<string, unknown>) => unknown);

export interface FakeBridge extends Bridge {
  calls: Call[];
  // The reply to a command: a value, or a function of the arguments. A thrown
  // text (or a rejected promise) becomes the command's error text.
  reply(cmd: string, reply: Reply): void;
  fail(cmd: string, error: string): void;
  // A command whose reply the test hands over later.
  hold(cmd: string): { resolve(value?: unknown): void; reject(error: string): void };
  emit(event: string, payload: unknown): void;
  listeners(event: string): number;
  unlistened: string[];
}

export function createFakeBridge(): FakeBridge {
  const replies = new Map<string, Reply>();
  const subscribed = new Map<string, Set<EventHandler>>();
  let nextId = 1;

  const bridge: FakeBridge = {
    calls: [],
    unlistened: [],
    reply(cmd, reply) {
      replies.set(cmd, reply);
    },
    fail(cmd, error) {
      replies.set(cmd, () => {
        throw error;
      });
    },
    hold(cmd) {
      let settle!: { resolve(value?: unknown): void; reject(error: string): void };
      replies.set(
        cmd,
        () =>
          new Promise((resolve, reject) => {
            settle = { resolve: (v) => resolve(v ?? null), reject };
          }),
      );
      return {
        resolve: (v) => settle.resolve(v),
        reject: (e) => settle.reject(e),
      };
    },
    async invoke<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
      bridge.calls.push({ cmd, args });
      if (!replies.has(cmd)) return null as T;
      const reply = replies.get(cmd);
      const value = typeof reply === "function" ? await reply(args) : reply;
      // Commands answer with JSON text: hand each caller a fresh copy.
      return (value === undefined ? null : JSON.parse(JSON.stringify(value))) as T;
    },
    async listen(event, handler) {
      const set = subscribed.get(event) ?? new Set<EventHandler>();
      subscribed.set(event, set);
      set.add(handler as EventHandler);
      return () => {
        set.delete(handler as EventHandler);
        bridge.unlistened.push(event);
      };
    },
    emit(event, payload) {
      const id = nextId++;
      for (const handler of [...(subscribed.get(event) ?? [])]) handler({ event, id, payload });
    },
    listeners(event) {
      return subscribed.get(event)?.size ?? 0;
    },
  };
  return bridge;
}
