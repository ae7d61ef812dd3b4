// The key of a key press as a hotkey key name, or null when the native hotkey
// table has no such key.

const namedKeys = new Set(["Insert", "Delete", "Home", "End", "PageUp", "PageDown"]);

export function hotkeyKeyName(key: string): string | null {
  if (/^F([1-9]|1[0-2])$/.test(key) || namedKeys.has(key)) return key;
  if (/^[A-Za-z0-9]$/.test(key)) return key.toUpperCase();
  return null;
}
