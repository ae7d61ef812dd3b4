import { describe, expect, it, vi } from "vitest";
import { fireEvent, render, screen } from "@testing-library/preact";
import { HotkeyBox } from "./HotkeyBox";

function renderBox(value: string | null) {
  const onChange = vi.fn();
  const rendered = render(<HotkeyBox value={value} onChange={onChange} />);
  return { ...rendered, onChange };
}

const key = (key: string, mods: Record<string, boolean> = {}) =>
  fireEvent.keyDown(window, { key, ...mods });

describe("HotkeyBox idle", () => {
  it("shows a dash and Set without a hotkey", () => {
    const { container } = renderBox(null);
    expect(container.querySelector(".hotkey-box .hotkey-value")?.textContent).toBe("—");
    expect([...container.querySelectorAll(".hotkey-btn")].map((b) => b.textContent)).toEqual([
      "Set",
    ]);
  });

  it("shows the hotkey with Change and a clear button", () => {
    const { container, onChange } = renderBox("Ctrl+F5");
    expect(container.querySelector(".hotkey-value")?.textContent).toBe("Ctrl+F5");
    expect([...container.querySelectorAll(".hotkey-btn")].map((b) => b.textContent)).toEqual([
      "Change",
      "✕",
    ]);
    fireEvent.click(container.querySelector(".hotkey-btn-clear")!);
    expect(onChange).toHaveBeenCalledWith(null);
  });
});

describe("HotkeyBox capture", () => {
  function capture(value: string | null = null) {
    const box = renderBox(value);
    fireEvent.click(screen.getByText(value ? "Change" : "Set"));
    return box;
  }

  it("asks for a key while capturing", () => {
    const { container } = capture();
    expect(container.querySelector(".hotkey-box")).toBeNull();
    expect(container.querySelector(".hotkey-recording-box")?.textContent).toBe(
      "Press a key… (Esc to cancel)",
    );
    expect(container.querySelector(".hotkey-hint")?.textContent).toBe("(Esc to cancel)");
  });

  it.each<[string, string, Record<string, boolean>]>([
    ["Ctrl+Shift+K", "K", { ctrlKey: true, shiftKey: true }],
    ["Alt+F5", "F5", { altKey: true }],
    ["A", "a", { metaKey: true }],
    ["Ctrl+Alt+PageDown", "PageDown", { ctrlKey: true, altKey: true }],
    ["7", "7", {}],
  ])("takes %s", (text, pressed, mods) => {
    const { onChange, container } = capture();
    key(pressed, mods);
    expect(onChange.mock.calls).toEqual([[text]]);
    expect(container.querySelector(".hotkey-box")).not.toBeNull();
  });

  it("goes on past modifiers alone, F13 and a shifted digit", () => {
    const { onChange, container } = capture();
    key("Control", { ctrlKey: true });
    key("Shift", { shiftKey: true });
    key("Alt", { altKey: true });
    key("Meta", { metaKey: true });
    key("F13");
    key("!", { shiftKey: true });
    expect(onChange).not.toHaveBeenCalled();
    expect(container.querySelector(".hotkey-recording-box")).not.toBeNull();
    key("F2", { shiftKey: true });
    expect(onChange.mock.calls).toEqual([["Shift+F2"]]);
  });

  it("ends on Escape and changes nothing", () => {
    const { onChange, container } = capture("F6");
    key("Escape");
    expect(onChange).not.toHaveBeenCalled();
    expect(container.querySelector(".hotkey-value")?.textContent).toBe("F6");
    key("K");
    expect(onChange).not.toHaveBeenCalled();
  });

  it("keeps every press from the rest of the page while it lasts", () => {
    const others = vi.fn();
    const field = document.createElement("input");
    document.body.append(field);
    field.addEventListener("keydown", others);
    window.addEventListener("keydown", others);
    try {
      const { onChange } = capture();
      const shift = new KeyboardEvent("keydown", { key: "Shift", bubbles: true, cancelable: true });
      field.dispatchEvent(shift);
      expect(shift.defaultPrevented).toBe(true);
      const k = new KeyboardEvent("keydown", {
        key: "k",
        ctrlKey: true,
        bubbles: true,
        cancelable: true,
      });
      field.dispatchEvent(k);
      expect(k.defaultPrevented).toBe(true);
      expect(onChange.mock.calls).toEqual([["Ctrl+K"]]);
      expect(others).not.toHaveBeenCalled();
      // Once the capture is over, presses go their way again.
      field.dispatchEvent(new KeyboardEvent("keydown", { key: "k", bubbles: true }));
      expect(others).toHaveBeenCalledTimes(2);
    } finally {
      window.removeEventListener("keydown", others);
      field.remove();
    }
  });
});
