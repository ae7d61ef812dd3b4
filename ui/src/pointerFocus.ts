// A mouse press on a button or a switch gives it no keyboard focus and takes
// the focus from whatever had it. A run with no target window plays its keys
// into the window in front, which is this one right after a click on Run: a
// button that kept the focus would be pressed by a played Return or space.
// The keyboard still reaches every control with Tab.

const pressable = "button, .toggle";

export function keepPointerFromFocusing(doc: Document): () => void {
  // A press on a switch's label can still hand the focus to its check box.
  let lastInputWasPointer = false;

  const onMouseDown = (e: MouseEvent) => {
    const target = e.target instanceof Element ? e.target : null;
    lastInputWasPointer = true;
    if (!target?.closest(pressable)) return;
    e.preventDefault();
    const focused = doc.activeElement;
    if (focused instanceof HTMLElement && focused !== doc.body) focused.blur();
  };
  const onKeyDown = () => {
    lastInputWasPointer = false;
  };
  const onFocusIn = (e: FocusEvent) => {
    const target = e.target instanceof HTMLElement ? e.target : null;
    if (lastInputWasPointer && target?.closest(pressable)) target.blur();
  };

  doc.addEventListener("mousedown", onMouseDown, true);
  doc.addEventListener("keydown", onKeyDown, true);
  doc.addEventListener("focusin", onFocusIn, true);
  return () => {
    doc.removeEventListener("focusin", onFocusIn, true);
    doc.removeEventListener("mousedown", onMouseDown, true);
    doc.removeEventListener("keydown", onKeyDown, true);
  };
}
