import { describe, expect, it } from "vitest";
import { act, fireEvent, screen, waitFor } from "@testing-library/preact";
import { AppRoot } from "./AppRoot";
import { createFakeBridge } from "./testing/fakeBridge";
import { makeProfile } from "./testing/profiles";
import { renderWithStore } from "./testing/renderWithStore";

const a = makeProfile("a", { name: "Alpha" });
const b = makeProfile("b", { name: "Beta" });

function renderApp(profiles: unknown = [b, a]) {
  const bridge = createFakeBridge();
  bridge.reply("get_profiles", profiles);
  bridge.reply("get_presets", []);
  return renderWithStore(<AppRoot />, { bridge });
}

describe("AppRoot", () => {
  it("lays out the bands of the window in order", () => {
    const { container } = renderApp();
    const app = container.querySelector(".app")!;
    expect([...app.children].map((c) => c.className)).toEqual([
      "topbar",
      "workspace",
      "record-bar",
      "app-footer",
    ]);
    expect(app.querySelector(".brand-name")?.textContent).toBe("Quillon");
    expect(app.querySelector(".brand svg.brand-icon")?.getAttribute("width")).toBe("18");
    expect([...app.querySelectorAll(".topbar-nav .nav-link")].map((n) => n.textContent)).toEqual([
      " How to Use",
      " Support",
      " Terms",
    ]);
    expect(app.querySelector(".workspace > .sidebar")).not.toBeNull();
    expect(app.querySelector(".workspace > .main")).not.toBeNull();
    expect(app.querySelector(".app-footer")?.textContent).toBe("a Norvane product");
  });

  it("loads the profiles once and lists them in the order they came", async () => {
    const { bridge, container } = renderApp();
    await waitFor(() => expect(container.querySelectorAll(".profile-item")).toHaveLength(2));
    expect(screen.getAllByText(/Alpha|Beta/).map((n) => n.textContent)).toEqual(["Beta", "Alpha"]);
    expect(bridge.calls.filter((c) => c.cmd === "get_profiles")).toHaveLength(1);
    expect(bridge.calls.some((c) => c.cmd === "get_status")).toBe(false);
  });

  it("shows the empty list when the load fails", async () => {
    const bridge = createFakeBridge();
    bridge.fail("get_profiles", "no folder");
    renderWithStore(<AppRoot />, { bridge });
    await new Promise((r) => setTimeout(r, 0));
    expect(screen.getByText("No profiles yet")).toBeTruthy();
  });

  it("answers hotkey_triggered: starts its profile, then stops it", async () => {
    const { bridge, store } = renderApp();
    await waitFor(() => expect(bridge.listeners("hotkey_triggered")).toBe(1));
    bridge.emit("hotkey_triggered", "a");
    expect(store.getState().selectedId).toBe("a");
    await waitFor(() => expect(store.getState().status.running).toBe(true));
    bridge.emit("hotkey_triggered", "b");
    bridge.emit("hotkey_triggered", "a");
    expect(bridge.calls.map((c) => c.cmd)).toEqual(["get_profiles", "start_macro", "stop_macro"]);
    await waitFor(() => expect(store.getState().status.running).toBe(false));
  });

  it("ends its subscription when it goes away", async () => {
    const { bridge, unmount } = renderApp();
    await waitFor(() => expect(bridge.listeners("hotkey_triggered")).toBe(1));
    unmount();
    await waitFor(() => expect(bridge.listeners("hotkey_triggered")).toBe(0));
  });

  it("shows the presets overlay while the store says so", async () => {
    const { store, container } = renderApp();
    expect(container.querySelector(".presets-overlay")).toBeNull();
    fireEvent.click(screen.getByTitle("Game presets"));
    expect(store.getState().showPresets).toBe(true);
    await waitFor(() => expect(container.querySelector(".presets-overlay")).not.toBeNull());
  });

  it("loads the presets anew on each opening, the last import state gone", async () => {
    const { store, container, bridge } = renderApp();
    bridge.reply("get_presets", [makeProfile("p0", { name: "[Roblox] Auto Clicker" })]);
    bridge.fail("import_preset", "disk full");
    const button = () => container.querySelector<HTMLButtonElement>(".preset-card button");
    fireEvent.click(screen.getByTitle("Game presets"));
    await waitFor(() => expect(button()).not.toBeNull());
    fireEvent.click(button()!);
    await waitFor(() => expect(button()!.textContent).toBe(" Importing…"));
    fireEvent.click(container.querySelector(".presets-header .icon-btn")!);
    await waitFor(() => expect(container.querySelector(".presets-overlay")).toBeNull());
    act(() => store.setShowPresets(true));
    await waitFor(() =>
      expect(bridge.calls.filter((c) => c.cmd === "get_presets")).toHaveLength(2),
    );
    await waitFor(() => expect(button()?.textContent).toBe(" Import"));
    expect(button()!.disabled).toBe(false);
  });

  it("opens an information page from the top bar and closes it", async () => {
    const { store, container } = renderApp();
    store.setShowPresets(true);
    fireEvent.click(screen.getByText("Terms", { exact: false }));
    await waitFor(() => expect(container.querySelector(".info-overlay")).not.toBeNull());
    // The information page lies above the presets overlay.
    const overlays = [...container.querySelectorAll(".presets-overlay, .info-overlay")];
    expect(overlays.map((o) => o.className)).toEqual(["presets-overlay", "info-overlay"]);
    fireEvent.click(container.querySelector(".info-overlay")!);
    await waitFor(() => expect(container.querySelector(".info-overlay")).toBeNull());
  });
});
