import { useEffect, useState } from "preact/hooks";
import { invoke } from "./bridge";

// A first page for the shell's end-to-end test; the real layout replaces it.
export function StatusProbe() {
  const [text, setText] = useState("…");
  useEffect(() => {
    invoke("get_status").then(
      (status) => setText(JSON.stringify(status)),
      (error) => setText(`error: ${String(error)}`),
    );
  }, []);
  return <pre id="status">{text}</pre>;
}
