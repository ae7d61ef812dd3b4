import { afterEach, describe, expect, it, vi } from "vitest";
import { fireEvent, render } from "@testing-library/preact";
import { useState } from "preact/hooks";
import { keepPointerFromFocusing } from "./pointerFocus";
import { StepTypeMenu } from "./StepTypeMenu";
import { stepTypes, type StepType } from "./stepTypes";

let release: (() => void) | null = null;
afterEach(() => {
  release?.();
  release = null;
  vi.restoreAllMocks();
});

function menu(initial: StepType = "MouseClick") {
  release = keepPointerFromFocusing(document);
  const chosen: StepType[] = [];
  function Harness() {
    const [value, setValue] = useState<StepType>(initial);
    return (
      <div>
        <input class="outside" />
        <StepTypeMenu
          value={value}
          onChange={(type) => {
            chosen.push(type);
            setValue(type);
          }}
        />
      </div>
    );
  }
  const view = render(<Harness />);
  const trigger = () => view.container.querySelector<HTMLButtonElement>(".select")!;
  const list = () => view.container.querySelector<HTMLElement>('[role="listbox"]');
  const options = () => [...view.container.querySelectorAll<HTMLElement>('[role="option"]')];
  const active = () => options().find((o) => o.classList.contains("active"))?.textContent;
  // Keys as the browser delivers them: to whatever has the focus.
  const press = (...keys: string[]) => {
    for (const key of keys) fireEvent.keyDown(document.activeElement ?? document.body, { key });
  };
  // A real click: the press, then the click, on the same element.
  const click = (el: Element) => {
    if (fireEvent.mouseDown(el)) (el as HTMLElement).closest<HTMLElement>("button, input")?.focus();
    fireEvent.mouseUp(el);
    fireEvent.click(el);
  };
  return { view, trigger, list, options, active, press, click, chosen };
}

describe("StepTypeMenu with the mouse", () => {
  it("lists every type in order with the chosen one marked, and picks the last", () => {
    const m = menu("Delay");
    expect(m.trigger().textContent).toBe("Delay");
    expect(m.list()).toBeNull();
    m.click(m.trigger());
    expect(m.trigger().getAttribute("aria-expanded")).toBe("true");
    expect(m.options().map((o) => o.textContent)).toEqual([...stepTypes]);
    expect(m.options().filter((o) => o.getAttribute("aria-selected") === "true")).toHaveLength(1);
    expect(m.active()).toBe("Delay");

    m.click(m.options().at(-1)!);
    expect(m.chosen).toEqual(["LoopEnd"]);
    expect(m.trigger().textContent).toBe("LoopEnd");
    expect(m.list()).toBeNull();
    expect(m.trigger().getAttribute("aria-expanded")).toBe("false");
    expect(document.activeElement).toBe(document.body);
  });

  it("leaves no focus on the control after a choice, even one opened from the keyboard", () => {
    const m = menu();
    m.trigger().focus();
    m.press("ArrowDown");
    m.click(m.options()[3]);
    expect(m.chosen).toEqual(["MouseUp"]);
    expect(document.activeElement).toBe(document.body);
  });

  it.each([
    ["a second click on the control", (m: ReturnType<typeof menu>) => m.click(m.trigger())],
    [
      "a press outside",
      (m: ReturnType<typeof menu>) => m.click(m.view.container.querySelector(".outside")!),
    ],
  ])("closes without a choice on %s", (_, act) => {
    const m = menu();
    m.click(m.trigger());
    act(m);
    expect(m.list()).toBeNull();
    expect(m.chosen).toEqual([]);
  });

  it("keeps the list open for a press on its own scroll bar or padding", () => {
    const m = menu();
    m.click(m.trigger());
    expect(fireEvent.mouseDown(m.list()!)).toBe(false);
    expect(m.list()).not.toBeNull();
  });

  it("answers the keys when opened with the mouse, with the focus on nothing", () => {
    const m = menu();
    m.click(m.trigger());
    expect(document.activeElement).toBe(document.body);
    m.press("End", "Enter");
    expect(m.chosen).toEqual(["LoopEnd"]);
    expect(m.list()).toBeNull();
  });
});

describe("StepTypeMenu from the keyboard", () => {
  it.each<[string, string[], StepType | null]>([
    ["Enter on the type it opened at", ["Enter"], "MouseClick"],
    ["arrows down and Space", ["ArrowDown", "ArrowDown", "ArrowDown", " "], "MouseUp"],
    ["arrows that stop at the top", ["ArrowUp", "ArrowUp", "ArrowDown", "Enter"], "MouseMove"],
    ["End, which stops at the foot", ["End", "ArrowDown", "Enter"], "LoopEnd"],
    ["End then Home", ["End", "Home", "Enter"], "MouseClick"],
    ["a page down", ["PageDown", "Enter"], "KeyPress"],
    ["typed letters", ["k", "e", "y", "u", "Enter"], "KeyUp"],
    ["nothing on Escape", ["End", "Escape"], null],
  ])("chooses %s", (_, keys, expected) => {
    const m = menu();
    m.trigger().focus();
    m.press("ArrowDown");
    expect(m.list()).not.toBeNull();
    m.press(...keys);
    expect(m.list()).toBeNull();
    expect(m.chosen).toEqual(expected ? [expected] : []);
    expect(document.activeElement).toBe(m.trigger());
  });

  it.each(["Enter", " ", "ArrowDown", "ArrowUp"])("opens on %j at the chosen type", (key) => {
    const m = menu("Scroll");
    m.trigger().focus();
    const event = fireEvent.keyDown(m.trigger(), { key });
    expect(event).toBe(false);
    expect(m.list()).not.toBeNull();
    expect(m.active()).toBe("Scroll");
    expect(m.trigger().getAttribute("aria-activedescendant")).toBe("step-type-Scroll");
    expect(m.chosen).toEqual([]);
  });

  it("closes on Tab without a choice and lets the focus move on", () => {
    const m = menu();
    m.trigger().focus();
    m.press("ArrowDown", "End");
    expect(fireEvent.keyDown(m.trigger(), { key: "Tab" })).toBe(true);
    expect(m.list()).toBeNull();
    expect(m.chosen).toEqual([]);
  });

  it("chooses by typed letters while closed, as a drop-down does", () => {
    const m = menu();
    m.trigger().focus();
    m.press("l");
    expect(m.chosen).toEqual(["LoopStart"]);
    m.press("o", "o", "p", "e");
    expect(m.chosen.at(-1)).toBe("LoopEnd");
    expect(m.list()).toBeNull();
  });

  it("starts a new search after a pause in typing", () => {
    const now = vi.spyOn(Date, "now").mockReturnValue(10_000);
    const m = menu();
    m.trigger().focus();
    m.press("m", "o", "u", "s", "e", "u");
    expect(m.chosen.at(-1)).toBe("MouseUp");
    now.mockReturnValue(11_500);
    m.press("d");
    expect(m.chosen.at(-1)).toBe("Delay");
  });

  it("keeps the other keys of the page away from an open list", () => {
    const m = menu();
    const seen: string[] = [];
    const onKey = (e: KeyboardEvent) => seen.push(e.key);
    document.addEventListener("keydown", onKey);
    try {
      m.trigger().focus();
      m.press("ArrowDown", "ArrowDown", "Escape", "F5");
    } finally {
      document.removeEventListener("keydown", onKey);
    }
    // The key that opened it goes on as the control's own; F5 came after it closed.
    expect(seen).toEqual(["ArrowDown", "F5"]);
  });
});

describe("StepTypeMenu's place", () => {
  function placed(top: number, listHeight: number) {
    vi.spyOn(window, "innerHeight", "get").mockReturnValue(600);
    vi.spyOn(HTMLElement.prototype, "scrollHeight", "get").mockReturnValue(listHeight);
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockReturnValue(
      new DOMRect(12, top, 132, 26),
    );
    const m = menu();
    m.click(m.trigger());
    return m.list()!.style;
  }

  it("hangs above a control at the foot of the window, inside it", () => {
    const style = placed(560, 320);
    expect([style.top, style.bottom, style.maxHeight, style.left]).toEqual([
      "",
      "40px",
      "556px",
      "12px",
    ]);
    expect(style.visibility).toBe("");
  });

  it("drops below a control where the list fits", () => {
    const style = placed(40, 320);
    expect([style.top, style.bottom, style.maxHeight]).toEqual(["66px", "", "530px"]);
  });
});
