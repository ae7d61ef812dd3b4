import { render } from "preact";
import "./style.css";
import { AppRoot } from "./AppRoot";
import { ipcBridge } from "./bridge";
import { keepPointerFromFocusing } from "./pointerFocus";
import { createAppStore, StoreContext } from "./store";

const store = createAppStore(ipcBridge);
keepPointerFromFocusing(document);

render(
  <StoreContext.Provider value={store}>
    <AppRoot />
  </StoreContext.Provider>,
  document.getElementById("root")!,
);
