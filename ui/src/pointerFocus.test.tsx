import { afterEach, describe, expect, it } from "vitest";
import { fireEvent, render } from "@testing-library/preact";
import { keepPointerFromFocusing } from "./pointerFocus";
import { Toggle } from "./Toggle";

let release: (() => void) | null = null;
afterEach(() => {
  release?.();
  release = null;
});

function page() {
  release = keepPointerFromFocusing(document);
  let clicks = 0;
  const view = render(
    <div>
      <input class="field" />
      <button class="run" onClick={() => clicks++}>
        <span class="label">Run</span>
      </button>
      <Toggle on={false} onChange={() => {}} />
    </div>,
  );
  const q = <T extends HTMLElement>(s: string) => view.container.querySelector<T>(s)!;
  return { q, clicks: () => clicks };
}

describe("a mouse press", () => {
  it.each([
    ["a button", ".run"],
    ["the text inside a button", ".label"],
    ["a switch", ".toggle-track"],
  ])("on %s keeps its default from focusing and takes the focus from a field", (_, target) => {
    const { q } = page();
    q(".field").focus();
    const pressed = fireEvent.mouseDown(q(target));
    expect(pressed).toBe(false); // the default was prevented
    expect(document.activeElement).toBe(document.body);
  });

  it("still clicks the button", () => {
    const { q, clicks } = page();
    fireEvent.mouseDown(q(".run"));
    fireEvent.click(q(".run"));
    expect(clicks()).toBe(1);
  });

  it("on a field focuses it as usual", () => {
    const { q } = page();
    expect(fireEvent.mouseDown(q(".field"))).toBe(true);
  });

  it("leaves no focus on a switch's check box that its label hands it", () => {
    const { q } = page();
    fireEvent.mouseDown(q(".toggle-track"));
    q<HTMLInputElement>(".toggle input").focus();
    expect(document.activeElement).toBe(document.body);
  });
});

describe("the keyboard", () => {
  it("still focuses buttons and switches", () => {
    const { q } = page();
    fireEvent.mouseDown(q(".run"));
    fireEvent.keyDown(document, { key: "Tab" });
    q(".run").focus();
    expect(document.activeElement).toBe(q(".run"));
    q<HTMLInputElement>(".toggle input").focus();
    expect(document.activeElement).toBe(q(".toggle input"));
  });
});
