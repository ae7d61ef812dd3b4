// The add bar's step-type chooser: a button showing the chosen type and a list
// drawn in the page, placed so that every item stays inside the window. It is
// used like a drop-down with the mouse or the keyboard: arrows, Home and End
// move, Enter or Space choose, Escape closes, Tab leaves, and typing a type's
// first letters goes to it.

import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";
import { ChevronDown } from "lucide-preact";
import { menuPlacement, type Placement } from "./menuPlacement";
import { stepTypes, type StepType } from "./stepTypes";

interface Props {
  value: StepType;
  onChange: (type: StepType) => void;
}

// Letters typed within this time of each other make one search.
const typeAheadMs = 1000;

const optionId = (type: StepType) => `step-type-${type}`;

export function StepTypeMenu({ value, onChange }: Props) {
  const [open, setOpen] = useState(false);
  const [active, setActive] = useState(0);
  const [place, setPlace] = useState<Placement | null>(null);
  const wrapper = useRef<HTMLDivElement>(null);
  const trigger = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLUListElement>(null);
  const typed = useRef({ text: "", at: 0 });

  const show = () => {
    setActive(stepTypes.indexOf(value));
    setPlace(null);
    setOpen(true);
  };
  const close = (refocus: boolean) => {
    setOpen(false);
    if (refocus) trigger.current?.focus();
  };
  const choose = (index: number, refocus: boolean) => {
    onChange(stepTypes[index]);
    close(refocus);
  };

  const match = (key: string): number => {
    const now = Date.now();
    const run = now - typed.current.at < typeAheadMs ? typed.current.text : "";
    typed.current = { text: run + key.toLowerCase(), at: now };
    return stepTypes.findIndex((t) => t.toLowerCase().startsWith(typed.current.text));
  };

  // Measured once the list exists, before it is painted where it doesn't fit.
  useLayoutEffect(() => {
    if (!open || place || !trigger.current || !list.current) return;
    const anchor = trigger.current.getBoundingClientRect();
    const border = list.current.offsetHeight - list.current.clientHeight;
    setPlace(menuPlacement(anchor, list.current.scrollHeight + border, window.innerHeight));
  }, [open, place]);

  useLayoutEffect(() => {
    if (!open || !place) return;
    list.current?.querySelector(`#${optionId(stepTypes[active])}`)?.scrollIntoView?.({
      block: "nearest",
    });
  }, [open, place, active]);

  // While the list is open the keys work on it wherever the focus is: a list
  // opened with the mouse leaves the focus on nothing.
  useEffect(() => {
    if (!open) return;
    const last = stepTypes.length - 1;
    const onKey = (e: KeyboardEvent) => {
      const moves: Record<string, number> = {
        ArrowDown: Math.min(last, active + 1),
        ArrowUp: Math.max(0, active - 1),
        Home: 0,
        End: last,
        PageDown: Math.min(last, active + 5),
        PageUp: Math.max(0, active - 5),
      };
      if (e.key in moves) {
        setActive(moves[e.key]);
      } else if (e.key === "Enter" || e.key === " ") {
        choose(active, document.activeElement === trigger.current);
      } else if (e.key === "Escape") {
        close(document.activeElement === trigger.current);
      } else if (e.key === "Tab") {
        close(false);
        return;
      } else if (e.key.length === 1 && !e.ctrlKey && !e.altKey && !e.metaKey) {
        const found = match(e.key);
        if (found >= 0) setActive(found);
      } else {
        return;
      }
      e.preventDefault();
      e.stopPropagation();
    };
    const onPress = (e: MouseEvent) => {
      if (!(e.target instanceof Node) || !wrapper.current?.contains(e.target)) close(false);
    };
    const onResize = () => close(false);
    document.addEventListener("keydown", onKey, true);
    document.addEventListener("mousedown", onPress, true);
    window.addEventListener("resize", onResize);
    return () => {
      document.removeEventListener("keydown", onKey, true);
      document.removeEventListener("mousedown", onPress, true);
      window.removeEventListener("resize", onResize);
    };
  });

  // Closed, the control answers the keys a drop-down does.
  const onTriggerKey = (e: KeyboardEvent) => {
    if (open) return;
    if (["ArrowDown", "ArrowUp", "Enter", " "].includes(e.key)) {
      e.preventDefault();
      show();
    } else if (e.key.length === 1 && !e.ctrlKey && !e.altKey && !e.metaKey) {
      const found = match(e.key);
      if (found >= 0) onChange(stepTypes[found]);
    }
  };

  return (
    <div class="select-wrapper" ref={wrapper}>
      <button
        ref={trigger}
        type="button"
        class={open ? "select open" : "select"}
        role="combobox"
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls="step-type-list"
        aria-label="Step type"
        aria-activedescendant={open ? optionId(stepTypes[active]) : undefined}
        onClick={() => (open ? close(false) : show())}
        onKeyDown={onTriggerKey}
      >
        {value}
      </button>
      <ChevronDown size={13} class="select-arrow" />
      {open && (
        <ul
          ref={list}
          id="step-type-list"
          class="select-menu"
          role="listbox"
          aria-label="Step type"
          style={
            place
              ? {
                  left: `${place.left}px`,
                  top: place.top === undefined ? undefined : `${place.top}px`,
                  bottom: place.bottom === undefined ? undefined : `${place.bottom}px`,
                  maxHeight: `${place.maxHeight}px`,
                }
              : { visibility: "hidden", top: "0px", left: "0px" }
          }
          // A press in the list moves the focus nowhere.
          onMouseDown={(e) => e.preventDefault()}
        >
          {stepTypes.map((type, index) => (
            <li
              key={type}
              id={optionId(type)}
              role="option"
              aria-selected={type === value}
              class={index === active ? "select-option active" : "select-option"}
              onMouseEnter={() => setActive(index)}
              onClick={() => {
                choose(index, false);
                // A mouse choice leaves no focus on the control: a run's keys must land on nothing.
                trigger.current?.blur();
              }}
            >
              {type}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
