// The page's only way to the native side: invoke a command, listen to an event.
// The shell answers postMessage with the command's compact JSON as a string,
// because WebKit's own value transfer loses the order of object keys.

export interface NativeEvent<T = unknown> {
  event: string;
  id: number;
  payload: T;
}

export type EventHandler<T = unknown> = (event: NativeEvent<T>) => void;
export type Unlisten = () => void;

export interface Bridge {
  invoke<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  listen<T = unknown>(event: string, handler: EventHandler<T>): Promise<Unlisten>;
}

interface IpcHandler {
  postMessage(message: { cmd: string; args: string }): Promise<unknown>;
}

declare global {
  interface Window {
    webkit?: { messageHandlers?: { ipc?: IpcHandler } };
    __quillonEvent?: (handler: number, event: NativeEvent) => void;
  }
}

function ipc(): IpcHandler {
  const handler = window.webkit?.messageHandlers?.ipc;
  if (!handler) throw "The native side is not available";
  return handler;
}

// A rejection carries the plain error text, as the native side wrote it.
function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return String(error);
}

async function post(cmd: string, args: Record<string, unknown>): Promise<unknown> {
  let reply: unknown;
  try {
    // As JSON text: WebKit copies an object member by member, which takes
    // seconds for a recorded profile, and a text in well under one.
    reply = await ipc().postMessage({ cmd, args: JSON.stringify(args) });
  } catch (error) {
    throw errorText(error);
  }
  if (typeof reply !== "string") return reply ?? null;
  return JSON.parse(reply);
}

const handlers = new Map<number, EventHandler>();
let nextHandler = 1;

function deliver(handler: number, event: NativeEvent): void {
  handlers.get(handler)?.(event);
}

export function invoke<T = unknown>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  return post(cmd, args) as Promise<T>;
}

export async function listen<T = unknown>(
  event: string,
  handler: EventHandler<T>,
): Promise<Unlisten> {
  window.__quillonEvent = deliver;
  const number = nextHandler++;
  handlers.set(number, handler as EventHandler);
  let eventId: unknown;
  try {
    eventId = await post("plugin:event|listen", { event, handler: number });
  } catch (error) {
    handlers.delete(number);
    throw error;
  }
  return () => {
    if (!handlers.delete(number)) return;
    post("plugin:event|unlisten", { event, eventId }).catch(() => {});
  };
}

export const ipcBridge: Bridge = { invoke, listen };
