// The product's name in the top bar, flickering now and then.

import { useEffect, useRef } from "preact/hooks";
import { startFlicker } from "./brandFlicker";

export function BrandName() {
  const name = useRef<HTMLSpanElement>(null);
  useEffect(() => startFlicker(name.current!), []);
  return (
    <span class="brand-name" ref={name}>
      Quillon
    </span>
  );
}
